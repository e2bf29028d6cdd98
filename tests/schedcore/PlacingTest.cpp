/*
 * Runs placeTasks() on small plans made of plain structs, without the project model. A test fills
 * the plan through add(), hold() and leaveAfter(); spans() then places it, keeps the schedule for
 * booked() and gives one text per task in the order of adding. In a text such as "7+0 8+239" the
 * end is the last minute taken, not the one after it. January 7 is a Monday, so 12 and 13 are a
 * weekend, and a working day fills the minutes 0 to 479.
 */
#include "schedcore/placing/Schedule.h"
#include "tests/schedcore/Dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sched;
using enum eAllocationType;
using test::at;
using test::january;

constexpr unsigned Day = MinutesPerWorkingDay;
constexpr Index Ann = 0;
constexpr Index Bob = 1;
constexpr bool Strong = true;

using Spans = std::vector<std::string>;

// Two resources on the default calendar, and a project that starts on Monday 7.
class Placing : public testing::Test {
protected:
    // A StartTime left out is the project start.
    Index add(Task task, std::initializer_list<Index> after = {}, bool strong = false)
    {
        // A start of 0 thus cannot be asked for through add(); it turns into the project start.
        if (task.startTime == 0) task.startTime = at(7);
        plan.tasks.push_back(task);
        const Index index = countOf(plan.tasks) - 1;
        for (const Index predecessor : after)
            plan.links.push_back({predecessor, index, strong});
        return index;
    }

    // Held pieces of all tasks share one array, and a task refers to its own by a half-open range.
    PieceRange hold(std::initializer_list<DayPiece> pieces)
    {
        const Index begin = countOf(plan.heldPieces);
        plan.heldPieces.insert(plan.heldPieces.end(), pieces);
        return {begin, countOf(plan.heldPieces)};
    }

    void leaveAfter(Index resource, unsigned lastDay)
    {
        // A week without minutes runs from the day after lastDay to the end of the time axis, so
        // the resource has no working time from then on.
        plan.resources[resource].periods = {
            {lastDay + 1, UINT32_MAX, std::make_shared<WorkingWeek>(WorkingWeek::Minutes{})}};
    }

    // Of all tasks; "!" marks one without working time left, "<" one that is short of its share.
    Spans spans()
    {
        // Places the plan anew on each call. booked() reads the schedule stored here, so spans()
        // has to come first.
        schedule = placeTasks(plan);
        Spans texts;
        for (const Placement& placement : schedule.placements)
            texts.push_back(test::spanText(placement.start, placement.end) + (placement.hasNoTimeLeft ? " !" : "") +
                            (placement.isShortOfShare ? " <" : ""));
        return texts;
    }

    Minute booked(Index task) const { return totalMinutes(schedule.bookingsOf(task)); }

    // The two empty resources are what the indexes Ann and Bob refer to.
    Plan plan{.startDay = january(7), .resources = {{}, {}}};
    Schedule schedule;
};

// Ann's holiday covers 8 and 9, which leaves her 7, 10, 11 and then 14. Four days of work
// therefore end on 14+479. FixedDays over three days still ends on 9, books just the 7th and is
// marked short. FixedDuration counts weekends as well: seven days from 7 end with the 13th, with
// three of them booked.
TEST_F(Placing, LaysOutEachAllocationTypeAroundAHoliday)
{
    const struct {
        Task task;
        const char* span;
        Minute booked;
    } cases[] = {
        {{.work = 4 * Day}, "7+0 14+479", 4 * Day},
        {{.work = 2, .percent = 1}, "7+0 7+1", 2},
        {{.work = 3 * Day, .allocationType = FixedDays}, "7+0 9+1439 <", Day},
        {{.work = Day * 3 / 2, .percent = 50, .startTime = at(12), .allocationType = FixedDays, .hasFixedStart = true},
         "14+0 15+119",
         360},
        {{.work = 1, .percent = 1, .allocationType = FixedDays}, "7+0 7+0", 1},
        {{.work = Day, .startTime = at(8), .allocationType = FixedDays, .hasFixedStart = true}, "8+0 8+1439 <", 0},
        {{.work = Day, .startTime = at(8), .hasFixedStart = true}, "10+0 10+479", Day},
        {{.work = 7 * Day, .allocationType = FixedDuration}, "7+0 13+1439 <", 3 * Day},
        {{.work = 3 * Day, .startTime = at(12, 30), .allocationType = FixedDuration, .hasFixedStart = true},
         "12+30 14+479",
         Day},
        // Floating tasks ignore the holiday and book nothing.
        {{.work = 2 * Day, .allocationType = None}, "7+0 8+479", 0},
        {{.work = 2 * Day, .percent = 0, .startTime = at(12)}, "12+0 15+479", 0},
        {{.work = 0, .startTime = at(12, 5)}, "12+5 12+5", 0},
        {{.work = Day, .percent = 50, .startTime = at(1), .allocationType = None}, "7+0 8+239", 0},
        {{.work = 9 * Day, .startTime = at(8, 100), .isMilestone = true}, "8+0 8+1439", 0},
    };
    for (const auto& [task, span, minutes] : cases) {
        plan.tasks.clear();
        const Index index = add(task);
        plan.tasks[index].resource = Ann;
        // Added after the tested task and yet booked before it, even where that one has a fixed
        // start, because the holiday is owned by the resource.
        add({.owner = Ann, .resource = Ann, .work = 2 * Day, .startTime = at(8)});
        EXPECT_EQ(spans()[index], span);
        EXPECT_EQ(booked(index), minutes) << span;
    }
}

