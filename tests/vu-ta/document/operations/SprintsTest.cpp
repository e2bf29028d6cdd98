/*
 * Checks that sprints stay back to back when one of them is moved, resized or swapped, and that
 * reservations follow the wanted resources. The fixture lays out One on days 0 to 9, Two on days
 * 10 to 14 and Three from day 15, so each expected start can be worked out from the lengths 10, 5
 * and 7. A change made within a scope such as ModelChange is followed by the alignment when the
 * scope ends.
 */
#include "vu-ta/document/operations/Sprints.h"

#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Moving.h"
#include "vu-ta/document/operations/TaskAttributes.h"

namespace {

class SprintsTest : public DocumentTest {
protected:
    // The sprints below are created before this body runs, so open() sees the finished plan.
    SprintsTest() { open(); }

    CITask sprint(std::wstring_view name, unsigned days, unsigned firstDay)
    {
        CITask made = task(name, days);
        made->setType(eTaskType::Sprint);
        made->setScheduleType(eScheduleType::FixedStart);
        made->setStartTime(PlanStart + firstDay * MinutesPerDay);
        subtask(made, L"Story");
        return made;
    }

    const CITask one = sprint(L"One", 10, 0);
    const CITask two = sprint(L"Two", 5, 10);
    const CITask three = sprint(L"Three", 7, 15);
    const CITask other = task(L"Other");
};

TEST_F(SprintsTest, TheNeighboursFollowAMovedSprint)
{
    const unsigned moved = PlanStart + 12 * MinutesPerDay;
    {
        const ModelChange change;
        two->setStartTime(moved);
        other->setWork(1);
    }
    // One is 10 days long and ends where Two starts: 10 * 1440 = 14400 minutes earlier. Three
    // follows after the 5 days of Two, 7200 minutes.
    EXPECT_EQ(one->getStartTime(), moved - 14400);
    EXPECT_EQ(two->getStartTime(), moved);
    EXPECT_EQ(three->getStartTime(), moved + 7200);
    EXPECT_EQ(db->getUndoCount(), 1U);
}

TEST_F(SprintsTest, AligningDirectlyKeepsTheOrder)
{
    // With events suspended the two new starts are not aligned at once. One and Two now overlap
    // but still stand before Three, and that order decides their places when Three is the fixed
    // point.
    manager.suspendEvents();
    one->setStartTime(PlanStart + 12 * MinutesPerDay);
    two->setStartTime(PlanStart + 13 * MinutesPerDay);
    manager.resumeEvents();
    alignSprints(three);
    EXPECT_EQ(one->getStartTime(), PlanStart);
    EXPECT_EQ(three->getStartTime(), PlanStart + 15 * MinutesPerDay);
}

TEST_F(SprintsTest, HugeSprintsStayWithinTheCalendar)
{
    {
        const DatabaseUpdateLock update{true};
        // 5,000,000 days are 7.2 billion minutes, more than 32 bits hold, so the starts must be
        // limited rather than wrap around.
        one->setWork(5'000'000);
        two->setWork(5'000'000);
    }
    EXPECT_EQ(one->getStartTime(), 0U);
    EXPECT_EQ(three->getStartTime(), Calendar::LastDay * MinutesPerDay);
}

TEST_F(SprintsTest, SprintsChangePlaces)
{
    moveTaskEarlier(one);
    EXPECT_FALSE(db->isModified());
    moveTaskEarlier(two);
    moveTaskLater(one);
    // Two moves to day 0 and One to day 5. Then One passes Three, which starts on day 5 after Two
    // and ends on day 12, where One begins.
    EXPECT_EQ((std::vector{startDayOf(two), startDayOf(three), startDayOf(one)}), (std::vector{0, 5, 12}));
}

TEST_F(SprintsTest, ReservationsMatchTheWantedResources)
{
    const CIResource bob = resource(L"Bob", week);
    createSprintReserveTask(two, {ann, bob});
    const CITask reservation = two->getSprintAssign(1)->getReservation();
    EXPECT_EQ(reservation->getWork(), 5);
    EXPECT_EQ(assignedResourceOf(reservation), bob);

    createSprintReserveTask(two, {bob});
    ASSERT_EQ(two->getSprintAssignCount(), 1U);
    // The reservation for Bob is the same task as before, now at index 0, and is not made anew.
    EXPECT_EQ(two->getSprintAssign(0)->getReservation(), reservation);

    setTaskType(two, eTaskType::Standard);
    EXPECT_EQ(two->getSprintAssignCount(), 0U);
}

} // namespace
