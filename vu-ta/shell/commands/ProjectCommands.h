// The commands that work on the open project as a whole. Without one they do nothing.
#pragma once

class DatabaseManager;
class DocumentHost;
class IdleWork;
class OutputPanes;

class ProjectCommands {
public:
    ProjectCommands(DatabaseManager& manager, DocumentHost& host, OutputPanes& output, IdleWork& idle)
        : m_manager(manager), m_host(host), m_output(output), m_idle(idle)
    {}

    void onCalculate();
    void onMoveUnscheduledTasks();

    /// Lists the findings in the Check pane.
    void onCheckProject();
    void onShowStatistic();

    /// True when the dialog was cancelled or there is no project, or no project root to configure. What the dialog
    /// changed stays, as one undo step.
    bool onProjectConfiguration();

private:
    void applyDateRange();

    DatabaseManager& m_manager;
    DocumentHost& m_host;
    OutputPanes& m_output;
    IdleWork& m_idle;
};

/// Leaves the findings, and the conflicts of a trial calculation, on the items. The project is not modified by it.
void checkProjectSilently(DatabaseManager& manager);