// The first task ends on Friday 11. A strongly linked milestone lands on that very day, while
// linked work starts on Monday 14. A task without work takes no time, so Bob's task starts at the
// same minute 14+0 as the instant before it. The last task is owned by Bob and ignores even a
// strong link.
TEST_F(Placing, OnlyStrongLinksBindFixedTasksAndMilestones)
{
    const Index first = add({.resource = Ann, .work = 5 * Day});
    add({.work = Day}, {first});
    add({.work = Day, .hasFixedStart = true}, {first});
    add({.work = Day, .hasFixedStart = true}, {first}, Strong);
    add({.isMilestone = true}, {first});
    const Index milestone = add({.isMilestone = true}, {first}, Strong);
    const Index instant = add({}, {milestone});
    add({.resource = Bob, .work = Day}, {instant});
    add({.owner = Bob, .resource = Bob, .work = Day}, {first}, Strong);
    EXPECT_EQ(spans(), (Spans{"7+0 11+479", "14+0 14+479", "7+0 7+479", "14+0 14+479", "7+0 7+1439", "11+0 11+1439",
                              "14+0 14+0", "14+0 14+479", "7+0 7+479"}));
}

// The leaves of the inner group inherit two links: the strong one of outer, whose predecessor ends
// on 7, and the weak one of inner, whose predecessor ends on 8. The dynamic leaf obeys both and
// starts on 9; the fixed one obeys the strong link alone and starts on 8.
TEST_F(Placing, LinksReachEveryLeafOfASummary)
{
    const Index shorter = add({.work = Day});
    const Index longer = add({.work = 2 * Day});
    const Index outer = add({}, {shorter}, Strong);
    const Index middle = add({.parent = outer});
    const Index inner = add({.parent = middle}, {longer});
    add({.parent = inner, .work = Day});
    add({.parent = inner, .work = Day, .hasFixedStart = true});
    add({.parent = middle, .work = 3 * Day});
    add({.work = Day}, {outer});
    EXPECT_EQ(spans(), (Spans{"7+0 7+479", "7+0 8+479", "8+0 10+479", "8+0 10+479", "8+0 9+479", "9+0 9+479",
                              "8+0 8+479", "8+0 10+479", "11+0 11+479"}));
}

TEST_F(Placing, OnlyTheLinksOnACycleBindNothing)
{
    const Index first = add({.work = Day});
    const Index group = add({}, {first});
    // A child that waits for its own group closes a cycle, since the group ends with its children.
    // The group's sound link to the first task still holds the child back to day 8.
    const Index child = add({.parent = group, .work = Day}, {group});
    // The 4 names the task added next, which in turn waits for this one and for itself. The sound
    // link to child still counts, hence 9+0.
    add({.work = Day}, {child, 4, NoIndex});
    add({.work = Day}, {3, 4});
    EXPECT_EQ(spans(), (Spans{"7+0 7+479", "8+0 8+479", "8+0 8+479", "9+0 9+479", "7+0 7+479"}));
    using enum LinkState;
    EXPECT_EQ(schedule.outline.links,
              (Array<LinkState>{Sound, OnCycle, Sound, OnCycle, NoPredecessor, OnCycle, OnCycle}));
}

// The fixed start on Saturday 12 moves the dynamic leaf to Monday 14, and the start of the inner
// group, which is not fixed, has no effect. The fixed leaf of the other group stays on 2, before
// its group's start and the project's, and the group's span follows it.
TEST_F(Placing, AFixedGroupHoldsBackOnlyItsDynamicTasks)
{
    const Index group = add({.startTime = at(12), .hasFixedStart = true});
    const Index inner = add({.parent = group, .startTime = at(28)});
    add({.parent = inner, .resource = Ann, .work = Day});
    const Index other = add({.startTime = at(14), .hasFixedStart = true});
    add({.parent = other, .resource = Ann, .work = Day, .startTime = at(2), .hasFixedStart = true});
    EXPECT_EQ(spans(), (Spans{"12+0 14+479", "14+0 14+479", "14+0 14+479", "2+0 2+479", "2+0 2+479"}));
}

