/*
 * Writes pictures of the charts, with tables of their tasks, into an HTML page. Each graph takes
 * two stages: selectRows puts the filter, the expansion and the period into the model, then hidden
 * list and chart windows paint that model into memory bitmaps, which enter the page as PNG. All
 * graphs share the one model, so a graph's picture and table have to be written before the next
 * selection. countSteps makes the same selection beforehand, and its result has to match the calls
 * of step() made while writing.
 */
#include "vu-ta/charts/export/ExportGraphs.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "vu-ta/charts/GantChartView.h"
#include "vu-ta/charts/ResourceChartView.h"
#include "vu-ta/charts/export/ProgressDlg.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/lists/ResourceList.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Png.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using enum FormatTag;
using Link = HtmlWriter::Link;

constexpr int ExportDpi = 96;
constexpr unsigned NarrowestImage = 101;
constexpr unsigned WidestImage = 32767;
constexpr int RowsPerTimeScale = 30;
constexpr int SixteenthsPerPixel = 16;
constexpr std::wstring_view NoPictureText = L"The picture could not be made.";

/// The days of the range with a margin on either side.
GraphPeriod around(DayRange days, unsigned margin)
{
    // The margin stops at day 0. Days 100 to 110 with a margin of 7 start at 93 and last 24 days,
    // which puts the end at 117.
    const unsigned first = days.first - std::min(days.first, margin);
    return {first, days.last + margin - first};
}

DayRange daysBetween(unsigned startTime, unsigned endTime)
{
    // An end before the start counts as the start, so the range never runs backwards.
    return {startTime / MinutesPerDay, std::max(startTime, endTime) / MinutesPerDay};
}

std::wstring dateOf(unsigned time)
{
    return Calendar::getString(time / MinutesPerDay);
}

void beginTable(HtmlWriter& page, std::initializer_list<const wchar_t*> titles)
{
    page << Paragraph << TableBegin << TableRow;
    for (const wchar_t* title : titles)
        page << HeaderCell << title;
}

void endTable(HtmlWriter& page)
{
    page << TableEnd << Paragraph << HorizontalRule;
}

void writeResourceCell(HtmlWriter& page, const CIResource& resource)
{
    if (resource)
        page << Link{.target = uidToHexString(resource->getUID())} << resource->getName() << LinkEnd;
    else
        page << L" --- ";
}

// The caller passes the work in the unit of its column title, and the start time that its table is
// to show.
void writeFigures(HtmlWriter& page, unsigned work, const CITask& task, unsigned startTime)
{
    page << CellRight << work << CellRight << task->getProgress();
    page << CellLeft << dateOf(startTime) << CellLeft << dateOf(task->getCalculatedEndTime());
}

/// The unfinished work that resources are assigned to, as the allocation overview shows it.
void includeAssignedWork(DayRange& days, const ChildList<CIITask>& tasks)
{
    for (const CITask& task : tasks) {
        // Only leaf tasks count; a group adds to the range through its subtasks alone.
        if (task->tasks().empty() && task->hasAssignment() && task->getProgress() != 100)
            days.include(daysBetween(task->getStartTime(), task->getCalculatedEndTime()));
        includeAssignedWork(days, task->tasks());
    }
}

unsigned workMinutes(const CITask& task)
{
    // Rounded, because a product just short of a whole number would lose a minute here and then a
    // whole hour or day in the callers' integer divisions.
    return static_cast<unsigned>(std::llround(task->getWork() * MinutesPerWorkingDay));
}

} // namespace

// Measures fonts and lines for a fixed 96 DPI, so the size of the pictures does not follow the
// screen's scaling.
ExportGraphs::ExportGraphs(HWND owner, CITask rootTask, unsigned imageWidth, CProgressDlg& progress)
    : m_owner(owner),
      m_rootTask(std::move(rootTask)),
      m_imageWidth(static_cast<int>(std::clamp(imageWidth, NarrowestImage, WidestImage))),
      m_progress(progress)
{
    const win::ScreenDc screen;
    m_ui.initForDevice(screen, ExportDpi);
    m_ui.updateFromAppearance(getAppConfig()->appearance, screen);
    m_manager.setMainFrame(getMainFrame());
    m_manager.attachDatabase(getDatabaseManager()->getDatabase(), false);
}

