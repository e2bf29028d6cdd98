// What keeps the main window in step with the project whenever there is nothing else to do.
#pragma once

#include "planstore/model/Model.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

class DatabaseManager;
class DocumentHost;
struct ProjectSession;

/// Up to and including the first "!" or ".".
std::wstring_view firstSentence(std::wstring_view text);

/// What the last check found on the item, in one line.
std::wstring describeCheckErrors(const CIItem& item);

std::wstring makeWindowTitle(const ProjectSession& session, const CIObject& current);

class IdleWork {
public:
    IdleWork(ProjectSession& session, DatabaseManager& manager, DocumentHost& host, std::function<void()> checkProject);

    /// `now` is the tick count.
    void run(DWORD now);

    /// Has the project checked soon, although it may not have changed.
    void requestCheck() { m_checkedChangeCount.reset(); }

    void updateWindowTitle();

private:
    void checkIfChanged(DWORD now);
    void monitorProjectFile();

    ProjectSession& m_session;
    DatabaseManager& m_manager;
    DocumentHost& m_host;
    std::function<void()> m_checkProject;

    std::optional<unsigned> m_checkedChangeCount;
    DWORD m_lastCheckTime = GetTickCount();
    DWORD m_lastMonitorTime = GetTickCount();
    std::wstring m_lastTitle;
};
