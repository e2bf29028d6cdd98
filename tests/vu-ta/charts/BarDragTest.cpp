/*
 * Drags bars with simulated mouse input on the chart window, then reads dates, selection and undo
 * steps back from the document. Distances are given in whole days, so an expected date is the old
 * start plus the days moved, corrected by the rules for that kind of task. Tasks are created
 * before show(), and bar positions are asked for after it, once the chart has laid them out.
 */
#include "tests/vu-ta/charts/ViewFixture.h"

class BarDragTest : public ViewFixture {
protected:
    static win::Point daysOn(win::Point from, int days) { return from + win::Point(days * DayWidth, 0); }

    // Keeps the time axis from ending within the window.
    const CITask horizon = fixedTask(L"Horizon", 1, Monday + 100);
};

TEST_F(BarDragTest, AFixedBarFollowsThePointerPastTheWeekendAndIsOneUndoStep)
{
    const CITask design = fixedTask(L"Design", 2, Monday, ann);
    show(projectView);
    const win::Point grab = onBar(design);

    test::mouseDown(chart(), grab);
    test::moveMouse(chart(), daysOn(grab, 2));
    EXPECT_EQ(onBar(design), daysOn(grab, 2));
    // Day 5 after Monday is a Saturday, so the bar jumps on to day 7, the next Monday, while the
    // status pane still names the day under the pointer.
    test::moveMouse(chart(), daysOn(grab, 5));
    EXPECT_EQ(onBar(design), daysOn(grab, 7));
    EXPECT_EQ(frame.status[StatusPane::ChartDate], L"--> 12.01.2030");
    test::mouseUp(chart(), daysOn(grab, 5));
    EXPECT_EQ(design->getStartTime(), (Monday + 7) * MinutesPerDay);
    EXPECT_TRUE(isPictureUpToDate());

    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(startDayOf(design), Monday);
    EXPECT_EQ(db->getUndoCount(), 0u);
}

TEST_F(BarDragTest, ADynamicBarChangesPlacesWithItsNeighbour)
{
    const CITask first = task(L"First", 2, ann);
    const CITask second = task(L"Second", 2, ann);
    show(resourceView);
    ASSERT_LT(startDayOf(first), startDayOf(second));
    // The drag changes the order, not the date: Second gets Monday, and First follows its two
    // days, although the pointer went three days on.
    test::drag(chart(), onBar(first), daysOn(onBar(first), 3));
    EXPECT_EQ(startDayOf(second), Monday);
    EXPECT_EQ(startDayOf(first), Monday + 2);
    EXPECT_EQ(manager.getCurrentObject(), first);
}

TEST_F(BarDragTest, AMilestoneMovesByDaysButNotBeforeTheProject)
{
    const CITask release = milestone(L"Release", Monday + 3);
    show(projectView);
    // The extra 7 pixels add no day. Day 3 plus 2 is a Saturday, which a milestone may keep; from
    // there 8 days back would be day -3, so it stops at Monday.
    test::drag(chart(), onBar(release), daysOn(onBar(release), 2) + win::Point(7, 0));
    EXPECT_EQ(release->getStartTime(), (Monday + 5) * MinutesPerDay);
    test::drag(chart(), onBar(release), daysOn(onBar(release), -8));
    EXPECT_EQ(startDayOf(release), Monday);
}

TEST_F(BarDragTest, ASprintTakesItsNeighboursAlong)
{
    const CITask first = fixedTask(L"Sprint 1", 7, Monday);
    const CITask second = fixedTask(L"Sprint 2", 7, Monday + 7);
    for (const CITask& sprint : {first, second})
        sprint->setType(eTaskType::Sprint);
    show(projectView);
    test::drag(chart(), onBar(first), daysOn(onBar(first), 3));
    EXPECT_EQ(first->getStartTime(), (Monday + 3) * MinutesPerDay);
    EXPECT_EQ(second->getStartTime(), (Monday + 10) * MinutesPerDay);
}

TEST_F(BarDragTest, AClickOnlySelectsAndLosingTheFocusEndsTheMove)
{
    const CITask design = fixedTask(L"Design", 2, Monday, ann);
    show(projectView);
    const win::Point grab = onBar(design);
    // One pixel short of mouseMoveDelta, the press still counts as a click.
    test::drag(chart(), grab, grab - win::Point(static_cast<int>(config->mouseMoveDelta) - 1, 0));
    EXPECT_EQ(manager.getCurrentObject(), design);
    EXPECT_EQ(db->getUndoCount(), 0u);

    test::mouseDown(chart(), grab);
    test::moveMouse(chart(), daysOn(grab, 1));
    // Moving the focus ends the drag at day 1 and keeps that as one undo step; the later move to
    // day 3 must do nothing.
    list().setFocus();
    test::moveMouse(chart(), daysOn(grab, 3));
    test::mouseUp(chart(), daysOn(grab, 3));
    EXPECT_EQ(startDayOf(design), Monday + 1);
    EXPECT_EQ(db->getUndoCount(), 1u);
}

TEST_F(BarDragTest, UndoInMidDragLosesNothing)
{
    const CITask design = fixedTask(L"Design", 2, Monday, ann);
    show(projectView);
    const win::Point grab = onBar(design);
    test::mouseDown(chart(), grab);
    test::moveMouse(chart(), daysOn(grab, 1));
    // The undo takes back day 1 while the button is still down. The next move must land on day 2,
    // counted from the original start, and remain undoable.
    manager.undo();
    test::moveMouse(chart(), daysOn(grab, 2));
    test::mouseUp(chart(), daysOn(grab, 2));
    EXPECT_EQ(startDayOf(design), Monday + 2);
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(startDayOf(design), Monday);
}

TEST_F(BarDragTest, TheChartScrollsWithABarAtItsEdgeAndSurvivesTheLossOfThePlan)
{
    const CITask design = fixedTask(L"Design", 2, Monday);
    show(projectView);
    const win::Point edge{chart().clientRect().right - 5, yOf(design)};
    test::mouseDown(chart(), onBar(design));
    test::moveMouse(chart(), edge);
    EXPECT_TRUE(test::pumpUntil([&] { return chart().scrollOffset().x > 0; }));

    // The row vanishes with the plan, so the moves below use the y saved in edge. The release must
    // still give up the mouse capture.
    manager.closeProject();
    test::moveMouse(chart(), {200, edge.y});
    test::mouseUp(chart(), {200, edge.y});
    EXPECT_FALSE(chart().hasCapture());
}