ExportGraphs::~ExportGraphs()
{
    m_manager.closeProject();
}

// Choosing the rows

TaskFilter& ExportGraphs::resetFilter()
{
    // Clears the model's own filter and keeps a reference to it, so what is set afterwards takes
    // effect in the model. Without this, the resource or the days of the previous graph would
    // still limit the next one.
    TaskFilter& filter = model().getTaskFilter() = {};
    filter.setShowFinishedTasks(false);
    filter.setShowBaseLoadTasks(true);
    filter.setExportFlag(true);
    return filter;
}

void ExportGraphs::showPeriod(GraphPeriod period, eModelUpdate updates)
{
    model().setDateRange(period.first, period.first + period.days);
    model().smartUpdate(eViewUpdate::None, updates);
}

std::vector<CITask> ExportGraphs::tasksOf(RowSide side)
{
    std::vector<CITask> tasks;
    // Rows without a task, such as those of resources, are left out. A position in the result is
    // therefore a row number only where every row has a task, as embedChartImage expects of the
    // task side.
    for (const RowNode* node : model().getRows(side).getRows())
        if (node->task) tasks.push_back(node->task);
    return tasks;
}

// A given period is used as it stands, without a margin. Otherwise the rows are selected first,
// without a limit on days, and the period is taken from the leaf tasks among them.
GraphPeriod ExportGraphs::selectRows(const TaskGraph& graph)
{
    constexpr unsigned Margin = DaysPerWeek;
    constexpr unsigned DaysWithoutTasks = 365;

    TaskFilter& filter = resetFilter();
    filter.setRootTask(m_rootTask);
    // Expands only for the first task graph and after a usage graph, which changes the expansion.
    // The nodes have to be up to date before they can be expanded.
    if (!std::exchange(m_allExpanded, true)) {
        model().smartUpdate(eViewUpdate::None, eModelUpdate::Nodes);
        model().expandAll();
    }
    if (graph.resource) {
        filter.setResourceFilter({graph.resource->getUID()});
        filter.setResourceFilterEnabled(true);
    }
    if (graph.period) {
        filter.setDayRange(graph.period->first, graph.period->first + graph.period->days);
        showPeriod(*graph.period, eModelUpdate::TaskRows);
        return *graph.period;
    }

    model().smartUpdate(eViewUpdate::None, eModelUpdate::TaskRows);
    DayRange days;
    for (const CITask& task : tasksOf(RowSide::Tasks))
        if (task->tasks().empty())
            days.include(daysBetween(task->getCalculatedStartTime(), task->getCalculatedEndTime()));
    const GraphPeriod period = days.last != 0 ? around(days, Margin) : GraphPeriod{Calendar::today(), DaysWithoutTasks};
    // The rows are already selected, so only the date range is new.
    showPeriod(period, eModelUpdate::None);
    return period;
}

GraphPeriod ExportGraphs::selectRows(UsageGraph kind)
{
    constexpr unsigned Margin = 30;
    constexpr unsigned AllocationDays = 200;
    constexpr unsigned DaysWithoutTasks = 40;

    const bool withTasks = kind == UsageGraph::ResourceTasks;
    resetFilter().setShowResourceOnly(withTasks);
    model().smartUpdate(eViewUpdate::None, eModelUpdate::Nodes);
    withTasks ? model().expandAll() : model().clearExpanded();
    // Makes the next task graph update the nodes and expand them again.
    m_allExpanded = false;

    // The allocation overview shows only the resources, but it spans the work that they are assigned to.
    DayRange days;
    if (withTasks) {
        for (const CITask& task : tasksOf(RowSide::Resources))
            days.include(daysBetween(task->getStartTime(), task->getCalculatedEndTime()));
    } else if (const CIRoot root = m_manager.getRoot()) {
        includeAssignedWork(days, taskListOf(root->getProjectRoot()));
    }
    // The margin is added to this too: without tasks, the resource task graph covers 40 + 30 + 30
    // = 100 days.
    if (days.isEmpty()) days = {Calendar::today(), Calendar::today() + (withTasks ? DaysWithoutTasks : AllocationDays)};
    const GraphPeriod period = around(days, Margin);
    showPeriod(period, eModelUpdate::Rows);
    return period;
}

int ExportGraphs::countSteps(const TaskGraph& graph)
{
    selectRows(graph);
    // Each row is stepped over twice, once for its picture and once in the table: 10 rows make 20
    // steps.
    return 2 * model().getTaskRows().size();
}