// The high priority task books first, from 7+240 to 8+239. The one fixed at 7+0 gets the first
// half of 7 and the second half of 8, and the one fixed a minute later is left with 9. The queued
// task comes last although it was added first.
TEST_F(Placing, FixedTasksGoByPriorityThenStartAndBeforeQueuedOnes)
{
    add({.resource = Ann, .work = Day});
    add({.resource = Ann, .work = Day, .startTime = at(7, 1), .hasFixedStart = true});
    add({.resource = Ann, .work = Day, .hasFixedStart = true});
    add({.resource = Ann, .work = Day, .startTime = at(7, 240), .priority = ePriority::High, .hasFixedStart = true});
    EXPECT_EQ(spans(), (Spans{"10+0 10+479", "9+0 9+479", "7+0 8+479", "7+240 8+239"}));
}

// The sprint's tasks go first, in their order in the plan and not by start. Then come the starts
// 19 and 20. Between the two at 20 the one with the later previous start wins, so a task dragged
// forward goes ahead of the one that held the place. The new task goes last despite its start on
// 1.
TEST_F(Placing, TheQueueGoesBySprintThenPlaceThenPreviousStart)
{
    const auto queued = [&](Task task) {
        task.resource = Ann;
        task.work = Day;
        add(task);
    };
    queued({.startTime = at(20), .calculatedStart = at(8)});
    queued({.startTime = at(20), .calculatedStart = at(9)});
    queued({.startTime = at(1), .calculatedStart = at(30), .isNew = true});
    queued({.startTime = at(19)});
    const Index sprint = add({.isSprint = true});
    queued({.parent = sprint, .startTime = at(25)});
    queued({.parent = sprint, .startTime = at(22)});
    EXPECT_EQ(spans(),
              (Spans{"11+0 11+479", "10+0 10+479", "14+0 14+479", "9+0 9+479", "7+0 8+479", "7+0 7+479", "8+0 8+479"}));
}

// Ann's first task cannot start before 8, so the second one takes 7. Once ready, the first is
// ahead of the third again and gets 8.
TEST_F(Placing, NobodyWaitsForATaskThatIsNotReady)
{
    const Index bobs = add({.resource = Bob, .work = Day});
    add({.resource = Ann, .work = Day}, {bobs});
    add({.resource = Ann, .work = Day});
    add({.resource = Ann, .work = Day});
    EXPECT_EQ(spans(), (Spans{"7+0 7+479", "8+0 8+479", "7+0 7+479", "9+0 9+479"}));
}

// The sprint counts whole calendar days, seven from 8 to 14, and the extra 100 minutes add none.
// Of Ann's five working days in it, 8 goes to the task outside the sprint and 9 to the one inside,
// which leaves 10, 11 and 14 to the reservation.
TEST_F(Placing, ReservationsTakeWhatIsLeftOfTheSprint)
{
    const Index sprint = add({.work = 7 * Day + 100, .startTime = at(8, 60), .isSprint = true});
    const Index reservation = add({.parent = sprint, .resource = Ann, .isReservation = true});
    add({.parent = sprint, .resource = Ann, .work = Day});
    add({.resource = Ann, .work = 2 * Day});
    add({.work = Day}, {sprint});
    EXPECT_EQ(spans(), (Spans{"8+60 14+1439", "8+0 14+479 <", "9+0 9+479", "7+0 8+479", "15+0 15+479"}));
    EXPECT_EQ(booked(reservation), 3 * Day);
}

// A held booking stays on 8 although the predecessor ends on 18. Bob's last task shows what held
// pieces take from others: all of 7 is free, as the None task books nothing, and 8 lacks 60
// minutes, so 480 + 420 + 60 minutes end on 9+59.
TEST_F(Placing, HeldTasksKeepTheirBookings)
{
    const Index late = add({.work = 10 * Day});
    const Index held = add({.resource = Ann, .work = Day, .held = hold({{january(8), 100, 80}})}, {late});
    add({.resource = Ann, .work = Day}, {held});
    add({.resource = Bob,
         .work = 3 * Day,
         .allocationType = FixedDays,
         .hasFixedStart = true,
         .held = hold({{january(8), 0, 60}})});
    add({.resource = Bob, .work = 2 * Day, .allocationType = FixedDuration, .held = hold({{january(11), 0, 480}})});
    add({.resource = Bob, .work = Day, .allocationType = None, .held = hold({{january(7), 0, 480}})});
    add({.resource = Bob, .work = 2 * Day});
    EXPECT_EQ(spans(), (Spans{"7+0 18+479", "8+100 8+179", "8+180 9+179", "7+0 9+1439 <", "11+0 12+1439", "7+0 7+479",
                              "7+0 9+59"}));
}

