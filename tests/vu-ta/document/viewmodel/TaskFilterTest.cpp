/*
 * Checks which rows TaskFilter leaves on both sides of the model, and how the filter is saved and
 * loaded. The filter only decides, so a test sets it, calls resetView() and compares the rows.
 */
#include "tests/vu-ta/document/viewmodel/ViewModelFixture.h"

namespace {

using TaskFilterTest = test::SmallPlanFixture;

TEST_F(TaskFilterTest, EachSwitchLeavesItsTasks)
{
    design->setProgress(100);
    fixedAt(trial, 10)->getAssignment()->setPercentage(50);
    openExpanded();
    // The other tasks have no errors, so the case for issues is left with Loose.
    loose->setCheckErrors({1});
    // Choosing ids is not enough, as the filter for resources has a switch of its own. A null id
    // stands for the unassigned tasks.
    const auto chooseResources = [&](std::set<DBUID> ids) {
        filter.setResourceFilter(std::move(ids));
        filter.setResourceFilterEnabled(true);
    };
    constexpr unsigned Start = test::PlanStartDay;

    // The rows are those of the tasks, a slash, then those of the resources. In the last case,
    // days 4 to 10, no task remains, not even Test, which is fixed at day 10.
    const struct {
        std::function<void()> set;
        const wchar_t* rows;
    } cases[] = {
        {[&] { filter.setShowFinishedTasks(false); },
         L"Phase Build Code Test Loose Release/Ann Code Holiday Bob Test ? Loose"},
        {[&] { filter.setShowBaseLoadTasks(false); },
         L"Phase Design Build Code Loose Release/Ann Design Code Holiday Bob ? Loose"},
        {[&] { filter.setShowIssuesOnly(true); }, L"Loose/Ann Bob ? Loose"},
        {[&] { filter.setShowResourceOnly(true); }, L"Phase Design Build Code Test Loose Release/Ann Holiday Bob ?"},
        {[&] {
             filter.setShowFinishedTasks(false);
             // Design is finished and hidden by the first switch alone, but comes back here as
             // part of a dependency.
             filter.setShowDependenciesOnly(true);
         },
         L"Phase Design Build Code Test/Ann Design Code Bob Test ?"},
        {[&] { chooseResources({bob->getUID()}); }, L"Phase Build Test/Bob Test"},
        {[&] { chooseResources({DBUID{}}); }, L"Loose/? Loose"},
        {[&] {
             chooseResources({DBUID{}});
             // Must follow the choice of resources, because setters can end the exceptions. Phase
             // appears only as the parent of Design.
             filter.addException(design->getUID());
         },
         L"Phase Design Loose/? Loose"},
        {[&] { filter.setDayRange(0, Start + 7); },
         L"Phase Design Build Code Loose/Ann Design Code Holiday Bob ? Loose"},
        {[&] { filter.setDayRange(Start + 4, Start + 10); }, L"/Ann Holiday Bob ?"},
    };
    for (const auto& [set, rows] : cases) {
        // Starts again from a new filter, so that the cases do not add up.
        filter = {};
        filter.setShowBaseLoadTasks(true);
        set();
        model.resetView();
        EXPECT_EQ(taskRows() + L"/" + resourceRows(), rows);
    }
}

TEST_F(TaskFilterTest, SettersEndTheExceptions)
{
    filter.addException(loose->getUID());
    // The switch is already off, and this call leaves the exception alone. Setting the root task
    // ends it, even though the return value says that nothing changed.
    filter.setResourceFilterEnabled(false);
    EXPECT_TRUE(filter.hasException(loose->getUID()));
    EXPECT_FALSE(filter.setRootTask({}));
    EXPECT_FALSE(filter.hasException(loose->getUID()));
}

TEST_F(TaskFilterTest, SettingsKeepWhatStillExists)
{
    filter.setShowIssuesOnly(true);
    filter.setRootTask(build);
    // The created id belongs to no resource. It must vanish on loading, and likewise from the
    // living filter through removeMissingResources(), while the null id stays.
    filter.setResourceFilter({DBUID{}, ann->getUID(), DBUID::create()});
    filter.setResourceFilterEnabled(true);
    const CITaskFilterSettings settings = makeCounted<TaskFilterSettings>();
    filter.saveToSettings(settings);
    EXPECT_EQ(settings->filterResources.front(), L"");

    TaskFilter loaded;
    loaded.loadFromSettings(*db, settings);
    EXPECT_TRUE(loaded.getShowIssuesOnly() && loaded.getResourceFilterEnabled());
    EXPECT_EQ(loaded.getRootTask(), build);
    EXPECT_EQ(loaded.getResourceFilter(), (std::set{DBUID{}, ann->getUID()}));
    filter.removeMissingResources(resources);
    EXPECT_EQ(filter.getResourceFilter(), loaded.getResourceFilter());

    // This id exists but names a resource, so it is no root task.
    settings->filterRootTask = uidToHexString(ann->getUID());
    settings->filterResources = {uidToHexString(DBUID::create())};
    loaded.loadFromSettings(*db, settings);
    // Nothing is left of the chosen resources, so their filter is switched off too; left on, it
    // would have no resource to match.
    EXPECT_FALSE(loaded.hasRestriction() || loaded.getResourceFilterEnabled());
}

} // namespace
