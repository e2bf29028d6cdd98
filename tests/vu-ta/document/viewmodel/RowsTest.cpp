/*
 * Checks which rows and cells a DataModel shows for a plan, mostly by comparing the names of the
 * visible rows, joined by blanks, with a literal. The task side shows the tree of tasks, the
 * resource side shows resources with their tasks and a "?" row for what is unassigned. Tests
 * change the plan, the filter or the expanded state, let the model update and read both sides
 * again. Filter changes take effect through resetView(), while plan changes arrive through events
 * unless these are suspended. The last tests cover the visible date range and the sprint board, a
 * grid of cells fed by the same model.
 */
#include "tests/vu-ta/document/viewmodel/ViewModelFixture.h"
#include "vu-ta/controls/drawing/UiResources.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using RowsTest = test::SmallPlanFixture;

TEST_F(RowsTest, BothSidesListTheirTreesAndResourceTasksStandInTimeOrder)
{
    // Its empty name is the reason for the two blanks before "?" in the expected rows.
    const CIResource nameless = resource(L"");
    openExpanded();
    EXPECT_EQ(taskRows(), L"Phase Design Build Code Test Loose Release");
    EXPECT_EQ(resourceRows(), L"Ann Design Code Holiday Bob Test  ? Loose");
    // Levels count from 0: Phase is 0, Build 1 and Code 2.
    EXPECT_EQ(tasks.getNodeAt(3)->getLevel(), 2);
    ASSERT_EQ(tasks.getMilestones().size(), 1U);
    EXPECT_EQ(tasks.getMilestones()[0]->task, release);

    // Three days before the plan starts, so Holiday moves ahead of Design, which starts on day 0.
    holiday->setStartTime(minuteOfDay(0) - 3 * MinutesPerDay);
    EXPECT_EQ(resourceRows(), L"Ann Holiday Design Code Bob Test  ? Loose");
}

TEST_F(RowsTest, SortingAloneMarksTheRowsThatMoved)
{
    openExpanded();
    // With events suspended the model does not hear of the new start time, so the update below
    // does the sorting and nothing else.
    manager.suspendEvents();
    // One minute before Code is enough to swap the two; Design stays first and must not be marked.
    holiday->setStartTime(code->getStartTime() - 1);
    const test::RecordingView view(model);
    model.smartUpdate(eViewUpdate::None, eModelUpdate::SortResourceRows);
    EXPECT_EQ(view.resourceRows, L"Holiday Code");
    // The same rows are still there, only in another order, so the flag for a changed set of rows
    // stays off.
    EXPECT_FALSE(hasAny(view.changes, eViewUpdate::ResourceRowsChanged));
}