// Ann has 7, 8 and 9. After the first task one day is left: too little for the next two, which
// book nothing, but enough for the one-day task. A task that found no time still ends on the
// minute 7+0, so its successor starts at 7+1.
TEST_F(Placing, ATaskThatDoesNotFitBooksNothingAndLeavesRoomForSmallerOnes)
{
    leaveAfter(Ann, january(9));
    add({.resource = Ann, .work = 2 * Day});
    const Index tooLong = add({.resource = Ann, .work = 2 * Day});
    add({.resource = Ann, .work = 2 * Day, .allocationType = FixedDays});
    add({.resource = Ann, .work = Day});
    add({.resource = Ann, .work = 1});
    add({.resource = Ann, .work = Day, .startTime = at(10), .allocationType = None});
    add({.resource = Bob, .work = Day}, {tooLong});
    EXPECT_EQ(spans(),
              (Spans{"7+0 8+479", "7+0 7+0 !", "7+0 7+0 !", "9+0 9+479", "7+0 7+0 !", "10+0 10+0 !", "7+1 8+0"}));
}

TEST_F(Placing, WorkCanFillTheTimeAxisToItsLastMinuteAndNoFurther)
{
    // Exactly the working minutes that Ann has from the project start on; one more, as in Bob's
    // first task, must not fit.
    const auto capacity = static_cast<unsigned>(WorkingCalendar{}.capacityFrom(january(7), FullPercent));
    add({.resource = Ann, .work = capacity});
    add({.resource = Bob, .work = capacity + 1});
    for (const eAllocationType type : {Full, FixedDays, FixedDuration, None}) {
        add({.resource = Bob, .work = UINT32_MAX, .allocationType = type});
        add({.resource = Bob, .work = 1, .startTime = UINT32_MAX, .allocationType = type, .hasFixedStart = true});
    }
    schedule = placeTasks(plan);
    EXPECT_EQ(schedule.placements[0].end, startOfDay(LastBookableDay) + Day - 1);
    // Counts the placements that did find time: Ann's task alone.
    EXPECT_EQ(std::ranges::count(schedule.placements, false, &Placement::hasNoTimeLeft), 1);
}

// An end past the largest number must stay there. If it wrapped around, the successors would land
// near minute 0.
TEST_F(Placing, TimesStopAtTheLastMinuteNumber)
{
    const Index milestone = add({.startTime = UINT32_MAX, .isMilestone = true});
    const Index sprint = add({.work = UINT32_MAX, .isSprint = true});
    add({.resource = Ann, .work = Day}, {milestone});
    add({}, {sprint});
    schedule = placeTasks(plan);
    for (const Placement& placement : schedule.placements)
        EXPECT_EQ(placement.end, UINT32_MAX);
}

// The earliest start, 15+300, makes 15+0 the project start. Bob's own task on 2 does not count for
// this, or the other two would be placed from 2 on.
TEST_F(Placing, WithoutAStartDayTheEarliestTaskStartsTheProject)
{
    plan.startDay = 0;
    add({.resource = Ann, .work = Day, .startTime = at(20)});
    add({.resource = Ann, .work = Day, .startTime = at(15, 300)});
    add({.owner = Bob, .resource = Bob, .work = Day, .startTime = at(2)});
    EXPECT_EQ(spans(), (Spans{"16+0 16+479", "15+0 15+479", "2+0 2+479"}));
}

TEST_F(Placing, AChainOfAHundredThousandLinksNeedsNoStack)
{
    constexpr Index Length = 100'000;
    // Each task waits for the one added after it, so task 0 is the last to be placed. The final
    // add() supplies the task that the last link names.
    for (Index task = 0; task < Length; ++task)
        add({.resource = task % 2, .work = 24}, {task + 1});
    add({});
    // 100'000 tasks of 24 minutes make 2'400'000 minutes, which is exactly 1000 weeks of 2400, so
    // the chain ends with a Friday, 999 weeks after the 11th.
    constexpr unsigned Weeks = Length * 24 / (WorkingDaysPerWeek * Day);
    EXPECT_EQ(placeTasks(plan).placements.front().end, at(11 + (Weeks - 1) * DaysPerWeek, Day - 1));

    // Closes the chain to a ring, which puts each of its 100'001 links on the cycle.
    plan.links.push_back({0, Length});
    EXPECT_EQ(std::ranges::count(placeTasks(plan).outline.links, LinkState::OnCycle), Length + 1);
}

} // namespace
