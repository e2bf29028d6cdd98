// The graphs of an HTML export: pictures that hidden charts paint, each with a table of the tasks in it.
#pragma once

#include "basekit/HtmlWriter.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/DatabaseManagerImpl.h"

#include <optional>
#include <string_view>
#include <vector>

class CProgressDlg;
class RowView;

/// `days` days from `first` on.
struct GraphPeriod {
    unsigned first = 0;
    unsigned days = 1;
};

/// Of one resource's tasks, or of the whole project.
struct TaskGraph {
    CIResource resource;
    std::optional<GraphPeriod> period; ///< none: as long as the tasks last
    std::wstring_view caption;
};

enum class UsageGraph { Allocations, ResourceTasks };

/// Has a view model and 96-DPI resources of its own, so neither the user's views nor the screen play a part.
class ExportGraphs {
public:
    /// Over the open project. The charts become hidden children of `owner`.
    ExportGraphs(HWND owner, CITask rootTask, unsigned imageWidth, CProgressDlg& progress);
    ~ExportGraphs();

    /// The steps that writing the graph will report.
    int countSteps(const TaskGraph& graph);
    int countSteps(UsageGraph kind);

    /// Writes nothing for a graph without tasks.
    void renderResourceGraphs(HtmlWriter& page, const TaskGraph& graph);
    void renderResourceUsageGraph(HtmlWriter& page, UsageGraph kind);

private:
    DataModel& model() { return m_manager.getDataModel(); }
    TaskFilter& resetFilter();
    GraphPeriod selectRows(const TaskGraph& graph);
    GraphPeriod selectRows(UsageGraph kind);
    void showPeriod(GraphPeriod period, eModelUpdate updates);
    std::vector<CITask> tasksOf(RowSide side);

    /// In sixteenths of a pixel, for the period to fill `width` pixels.
    static int dayWidthFor(GraphPeriod period, int width);
    [[nodiscard]] bool createHidden(RowView& view, win::Size client) const;
    [[nodiscard]] bool embedChartImage(HtmlWriter& page, GraphPeriod period, std::wstring_view suffix);
    [[nodiscard]] bool embedUsageImage(HtmlWriter& page, GraphPeriod period);
    void writeTaskTable(HtmlWriter& page, std::wstring_view suffix);
    void writeResourceTaskTable(HtmlWriter& page);

    const HWND m_owner;
    const CITask m_rootTask;
    const int m_imageWidth;
    CProgressDlg& m_progress;
    UiResources m_ui;
    DatabaseManagerImpl m_manager{m_ui};
    bool m_allExpanded = false;
};
