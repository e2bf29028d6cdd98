#include "vu-ta/dialogs/panes/TaskInfoDialog.h"

#include "basekit/Calendar.h"
#include "tests/vu-ta/dialogs/panes/PaneFixture.h"
#include "vu-ta/dialogs/panes/DetailsCells.h"
#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/document/tasks/TaskQueries.h"

namespace {

using enum DetailsCell;

class Details : public PaneFixture<CTaskInfoDialog> {
protected:
    void show(const CIObject& object)
    {
        open();
        select(object);
    }

    void type(DetailsCell id, std::wstring_view text, int endingKey = VK_RETURN)
    {
        click(id);
        test::typeText(text);
        test::pressKey(endingKey);
    }

    std::set<DetailsCell> editableCells(const CIObject& object)
    {
        select(object);
        std::set<DetailsCell> ids;
        for (int row = 0; row < pane.grid().model().rowCount(); ++row)
            for (const GridCell& each : pane.grid().model().cellsOf(row))
                if (each.isEditable()) ids.insert(DetailsCell{each.id});
        return ids;
    }

    const CIResource ann = person(L"Ann", L"A");
    const CIResource bob = person(L"Bob", L"B");
    const CITask design = task(L"Design", 2, ann);
};

TEST_F(Details, WorkIsShownAndEnteredInHoursAndOneUndoRevertsIt)
{
    config->showHoursAsWorkTime = true;
    show(design);
    EXPECT_EQ(cell(Work).text, L"16");

    type(Work, L"24");
    EXPECT_EQ(design->getWork(), 3);
    EXPECT_EQ(cell(Duration).text, L"3");

    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(cell(Work).text, L"16");
    EXPECT_EQ(cell(Duration).text, L"2");
    EXPECT_FALSE(manager.undo());
}

TEST_F(Details, NumbersAreLimitedOrRefused)
{
    config->showHoursAsWorkTime = false;
    ann->setCostPerHour(50);
    show(design);
    const struct {
        DetailsCell id;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {{Work, L"-1", L"2"},     {Work, L"1e999", L"2"}, {Work, L"1e8", L"2"},     {Progress, L"250", L"100"},
                 {Progress, L"-5", L"0"}, {Percent, L"-5", L"0"}, {Percent, L"101", L"100"}};
    for (const auto& [id, typed, shown] : cases) {
        type(id, typed);
        EXPECT_EQ(cell(id).text, shown) << typed;
    }

    select(ann);
    type(CostPerHour, L"1e999");
    EXPECT_EQ(ann->getCostPerHour(), 50);
    type(CostPerHour, L"12.5");
    EXPECT_EQ(cell(CostPerHour).text, L"12.50");
}

TEST_F(Details, TabbingThroughTheCellsChangesNothing)
{
    config->showHoursAsWorkTime = false;
    design->setWork(0.125);
    show(design);
    click(Name);
    for (int step = 0; step < 15; ++step)
        test::pressKey(VK_TAB);
    EXPECT_EQ(pane.grid().currentCell(), cell(Identifier).position());
    EXPECT_FALSE(manager.undo());
}

TEST_F(Details, AResourceWithoutInitialsIsShownByName)
{
    ann->setInitials(L"");
    show(design);
    EXPECT_EQ(cell(Resource).text, L"Ann");
}

TEST_F(Details, ResourcesWithEqualInitialsAreToldApart)
{
    bob->setInitials(L"A");
    show(design);
    choose(Resource, 1);
    EXPECT_EQ(assignedResourceOf(design), bob);
    choose(Resource, 0);
    EXPECT_EQ(assignedResourceOf(design), bob);
    choose(Resource, -2);
    EXPECT_FALSE(design->hasAssignment());
    EXPECT_EQ(manager.getCurrentObject(), design);
}

TEST_F(Details, AnAssignedTaskBecomesAMilestoneOnlyWhenTheUserAgrees)
{
    show(design);
    frame.warningAnswer = false;
    click(Milestone);
    EXPECT_FALSE(cell(Milestone).checked);
    EXPECT_TRUE(design->hasAssignment());

    frame.warningAnswer = true;
    click(Milestone);
    EXPECT_TRUE(design->getIsMileStone());
    EXPECT_FALSE(design->hasAssignment());
}

TEST_F(Details, TheTargetDateStartsAtTheCalculatedEndAndCanBePicked)
{
    show(design);
    click(CheckTargetDate);
    EXPECT_EQ(design->getTargetTime(), design->getCalculatedEndTime());

    click(TargetDate);
    win::DatePicker(::GetFocus()).setDate(Calendar::getSystemTime(test::PlanStartDay + 9));
    test::pressKey(VK_RETURN);
    EXPECT_EQ(design->getTargetTime(), (test::PlanStartDay + 9) * MinutesPerDay);
}

TEST_F(Details, ASprintIsMadeAndStaffed)
{
    const CITask sprint = task(L"Sprint 1", 10);
    show(sprint);
    EXPECT_FALSE(pane.grid().findCell(win::Id(SprintResources)));
    choose(Type, 1);
    ASSERT_EQ(sprint->getType(), eTaskType::Sprint);

    {
        const test::DialogAnswer both([](win::WindowRef dialog) {
            press(gridOf(dialog), 0);
            press(gridOf(dialog), 1);
            dialog.send(WM_CLOSE);
        });
        click(SprintResources);
        EXPECT_EQ(both.caption(), L"Sprint resources");
    }
    EXPECT_EQ(cell(SprintResources).text, L"A, B");

    const test::DialogAnswer again([](win::WindowRef dialog) {
        doubleClick(gridOf(dialog), 0);
        test::pressKey(VK_RETURN);
    });
    click(SprintResources);
    EXPECT_TRUE(collectSprintAssignments(sprint).contains(bob->getUID()));
}

TEST_F(Details, WhatCanBeEditedFollowsTheKindOfObject)
{
    const CITask summary = task(L"Summary");
    const CITask locked = subtask(summary, L"Locked", 1, ann);
    open();
    locked->setWritable(false, true);
    bob->setWritable(false, true);

    EXPECT_EQ(editableCells(design), (std::set{Name, Work, Progress, Resource, StartType, AllocationType, Percent,
                                               Milestone, Type, StartDate, CheckTargetDate, TargetDate, Identifier}));
    EXPECT_EQ(editableCells(summary), (std::set{Name, StartType, Type, CheckTargetDate, TargetDate, Identifier}));
    EXPECT_TRUE(editableCells(locked).empty());
    EXPECT_EQ(editableCells(bob), std::set{Calendars});
}

TEST_F(Details, ACalculatedValueIsTheOneThatTheListShows)
{
    const CITask summary = task(L"Summary");
    subtask(summary, L"Done", 1, ann)->setProgress(100);
    subtask(summary, L"Open", 3, bob);
    show(summary);
    for (const auto& [id, column] :
         {std::pair{Work, TaskColumn::Work}, {Progress, TaskColumn::Progress}, {Duration, TaskColumn::Duration}})
        EXPECT_EQ(cell(id).text, getTaskCellText(summary, column)) << static_cast<int>(id);
    EXPECT_EQ(cell(Progress).text, L"25");
}

TEST_F(Details, AnOpenEditorNeverWritesIntoAnotherObject)
{
    const CITask build = task(L"Build");
    show(design);
    click(Name);
    test::typeText(L"Typed");
    select(build);
    test::pressKey(VK_RETURN);
    EXPECT_EQ(build->getName(), L"Build");

    click(Name);
    test::typeText(L"Typed");
    manager.closeProject();
    EXPECT_EQ(build->getName(), L"Build");
    EXPECT_EQ(pane.grid().model().rowCount(), 0);
}

TEST_F(Details, TheCalendarCellNamesTheCalendarAndOffersToMakeTheFirst)
{
    bob->createCalendarReference()->setCalendar(week);
    const CIResource carl = resource(L"Carl");
    show(ann);
    EXPECT_EQ(cell(Calendars).text, L"Standard");
    select(bob);
    EXPECT_EQ(cell(Calendars).text, L"<several>");
    select(carl);
    EXPECT_EQ(cell(Calendars).text, L"<default>");
    {
        const test::DialogAnswer references(IDCANCEL);
        editCell(pane.grid(), cell(Calendars).row);
    }

    resources->removeAllCalendars();
    frame.messageAnswer = IDYES;
    editCell(pane.grid(), cell(Calendars).row);
    EXPECT_EQ(frame.commands, std::vector{Command::EditCalendars});
}

} // namespace