int ExportGraphs::countSteps(UsageGraph kind)
{
    selectRows(kind);
    // Only the table takes steps here; the usage picture is made in one go.
    return static_cast<int>(tasksOf(RowSide::Resources).size());
}

// Writing

void ExportGraphs::renderResourceGraphs(HtmlWriter& page, const TaskGraph& graph)
{
    const auto& [resource, _, caption] = graph;
    if (!m_progress.report(resource ? formatText(L"Adding resource graph for %s", resource->getName())
                                    : std::wstring(L"Adding project overview graph")))
        return;
    const GraphPeriod period = selectRows(graph);
    // Leaves before the heading, so a resource without rows adds nothing to the page.
    if (model().getTaskRows().size() == 0) return;

    if (resource)
        page << Heading4 << L"Single resource view -- " << resource->getName() << L" (" << caption << L") "
             << HeadingEnd;
    // The caption also ends the anchor names, so picture and table must get the same one for their
    // links to meet. It keeps the anchors of graphs with different captions apart.
    if (!embedChartImage(page, period, caption)) page << NoPictureText;
    writeTaskTable(page, caption);
}

void ExportGraphs::renderResourceUsageGraph(HtmlWriter& page, UsageGraph kind)
{
    if (!m_progress.report(L"Adding resource usage graph...")) return;
    // The selection made for the picture stays in the model, and the table below reads its rows.
    if (!embedUsageImage(page, selectRows(kind))) page << NoPictureText;
    if (kind == UsageGraph::ResourceTasks) writeResourceTaskTable(page);
}

int ExportGraphs::dayWidthFor(GraphPeriod period, int width)
{
    // Whole pixels only: 1000 pixels for 300 days give 3 a day, returned as 48. The period must
    // have at least one day.
    return std::max(1, width / static_cast<int>(period.days)) * SixteenthsPerPixel;
}

bool ExportGraphs::createHidden(RowView& view, win::Size client) const
{
    if (!view.create(m_owner)) return false;
    view.setVisible(false);
    view.setBounds({{}, client});
    const win::Rect inner = view.clientRect();
    // Adds what the borders took: if 800 leaves 796 inside, the window is made 804 wide and has
    // 800 inside.
    view.setBounds({0, 0, 2 * client.cx - inner.width(), 2 * client.cy - inner.height()});
    return true;
}

// A row's picture links to its row in the table, and that links back.
bool ExportGraphs::embedChartImage(HtmlWriter& page, GraphPeriod period, std::wstring_view suffix)
{
    const int header = m_ui.getDoubleLineHeight() + 1;
    const int line = m_ui.getLineHeight();
    // One bitmap with room for the header and 30 rows serves the whole chart; it is painted again
    // for each further 30 rows.
    const win::MemoryDc band({m_imageWidth, header + RowsPerTimeScale * line});
    CGantChartView chart(m_ui, m_manager, model());
    chart.prepareForExport();
    if (!band || !createHidden(chart, band.size())) return false;
    chart.setDayWidth(dayWidthFor(period, m_imageWidth));
    // Has the new chart take up the rows and the period that were selected before it existed.
    chart.onListChanged(eViewUpdate::TaskRowsUpdated | eViewUpdate::TaskRowsChanged | eViewUpdate::DateRangeChanged,
                        {});

    std::optional<std::string> timeScale;
    const std::vector<CITask> tasks = tasksOf(RowSide::Tasks);
    // When step() returns false the loop ends, but the result is still true: the rows so far stay
    // in the page and no failure text follows.
    for (int row = 0; row < std::ssize(tasks) && m_progress.step(); ++row) {
        if (row % RowsPerTimeScale == 0) {
            chart.setVerticalPosition(row * line);
            chart.doPaint(band);
            // Encoded once and repeated above every 30 rows, as scrolling down does not change the
            // time scale.
            if (!timeScale) timeScale = win::encodePng(band, {0, 0, m_imageWidth, header});
            if (!timeScale) return false;
            page.addPngBytes(*timeScale, m_imageWidth, header);
            page << LineBreak; // or a wide browser window puts the next row beside it
        }
        // Uses the offset that the chart really has, in case it stopped short of the one asked
        // for. With lines of 20 pixels and an offset of 600, row 35 lies 100 pixels below the
        // header.
        const int top = header + row * line - chart.scrollOffset().y;
        const std::optional<std::string> picture = win::encodePng(band, {0, top, m_imageWidth, top + line - 1});
        if (!picture) return false;
        const std::wstring anchor = uidToHexString(tasks[row]->getUID()).append(suffix);
        // The mirror image of the link in writeTaskTable: name and target change places, so both
        // must build them alike.
        page << Link{.target = anchor, .name = anchor + L"_img"};
        page.addPngBytes(*picture, m_imageWidth, line - 1);
        page << LinkEnd << LineBreak;
    }
    return true;
}