// Asked for every node, as an undo asks, the model keeps those that still stand for the plan and makes anew whatever
// the plan changed in its trees, so that the rows are those that a view model of its own shows.
TEST_F(RowsTest, NodesAskedForAnewAreKeptWhereThePlanStillFitsThem)
{
    openExpanded();
    // The addresses are kept to compare them after the undo: an equal pointer shows that the node
    // survived and was not built again.
    const RowNode* const codeNode = tasks.findNode(code->getUID());
    const RowNode* const codeBelowAnn = people.findNode(code->getUID());
    {
        // The change ends with this block, which makes it one step for the undo below.
        const ModelChange change;
        holiday->setStartTime(minuteOfDay(0) - 3 * MinutesPerDay);
    }
    EXPECT_EQ(resourceRows(), L"Ann Holiday Design Code Bob Test ? Loose");
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(resourceRows(), L"Ann Design Code Holiday Bob Test ? Loose");
    EXPECT_EQ(tasks.findNode(code->getUID()), codeNode);
    EXPECT_EQ(people.findNode(code->getUID()), codeBelowAnn);

    // The changes add up, each working on the plan that the ones before have left. Loose, for
    // example, already stands below Build when it gets its subtask. Reordering the entries changes
    // what they test.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a task moves below another", [&] { build->tasks().add(loose); }},
        {"a task moves within its list", [&] { phase->tasks().move(build, 0); }},
        {"a task gets subtasks", [&] { loose->tasks().create()->setName(L"Part"); }},
        {"a task goes", [&] { phase->tasks().remove(design); }},
        {"a task goes to another resource", [&] { trial->getAssignment()->setResource(ann); }},
        {"a task loses its resource", [&] { code->removeAssignment(); }},
        {"a resource changes its place by its name", [&] { ann->setName(L"Zoe"); }},
        {"a resource gets a task of its own", [&] { bob->tasks().create()->setName(L"Course"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The model must not learn of the change by events. It has to find every difference itself
        // when asked for all nodes after they are resumed.
        manager.suspendEvents();
        change();
        manager.resumeEvents();
        model.smartUpdate(eViewUpdate::None, eModelUpdate::All);
        // Tasks that became parents have closed rows at first. They are opened here because the
        // model used for comparison is fully expanded too.
        model.expandAll();
        model.smartUpdate();

        // A model built from nothing has no old nodes to keep, so its rows serve as the expected
        // result.
        DataModel fresh(getUiResources());
        fresh.setRoot(root);
        fresh.expandAll();
        EXPECT_EQ(taskRows(), test::namesOfRows(fresh.getTaskRows()));
        EXPECT_EQ(resourceRows(), test::namesOfRows(fresh.getResourceRows()));
        fresh.setRoot({});
    }
}

TEST_F(RowsTest, RowsOpenOneByOneOrLevelByLevel)
{
    open();
    EXPECT_EQ(taskRows(), L"Phase Loose Release");
    // Opens the rows on the level of the given object, not the object itself: Loose has no
    // subtasks, yet Phase opens beside it. The object also becomes the current one.
    model.expandLevel(loose);
    EXPECT_EQ(taskRows(), L"Phase Design Build Loose Release");
    EXPECT_EQ(model.getCurrentObject(), loose);
    model.expandLevel(design);
    EXPECT_EQ(taskRows(), L"Phase Design Build Code Test Loose Release");
    // Only level 0 closes. Build stays marked as expanded below it, so opening row 0, which is
    // Phase, brings all seven rows back at once.
    model.collapseLevel(phase);
    model.expandTaskRow(0);
    model.smartUpdate();
    EXPECT_EQ(tasks.size(), 7) << "only the top level was collapsed";
    model.collapseItem(build);
    EXPECT_EQ(taskRows(), L"Phase Design Build Loose Release");

    // A null object stands for the row of the unassigned tasks.
    model.expandItem({});
    EXPECT_EQ(resourceRows(), L"Ann Bob ? Loose");
    // Opens all rows on Bob's level; closing row 0, Ann, then leaves Bob and "?" open.
    model.expandLevel(bob);
    model.collapseResourceRow(0);
    model.smartUpdate();
    EXPECT_EQ(resourceRows(), L"Ann Bob Test ? Loose");
}

TEST_F(RowsTest, ANewTaskIsRevealedBelowParentsThatHaveNoNodesYet)
{
    open();
    {
        const ModelChange change;
        // The calls build New, Inner and Leaf from the outside in. While the change is open none
        // of them has a node, so the selection is kept as pending and carried out when the block
        // ends.
        model.setPendingSelection(subtask(subtask(task(L"New"), L"Inner"), L"Leaf"));
        EXPECT_TRUE(model.expandParentsOf(subtask(resource(L"Cy"), L"Leave")));
    }
    EXPECT_EQ(taskRows(), L"Phase Loose Release New Inner Leaf");
    // Counted from 0: Phase, Loose, Release, New, Inner, Leaf.
    EXPECT_EQ(tasks.getCurrentRow(), 5);
    EXPECT_EQ(resourceRows(), L"Ann Bob Cy Leave ?");
}

TEST_F(RowsTest, TheRootTaskIsShownEvenInsideACollapsedParent)
{
    open();
    // Opens Build while nothing has opened Phase above it. As root task it must appear all the
    // same, with its own expanded state.
    model.expandItem(build);
    filter.setRootTask(build);
    model.resetView();
    EXPECT_EQ(taskRows(), L"Build Code Test");

    filter.setRootTask({});
    // Without parents the leaves stand alone, even those below the closed Phase.
    filter.setShowParentTasks(false);
    model.resetView();
    EXPECT_EQ(taskRows(), L"Design Code Test Loose Release");
}

TEST_F(RowsTest, ASecondViewModelLeavesTheFirstAlone)
{
    open();
    {
        DataModel second(getUiResources());
        second.setRoot(root);
        second.expandAll();
        EXPECT_EQ(second.getTaskRows().size(), 7);
        // Takes the plan away from the second model before it is destroyed; the first must still
        // follow the plan afterwards.
        second.setRoot({});
    }
    EXPECT_EQ(taskRows(), L"Phase Loose Release");
    model.showItem(code);
    EXPECT_EQ(tasks.getCurrentObject(), code);
}

TEST_F(RowsTest, TheViewStateTravelsThroughTheSettings)
{
    open();
    model.expandItem({});
    // Showing Design opens Phase, which is how Phase gets into the saved list.
    model.showItem(design);
    const CIProjectSetting setting = makeCounted<ProjectSetting>();
    model.saveViewState(setting);
    // Saving again must replace the list and not append to it: two entries are expected, not four.
    model.saveViewState(setting);
    EXPECT_EQ(setting->selectedObject, uidToHexString(design->getUID()));
    EXPECT_EQ(setting->expandedItems, (std::vector<std::wstring>{L"", uidToHexString(phase->getUID())}));

    // Forgets the expanded rows first, so that those checked below can only come from the setting.
    model.clearExpanded();
    model.loadViewState(setting);
    model.resetView();
    EXPECT_EQ(taskRows() + L"/" + resourceRows(), L"Phase Design Build Loose Release/Ann Bob ? Loose");
}

TEST_F(RowsTest, TheDateRangeFollowsTheContentUnlessOneIsSet)
{
    open();
    constexpr unsigned Start = test::PlanStartDay;
    // The content spans days 0 to 14, with a margin of 7 days on either side.
    EXPECT_EQ(model.getVisibleRange(), (DayRange{Start - 7, Start + 14 + 7}));

    const test::RecordingView view(model);
    // The longer task moves the end of the content, and the range follows without a call to
    // smartUpdate() here.
    trial->setWork(50);
    EXPECT_EQ(model.getVisibleRange().last, trial->getCalculatedEndTime() / MinutesPerDay + 7);
    EXPECT_TRUE(hasAny(view.changes, eViewUpdate::DateRangeChanged));

    // A range that was set is taken as it is, without the margin.
    model.setDateRange(Start + 1, Start + 2);
    model.smartUpdate();
    EXPECT_EQ(model.getVisibleRange(), (DayRange{Start + 1, Start + 2}));
}

TEST(ChartDateRangeTest, WithoutUsableDatesItSpansAYear)
{
    ChartDateRange range;
    EXPECT_TRUE(range.update(1000, 500));
    // Without extents the range runs from 1000 - 7 = 993 to 1000 + 365 = 1365.
    EXPECT_EQ(range.getVisible(), (DayRange{993, 1365}));
    range.resourceExtent = {0, 900};
    EXPECT_TRUE(range.update(1000, 500));
    // Here the range starts at the second argument, 500, and ends a year later at 865, although
    // the extent reaches to 900.
    EXPECT_EQ(range.getVisible(), (DayRange{500, 865}));
    // Reports false as nothing has changed since the last call.
    EXPECT_FALSE(range.update(1000, 500));
}

class SprintBoardTest : public test::ViewModelFixture {
protected:
    // A line for each row, with "." for an empty cell.
    std::wstring picture() const
    {
        std::wstring text;
        for (int row = 0; row < board.getRows(); ++row, text += L'|')
            for (int column = 0; column < board.getColumns(); ++column)
                text += board.at(row, column) ? board.at(row, column)->task->getName() : L".";
        return text;
    }

    // The progress decides the column: 100 is done, 0 is not begun and anything between is
    // running.
    CITask card(const CITask& story, std::wstring_view name, unsigned progress) const
    {
        const CITask leaf = subtask(story, name, 1);
        leaf->setProgress(progress);
        return leaf;
    }

    CellGrid& board = model.getSprintBoard();
};

TEST_F(SprintBoardTest, CardsStandByStatusAndTheCurrentCellFollowsTheCurrentObject)
{
    const CITask release = task(L"R");
    const CITask sprint = subtask(release, L"S", 10);
    sprint->setType(eTaskType::Sprint);
    subtask(release, L"T", 10)->setType(eTaskType::Sprint);
    const CITask story = subtask(sprint, L"U");
    subtask(sprint, L"V");
    for (const wchar_t* name : {L"a", L"b", L"c"})
        card(story, name, 100);
    const CITask running = card(story, L"r", 50);
    card(story, L"p", 0);
    // Neither x, which has a subtask, nor y below it gets a cell.
    subtask(card(story, L"x", 0), L"y");
    config->appearance->sprintTaskColumns = 2;
    open();
    // Eight columns: sprint, story, then two each for done, running and not begun. The third done
    // card, c, wraps into a second row below a. The story V and the sprint T have no cards but
    // keep rows of their own.
    EXPECT_EQ(picture(), L"SUabr.p.|..c.....|.V......|T.......|");

    // Cells are counted row by row, so 4 is the fifth cell of the first row, where r stands.
    board.select(4);
    EXPECT_EQ(model.getCurrentObject(), running);
    // R has no cell on the board, and the current cell stays where it was.
    model.showItem(release);
    EXPECT_EQ(board.getCurrentCell(), 4);

    // Zero is treated as one column for each status. Five columns remain, and r moves from cell 4
    // to cell 3.
    model.setSprintTaskColumns(0);
    model.showItem(running);
    EXPECT_EQ(picture(), L"SUarp|..b..|..c..|.V...|T....|");
    EXPECT_EQ(board.getCurrentCell(), 3);

    // As a standard task S leaves the board with all its cards, so the current cell is lost too.
    sprint->setType(eTaskType::Standard);
    EXPECT_EQ(board.indexOf(running), NoRow);
    EXPECT_EQ(board.getCurrentCell(), NoRow);
    model.setRoot({});
    // An index into the emptied board yields null.
    EXPECT_EQ(board.at(0), nullptr);
}

} // namespace
