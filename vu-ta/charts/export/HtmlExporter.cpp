/*
 * Plans, counts and writes the export page. exportHtml derives the title and calls
 * HtmlExporter::run, which turns the settings into a PagePlan, has ExportGraphs count the steps of
 * the planned graphs for the progress bar, and then walks the same plan to write the page.
 * Counting and writing must cover the same graphs, or the bar no longer matches the work. The
 * progress dialog handles window messages in between, so cancelling is polled along the way and a
 * file-wide flag keeps a second export from starting.
 */
#include "vu-ta/charts/export/HtmlExporter.h"

#include "basekit/Calendar.h"
#include "basekit/FileSystem.h"
#include "basekit/ScopedValue.h"
#include "basekit/Text.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/charts/export/ExportGraphs.h"
#include "vu-ta/charts/export/ProgressDlg.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/win/CommonDialogs.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

namespace {

using enum FormatTag;
using Link = HtmlWriter::Link;

// Set by run for as long as it works and read by isRunning. It has no locking, so both belong on
// the same thread.
bool exportRunning = false;

/// The graphs begin a little in the past.
constexpr unsigned LeadDays = 10;

// A row of the two tables below. The heading is used only for project graphs, which become
// sections of their own; a resource's graphs stand together under its name.
struct GraphOption {
    bool HtmlExportCfg::*wanted;
    unsigned days; ///< 0: as long as the tasks last
    std::wstring_view caption;
    std::wstring_view heading = {};
    unsigned projectLongerThan = 0; ///< days; a shorter project does without this graph
};

// The fixed lengths include the LeadDays before today: 110 days are 10 past ones and 100 from
// today on. Open work of 60 days gets the 90-day graph, since 60 > 30, but not the one-year graph,
// which needs more than 90.
constexpr GraphOption ProjectGraphs[] = {
    {&HtmlExportCfg::totalProject, 0, L"Total overview",
     L"Overview (unfinished tasks, no resource filter, complete project)"},
    {&HtmlExportCfg::oneYearProject, 385, L"", L"Overview (unfinished tasks, no resource filter, one year overview)",
     90},
    {&HtmlExportCfg::ninetyDayProject, 110, L"", L"Overview (unfinished tasks unfiltered, 90 days overview)", 30},
    {&HtmlExportCfg::thirtyDayProject, 50, L"30 days view",
     L"Overview (unfinished tasks unfiltered, 30 days overview)"},
};

// The row order is the order of the graphs under each resource. Here too the lead is part of the
// length, so 40 days are 10 past ones and 30 from today on.
constexpr GraphOption ResourceGraphs[] = {
    {&HtmlExportCfg::thirtyDayResource, 40, L"30 days view"},
    {&HtmlExportCfg::ninetyDayResource, 100, L"90 days view"},
    {&HtmlExportCfg::oneYearResource, 375, L"one year view"},
    {&HtmlExportCfg::automaticResource, 0, L"all unfinished tasks"},
};

// The type held in the variant selects the counting overload in countSteps and the layout in
// writeSection.
struct Section {
    std::wstring_view heading;
    std::variant<UsageGraph, TaskGraph> graph;
    bool linksHome = false;
};

/// What the page will hold below its summary.
struct PagePlan {
    std::vector<Section> overviews;
    std::vector<CIResource> resources;
    std::vector<TaskGraph> graphsPerResource; ///< their resource is still to be filled in
};

void includeOpenWork(DayRange& days, const ChildList<CIITask>& tasks)
{
    for (const CITask& task : tasks) {
        // Times are in minutes, and the division rounds them down to whole days: minute 4920, at
        // 1440 a day, falls on day 3.
        if (!isBaseLoadTask(task) && task->getProgress() != 100 && task->hasAssignment())
            days.include(
                {task->getCalculatedStartTime() / MinutesPerDay, task->getCalculatedEndTime() / MinutesPerDay});
        // Descends whether or not the task itself counted, because a group without an assignment
        // can still hold open tasks.
        includeOpenWork(days, task->tasks());
    }
}

// Measures the whole project, whatever root task the export has. Without open work it returns 30
// days from today, so the caller can subtract first from last without meeting an empty range.
DayRange daysOfOpenWork(const CIRoot& root)
{
    constexpr unsigned DaysWithoutWork = 30;
    DayRange days;
    includeOpenWork(days, taskListOf(root->getProjectRoot()));
    return days.isEmpty() ? DayRange{Calendar::today(), Calendar::today() + DaysWithoutWork} : days;
}

// The minimum keeps the unsigned subtraction from wrapping around: day 100 gives a start of 90,
// and day 4 gives 0. The length is taken as it is, so a caller who wants the lead on top must add
// it.
GraphPeriod leadingUpTo(unsigned day, unsigned days)
{
    return {day - std::min(day, LeadDays), days};
}

PagePlan planPage(const HtmlExportCfg& config, const CIRoot& root, const CITask& rootTask)
{
    PagePlan plan;
    if (config.resourceLoads) plan.overviews.push_back({L"Resource allocation overview", UsageGraph::Allocations});
    if (config.resourceVacations)
        plan.overviews.push_back({L"Resource task overview", UsageGraph::ResourceTasks, true});

    const DayRange work = daysOfOpenWork(root);
    const unsigned length = work.last - work.first;
    for (const GraphOption& option : ProjectGraphs) {
        if (!(config.*option.wanted) || (option.projectLongerThan != 0 && length <= option.projectLongerThan)) continue;
        const bool whole = option.days == 0;
        // For work from day 100 to day 160 the length is 60, so the whole-project graph starts on
        // day 90 and lasts 80 days, which leaves a margin on both sides.
        const GraphPeriod period =
            whole ? leadingUpTo(work.first, length + 2 * LeadDays) : leadingUpTo(Calendar::today(), option.days);
        plan.overviews.push_back({option.heading, TaskGraph{{}, period, option.caption}, whole});
    }

    for (const GraphOption& option : ResourceGraphs) {
        if (!(config.*option.wanted)) continue;
        TaskGraph& graph = plan.graphsPerResource.emplace_back(TaskGraph{.caption = option.caption});
        // Without a period the graph lasts as long as the tasks of its resource, so its length can
        // differ from one resource to the next.
        if (option.days != 0) graph.period = leadingUpTo(Calendar::today(), option.days);
    }
    // Resources are needed only for their own graphs, so collecting them is skipped and the
    // resource loops later find an empty list.
    if (plan.graphsPerResource.empty()) return plan;

    // The scope matters only with affectedResourcesOnly; otherwise the resources are collected
    // without regard to the root task.
    const CIObject scope = rootTask ? CIObject(rootTask) : CIObject(root);
    plan.resources = config.affectedResourcesOnly ? collectAssignedResources(scope) : collectResources();
    // Stable, so resources with equal initials keep the order in which they were collected.
    std::ranges::stable_sort(plan.resources, {}, [](const CIResource& resource) { return resource->getInitials(); });
    return plan;
}

int countSteps(const PagePlan& plan, ExportGraphs& graphs, CProgressDlg& progress)
{
    int steps = 0;
    for (const Section& section : plan.overviews)
        steps += std::visit([&](const auto& graph) { return graphs.countSteps(graph); }, section.graph);
    for (const CIResource& resource : plan.resources) {
        // A cancel leaves the sum too small, which does no harm: the flag stays set, and run gives
        // up at its next report.
        if (!progress.report(L"Collecting tasks...")) break;
        // The planned graphs have no resource yet, so a copy is completed for each pair, here and
        // again in writePages. With 20 resources and 3 graphs that makes 60 calls.
        for (const TaskGraph& graph : plan.graphsPerResource)
            steps += graphs.countSteps(TaskGraph{resource, graph.period, graph.caption});
    }
    return steps;
}

void writeHeader(HtmlWriter& page, std::wstring_view title, const CITask& rootTask)
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // The empty link named Home is the anchor that the Home links of writeSection jump to.
    page << Heading1 << Link{.name = L"Home"} << LinkEnd << L"Project " << title << L" (export time: "
         << Calendar::getString(now, true) << formatText(L" - %02u:%02u:%02u)", now.wHour, now.wMinute, now.wSecond);
    if (rootTask) page << L"  Root task = " << rootTask->getName();
    page << Heading1End;
}