bool ExportGraphs::embedUsageImage(HtmlWriter& page, GraphPeriod period)
{
    // High enough for the header and all resource rows, so this picture needs no scrolling.
    const win::Size size{m_imageWidth,
                         m_ui.getDoubleLineHeight() + model().getResourceRows().size() * m_ui.getLineHeight()};
    ResourceList list(m_ui, m_manager, model());
    CResourceChartView chart(m_ui, m_manager, model());
    list.prepareForExport();
    chart.prepareForExport();
    if (!createHidden(list, size) || !createHidden(chart, size)) return false;
    // The first column can only be fitted to its texts once the list has its rows.
    list.refresh();
    list.autoSizeColumn(0);

    // The bars have the width beside the list, so that the last days of the period are not cut off.
    const int listWidth = list.getColumns().totalWidth() - 2;
    // No room is left for the bars, which counts as a failed picture.
    if (listWidth >= size.cx) return false;
    chart.setDayWidth(dayWidthFor(period, size.cx - listWidth));
    const win::MemoryDc whole(size);
    const win::MemoryDc bars({size.cx - listWidth, size.cy});
    if (!whole || !bars) return false;
    list.doPaint(whole);
    chart.doPaint(bars);
    // The bars have a bitmap of their own, because the chart paints from its left edge. They are
    // copied in after the list has painted, and cover what it drew to the right of its columns.
    win::copyPixels(whole, {listWidth, 0, size.cx, size.cy}, bars, {});

    const std::optional<std::string> picture = win::encodePng(whole, {{}, size});
    if (picture) page.addPngBytes(*picture, size.cx, size.cy);
    return picture.has_value();
}

void ExportGraphs::writeTaskTable(HtmlWriter& page, std::wstring_view suffix)
{
    std::vector<CITask> tasks = tasksOf(RowSide::Tasks);
    // Tasks that start at the same time keep the order of their rows.
    std::ranges::stable_sort(tasks, {}, [](const CITask& task) { return task->getStartTime(); });
    beginTable(page, {L"Task", L"Resource", L"Work (h)", L"Completed (%)", L"Start date", L"End date"});
    for (const CITask& task : tasks) {
        // Steps before groups are skipped, so the count agrees with countSteps, which includes
        // every row.
        if (!m_progress.step()) break;
        if (!task->tasks().empty()) continue;
        const std::wstring anchor = uidToHexString(task->getUID()).append(suffix);
        page << TableRow << CellLeft << Bold << Link{.target = anchor + L"_img", .name = anchor} << task->getName();
        page << LinkEnd << BoldEnd << LineBreak << task->getDocumentation() << CellLeft;
        writeResourceCell(page, assignedResourceOf(task));
        // Whole hours; a started hour is dropped.
        writeFigures(page, workMinutes(task) / MinutesPerHour, task, task->getCalculatedStartTime());
    }
    endTable(page);
}

void ExportGraphs::writeResourceTaskTable(HtmlWriter& page)
{
    beginTable(page, {L"Task", L"Work (d)", L"Completed (%)", L"Start date", L"End date"});
    for (const CITask& task : tasksOf(RowSide::Resources)) {
        if (!m_progress.step()) break;
        page << TableRow << CellLeft << Bold;
        // The owner's name goes in front only if the task's parent is a resource.
        if (const CIResource owner{task->getParent()}) page << owner->getName() << L" : ";
        page << task->getName() << BoldEnd << LineBreak << task->getDocumentation();
        // Whole working days: 2.75 days of work show as 2.
        writeFigures(page, workMinutes(task) / MinutesPerWorkingDay, task, task->getStartTime());
    }
    endTable(page);
}
