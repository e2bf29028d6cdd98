/*
 * Checks moving items within the task tree and moving tasks in time. Tree moves are judged by the
 * order of names in a list, time moves by start days counted from the start of the plan. What a
 * dynamic task does depends on its neighbours, whereas a task with a fixed start moves by itself.
 */
#include "vu-ta/document/operations/Moving.h"

#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/document/operations/TaskAttributes.h"

namespace {

using test::namesOf;
using MovingTest = DocumentTest;

TEST_F(MovingTest, AnItemOrItsCopyTakesThePlaceOfTheReference)
{
    CITask phase = task(L"Phase");
    const CITask a = subtask(phase, L"A");
    const CITask b = subtask(phase, L"B");
    CITask ship = task(L"Ship");
    open();

    // None of these has anywhere to go: Phase cannot enter its own child, A is already first and B
    // already last.
    moveItemTo(phase, b, false);
    moveTaskUp(a);
    moveTaskDown(b);
    EXPECT_FALSE(db->isModified());

    // With true a Ship stays in the project list and another takes the place of B, which moves
    // down.
    moveItemTo(ship, b, true);
    EXPECT_EQ(namesOf(project->tasks()), L"Phase Ship");
    EXPECT_EQ(namesOf(phase->tasks()), L"A Ship B");
    EXPECT_EQ(ship->getParent(), phase);

    // Ship lands before Phase, giving Ship, Phase, Ship. The move down then passes Phase, and B
    // passes A.
    moveItemTo(ship, phase, false);
    moveTaskDown(ship);
    moveTaskUp(b);
    EXPECT_EQ(namesOf(project->tasks()), L"Phase Ship Ship");
    EXPECT_EQ(namesOf(phase->tasks()), L"B A");
    EXPECT_EQ(currentTask(), ship);
}

TEST_F(MovingTest, ADynamicTaskPassesItsNeighbourInOneUndoStep)
{
    const CITask first = task(L"First", 2, ann);
    const CITask second = task(L"Second", 1, ann);
    const CITask third = task(L"Third", 1, ann);
    open();
    const auto days = [&] { return std::vector{startDayOf(first), startDayOf(second), startDayOf(third)}; };

    moveTaskLater(first);
    // Second takes day 0 and First days 1 and 2, so Third stays on day 3. Moving Second earlier
    // gives the same plan.
    EXPECT_EQ(days(), (std::vector{1, 0, 3}));
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(days(), (std::vector{0, 2, 3}));

    moveTaskEarlier(second);
    EXPECT_EQ(days(), (std::vector{1, 0, 3}));
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(days(), (std::vector{0, 2, 3}));
}

TEST_F(MovingTest, OtherTasksMoveByAWorkingDayAndNeverBeforeTheProject)
{
    const CITask fixed = task(L"Fixed", 1, ann);
    fixed->setScheduleType(eScheduleType::FixedStart);
    fixed->setStartTime(PlanStart + 4 * MinutesPerDay);
    const CITask ancient = task(L"Ancient");
    ancient->setStartTime(5);
    open();

    moveTaskLater(fixed);
    // Days 5 and 6 are not working days, so the step from day 4 ends on day 7, and the step back
    // on day 4.
    EXPECT_EQ(startDayOf(fixed), 7);
    moveTaskEarlier(fixed);
    EXPECT_EQ(startDayOf(fixed), 4);
    moveTaskEarlier(ancient);
    // A start before the project is raised to its start, even though the move was towards earlier.
    EXPECT_EQ(ancient->getStartTime(), PlanStart);
}

TEST_F(MovingTest, ASummaryThatBecomesFixedStaysOnItsDay)
{
    task(L"Before", 1.5, ann);
    const CITask phase = task(L"Phase");
    subtask(phase, L"A", 1, ann);
    open();
    setTaskScheduleType(phase, eScheduleType::FixedStart);
    // Ann is busy for 1.5 days, so A starts in the middle of day 1. The fixed start is the
    // beginning of that day.
    EXPECT_EQ(phase->getStartTime(), PlanStart + MinutesPerDay);
}

} // namespace