void writeSummary(HtmlWriter& page, const CIRoot& root)
{
    const ProjectStatistics sums = ProjectCheck().getStatistic(root);
    page << HorizontalRule << Heading4 << L"Project summary" << HeadingEnd;
    page << L"Total work (days): " << formatNumberText(sums.totalWork / MinutesPerWorkingDay);
    page << L", total cost: " << formatNumberText(sums.totalCost) << L", total tasks: " << sums.taskCount;
    page << L", simple tasks: " << sums.simpleTaskCount << L", group tasks: " << sums.groupTaskCount << HorizontalRule;
}

void writeResourceLinks(HtmlWriter& page, const std::vector<CIResource>& resources)
{
    page << Heading4 << L"Single resource graphs / tasks" << Heading4End;
    for (const CIResource& resource : resources) {
        // The target must be built exactly like the link name in writePages, or the jump goes
        // nowhere. The id serves for it because two resources may share a name.
        page << Link{.target = uidToHexString(resource->getUID())} << resource->getName();
        page << L" (" << resource->getInitials() << L")" << LinkEnd << L"  ";
    }
}

void writeSection(HtmlWriter& page, const Section& section, ExportGraphs& graphs)
{
    const auto linkHome = [&] { page << Link{.target = L"Home"} << L"Home" << LinkEnd; };
    page << HorizontalRule << Paragraph << Heading2 << section.heading << HeadingEnd;
    if (const auto* usage = std::get_if<UsageGraph>(&section.graph)) {
        if (section.linksHome) linkHome();
        page << Paragraph << Link{.name = std::wstring(section.heading)} << LinkEnd << NewLine;
        graphs.renderResourceUsageGraph(page, *usage);
    } else {
        page << Paragraph;
        if (section.linksHome) {
            linkHome();
            page << NewLine;
        }
        graphs.renderResourceGraphs(page, std::get<TaskGraph>(section.graph));
    }
}

void writePages(HtmlWriter& page, const PagePlan& plan, ExportGraphs& graphs, CProgressDlg& progress)
{
    // The report does two jobs: it shows the text, and its answer skips the links once the user
    // has cancelled.
    if (!plan.graphsPerResource.empty() && progress.report(L"Writing resource graphs"))
        writeResourceLinks(page, plan.resources);
    for (const Section& section : plan.overviews)
        if (!progress.isCancelled()) writeSection(page, section, graphs);
    for (const CIResource& resource : plan.resources) {
        if (progress.isCancelled()) return;
        page << Heading2 << Link{.name = uidToHexString(resource->getUID())} << resource->getName() << LinkEnd
             << HeadingEnd;
        for (const TaskGraph& graph : plan.graphsPerResource)
            graphs.renderResourceGraphs(page, {resource, graph.period, graph.caption});
    }
}

void reportWriteFailure(HWND owner, const std::wstring& target)
{
    constexpr std::wstring_view Text = L"Copy of result to \"%s\" failed.\r\nCheck the target file to be a valid file "
                                       L"path and for possible write access!";
    const std::wstring text = formatText(Text, target);
    // A script that asked for the export reads it from its error.
    if (!QuietMessages::take(text, MB_ICONEXCLAMATION))
        win::messageBox(owner, text, L"Copy of result file failed!", MB_ICONEXCLAMATION);
}

} // namespace

HtmlExporter::HtmlExporter(HWND owner, CIHtmlExportCfg config) : m_owner(owner), m_config(std::move(config)) {}

bool HtmlExporter::isRunning()
{
    return exportRunning;
}

bool HtmlExporter::run(std::wstring_view title) const
{
    const CIRoot root = getDatabaseManager()->getRoot();
    if (!root || exportRunning) return false;
    // Must come after the check above and before the progress dialog, whose message handling could
    // otherwise let a second export in.
    const ScopedValue running{exportRunning, true};
    // Copied, because the settings object is shared and messages are handled during the export.
    // Writing, the failure text and opening the page thus all use the same path.
    const std::wstring target = m_config->exportDirectory;
    const CITask rootTask = findExportRoot(*m_config);

    // Declared before graphs, which takes a reference to it, so it is also destroyed after graphs.
    CProgressDlg progress;
    if (!progress.show(m_owner)) return false;
    progress.report(L"Collecting tasks...");
    ExportGraphs graphs(m_owner, rootTask, m_config->imageWidth, progress);
    const PagePlan plan = planPage(*m_config, root, rootTask);
    progress.setSteps(countSteps(plan, graphs, progress));
    // A cancel up to this point leaves no trace, since the page has not been opened yet.
    if (!progress.report(L"Starting export...") || !progress.report(L"Initializing...")) return false;

    HtmlWriter page;
    bool written = page.open(target, title, getUserDataFolder());
    if (written) {
        progress.report(L"Writing header");
        writeHeader(page, title, rootTask);
        writeSummary(page, root);
        writePages(page, plan, graphs, progress);
        // Reached after a cancel too, which is how the part written so far gets stored. From here
        // on the result of close decides, not that of open.
        written = page.close();
    }
    // Enables the owner again before the message box or the opened page needs it. The cancel flag
    // survives and is still read below.
    progress.hide();

    if (!written) reportWriteFailure(m_owner, target);
    if (!written || progress.isCancelled()) return false;
    // A null verb opens the page with the program registered for its type. The result is ignored,
    // so a page that fails to open still counts as exported.
    if (m_config->openAfterExport) ::ShellExecuteW(m_owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

// The settings hold the id as text, so the task is looked up in the open project at each call.
CITask findExportRoot(const HtmlExportCfg& config)
{
    return CITask{getDatabaseManager()->getObject(hexStringToUid(config.rootTask))};
}

bool exportHtml(const CIHtmlExportCfg& config, bool untitled)
{
    const sptr<CIDB> database = getDatabaseManager()->getDatabase();
    if (!database) return false;
    const std::wstring title = FileSystem::getFileTitle(database->getDocumentFileName());
    // Both branches yield a view, and run receives no copy; the local title has to outlive the
    // call, as it does here.
    return HtmlExporter(getMainWindow(), config).run(untitled ? std::wstring_view(L"<untitled>") : title);
}
