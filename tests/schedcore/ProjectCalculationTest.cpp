/*
 * Runs the whole calculation on the real model and reads the outcome back from the tasks, the
 * engine's availabilities and the recorded changes. A test builds tasks with the plan's helpers,
 * calls calculate(), edits and calculates again, because much of the behaviour depends on what the
 * previous run stored in the model. trial() and check() look at the same engine between such runs.
 * ChangeRecorder shows which properties a step wrote; take() hands over the changes and starts
 * afresh. Spans read as in "7+0 8+239", with January 7 a Monday and 480 minutes in a working day.
 */
#include "basekit/DebugMessenger.h"
#include "tests/schedcore/CalculatedPlan.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace test;
using Pieces = std::vector<DayPiece>;

class Calculation : public testing::Test, protected CalculatedPlan {
protected:
    // With mirror set it reads the availability that trial() fills; otherwise that of the last run
    // that counted.
    Pieces freeOn(const CIResource& resource, unsigned dayOfMonth, bool mirror = false)
    {
        return engine.getAvailability(resource).getCurrentAvailability(january(dayOfMonth), mirror).free;
    }

    const CICalendar standard = calendar();
    const CIResource ann = resource(L"Ann", standard);
    const CIResource bob = resource(L"Bob", standard);
};

// Build shows the sum: its four days, 1920 minutes, take 240 on 8, 480 on 9, 480 on 11, 480 on 16
// and 240 on 17. The 10th is free for everybody, and 14 and 15 are Ann's holiday. Manual fills
// what Support and Demo leave of Bob's days, 240 minutes each on 7, 8, 9 and 11.
TEST_F(Calculation, GivesTheDocumentedExampleToTheMinute)
{
    standard->setFreeDays(freeDays(L"Free", {january(10)}));
    const CITask holiday = fixAt(subtask(ann, L"Holiday", 2, ann), at(14));
    holiday->setAllocationType(eAllocationType::FixedDays);
    const CITask design = task(L"Design", 1.5, ann);
    const CITask build = task(L"Build", 4, ann);
    const CITask tests = task(L"Test", 1, bob);
    const CITask support = task(L"Support", 1, bob);
    const CITask manual = task(L"Manual", 2, bob);
    const CITask demo = fixAt(task(L"Demo", 0.5, bob), at(9));
    const CITask release = milestone(L"Release");
    support->getAssignment()->setPercentage(50);
    link(design, build);
    link(build, tests);
    link(build, demo);
    link(tests, release)->setStrong(true);
    calculate();

    EXPECT_EQ(spanOf(holiday), "14+0 15+479");
    EXPECT_EQ(spanOf(design), "7+0 8+239");
    EXPECT_EQ(spanOf(build), "8+240 17+239");
    EXPECT_EQ(spanOf(tests), "17+240 18+239");
    EXPECT_EQ(spanOf(support), "7+0 8+239");
    EXPECT_EQ(spanOf(manual), "7+240 11+239");
    EXPECT_EQ(spanOf(demo), "9+0 9+239");
    EXPECT_EQ(spanOf(release), "18+0 18+1439");

    EXPECT_EQ(spanText(build->getStartTime(), build->getEndTime()), spanOf(build));
    EXPECT_EQ(spanText(build->getAllocationStartTime(), build->getAllocationEndTime()), spanOf(build));
    // The milestone is shown on 18, but its StartTime stays on 7 and just the end moves.
    EXPECT_EQ(spanText(release->getStartTime(), release->getEndTime()), "7+0 18+1439");
    EXPECT_EQ(release->getAllocationEndTime(), 0U);
    EXPECT_EQ(freeOn(bob, 11), (Pieces{{january(11), 240, 240}}));
    EXPECT_EQ(engine.getAvailability(bob).getCurrentAvailability(january(10)).workingTime, 0);

    // Demo is fixed on 9 although its predecessor Build runs until 17. The weak link does not move
    // it, so the check reports it.
    const MessageCollector messages = check();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].number, 0x8004U);
    EXPECT_EQ(messages[0].object, demo->getUID());
}

// A move sets a place in the queue, not a date. Task 0 sent to 25 goes behind the others and gets
// 10, which is then stored as its StartTime. A day before the project start, such as 6, puts a
// task in front.
TEST_F(Calculation, TasksAreWorkedOnInTheOrderOfEntryUntilOneIsMoved)
{
    std::vector<CITask> tasks;
    for (int count = 0; count < 4; ++count) {
        tasks.push_back(task(L"Task", 1));
        // Calculates before and after the assignment, as if each task were entered step by step,
        // so the order has to survive these runs.
        calculate();
        assign(tasks.back(), ann);
        calculate();
    }
    const auto startDays = [&] {
        std::vector<unsigned> days;
        for (const CITask& entered : tasks)
            days.push_back(entered->getCalculatedStartTime() / MinutesPerDay - january(0));
        return days;
    };
    EXPECT_EQ(startDays(), (std::vector<unsigned>{7, 8, 9, 10}));

    calculate(tasks[3], at(8));
    EXPECT_EQ(startDays(), (std::vector<unsigned>{7, 9, 10, 8}));
    calculate(tasks[0], at(25));
    EXPECT_EQ(startDays(), (std::vector<unsigned>{10, 8, 9, 7}));
    EXPECT_EQ(tasks[0]->getStartTime(), at(10));

    tasks.push_back(task(L"New, but dragged to the front", 1, ann));
    calculate(tasks[4], at(6));
    EXPECT_EQ(startDays(), (std::vector<unsigned>{11, 9, 10, 8, 7}));
}

// The sprint moves to 14 as a whole, and the order of its stories decides who works first. Its
// work stays 7, the calendar days, while the calculated work is the 2 + 1 days of its tasks. The
// reservation gets the other 2 of Ann's 5 working days from 14 to 20.
TEST_F(Calculation, ReorderingStoriesReordersTheirWork)
{
    const CITask first = sprint(L"Sprint", 7);
    const CITask reservation = addMember(first, ann);
    const CITask login = subtask(subtask(first, L"Login"), L"Build login", 2, ann);
    const CITask story = subtask(first, L"Search");
    const CITask search = subtask(story, L"Build search", 1, ann);
    calculate();
    EXPECT_EQ(spanOf(search), "9+0 9+479");

    first->moveTask(story, 0);
    calculate(first, at(14));
    EXPECT_EQ(spanOf(search), "14+0 14+479");
    EXPECT_EQ(spanOf(login), "15+0 16+479");
    EXPECT_EQ(spanOf(first), "14+0 20+1439");
    EXPECT_EQ(first->getWork(), 7);
    EXPECT_EQ(first->getCalculatedWork(), 3);
    EXPECT_EQ(story->getStartTime(), at(14));
    EXPECT_EQ(reservation->getStartTime(), at(14));
    EXPECT_EQ(reservation->getCalculatedWork(), 2);
}

// Eight days from 7 end on 16 and push the milestone there. As its StartTime still says 9, it
// returns there once the predecessor is short enough.
TEST_F(Calculation, APushedMilestoneComesBackWithItsPredecessor)
{
    const CITask build = task(L"Build", 8, ann);
    const CITask release = milestone(L"Release");
    release->setStartTime(at(9));
    link(build, release)->setStrong(true);
    calculate();
    EXPECT_EQ(spanOf(release), "16+0 16+1439");
    build->setWork(1);
    calculate();
    EXPECT_EQ(spanOf(release), "9+0 9+1439");
}

TEST_F(Calculation, LockedTasksKeepTheirBookingsAndTheTrialFindsTheConflict)
{
    const CITask mine = task(L"Mine", 1, ann);
    const CITask locked = task(L"Locked", 1, ann);
    calculate();
    locked->setWritable(false, true);
    EXPECT_FALSE(trial().conflictDetected);

    // Mine now needs half a day more, but Locked keeps 8 and ignores the move to 20, so the rest
    // goes to 9. The trial places Locked as if it were open, from 8+240 to 9+239, and that
    // difference is the conflict.
    mine->setWork(1.5);
    calculate(locked, at(20));
    EXPECT_EQ(spanOf(locked), "8+0 8+479");
    EXPECT_EQ(spanOf(mine), "7+0 9+239");

    ChangeRecorder recorder{db};
    EXPECT_TRUE(trial().conflictDetected);
    EXPECT_EQ(recorder.take(), L"Locked:79");
    EXPECT_TRUE(locked->getConflictDetected());
    EXPECT_EQ(freeOn(ann, 9, true), freeOn(ann, 9));

    mine->setWork(1);
    EXPECT_FALSE(trial().conflictDetected);
    EXPECT_FALSE(locked->getConflictDetected());
    // The trial booked Mine for one day and so finds 9 free, while the real availability still
    // holds the 1.5 days of the last calculate().
    EXPECT_EQ(freeOn(ann, 9, true), (Pieces{{january(9), 0, 480}}));
    EXPECT_EQ(freeOn(ann, 9), (Pieces{{january(9), 240, 240}}));
}

TEST_F(Calculation, SummariesAddUpWorkCostAndProgress)
{
    ann->setCostPerHour(10);
    ann->setCostPerTask(5);
    ann->setExternCostPerHour(20);
    ann->setExternCostPerTask(0.5);
    const CITask group = task(L"Group", 9, ann);
    // Books the group while it still is a plain task, so that the run after the subtasks are added
    // has bookings to remove.
    calculate();
    const CITask full = subtask(group, L"Full", 1, ann);
    const CITask halfDays = subtask(subtask(group, L"Inner"), L"Half days", 4, ann);
    halfDays->setAllocationType(eAllocationType::FixedDays);
    halfDays->getAssignment()->setPercentage(50);
    const CITask gate = subtask(group, L"Gate", 3, ann);
    gate->setIsMileStone(true);
    const CITask holiday = fixAt(subtask(ann, L"Holiday", 1, ann), at(28));
    full->setProgress(100);
    calculate();

    EXPECT_EQ(halfDays->getCalculatedWork(), 2);
    // Full has 1 day and Half days 4 at 50 percent, so 2. The milestone's 3 and the group's own 9
    // do not count. At 8 hours a day the cost is 24 * 10 + 2 * 5 = 250 and the external one 24 *
    // 20 + 2 * 0.5 = 481. One day of three is done, hence 33.
    EXPECT_EQ(group->getCalculatedWork(), 3);
    EXPECT_EQ(group->getCalculatedCost(), 250);
    EXPECT_EQ(group->getCalculatedExternCost(), 481);
    EXPECT_EQ(group->getCalculatedProgress(), 33U);
    EXPECT_TRUE(group->getAssignment()->getAllocations().empty());
    EXPECT_EQ(holiday->getCalculatedCost(), 0);

    // Updates the sums without placing tasks again. The edits add up from one call to the next.
    const auto progressAfter = [&](const auto& edit) {
        edit();
        engine.updateCalculatedValues(referenceDay);
        return group->getCalculatedProgress();
    };
    // All work is done, but the open milestone keeps the group below 100.
    EXPECT_EQ(progressAfter([&] { halfDays->setProgress(100); }), 99U);
    EXPECT_EQ(progressAfter([&] { gate->setProgress(100); }), 100U);
    // With nothing but milestones left there is no work to weigh by, so they count by number: two
    // of three give 66.
    EXPECT_EQ(progressAfter([&] {
                  full->setIsMileStone(true);
                  halfDays->setIsMileStone(true);
                  gate->setProgress(0);
              }),
              66U);
}

TEST_F(Calculation, TheLighterRunsStoreNoSchedule)
{
    const CITask booked = task(L"Booked", 1, ann);
    storeBookings(booked, {{january(7), 0, 100}});
    const CITask unbooked = task(L"Unbooked", 1, ann);
    ChangeRecorder recorder{db};
    // init() keeps the 100 stored minutes instead of the full day of work, and places Unbooked
    // behind them: 380 minutes on 7 and 100 on 8.
    engine.init(root, referenceDay);
    EXPECT_EQ(recorder.take(), L"Booked:51 Booked:52 Booked:56 Booked:57 Booked:55 "
                               L"Unbooked:51 Unbooked:52 Unbooked:56 Unbooked:57 Unbooked:55");
    EXPECT_EQ(spanOf(booked), "7+0 7+99");
    EXPECT_EQ(spanOf(unbooked), "7+100 8+99");

    standard->getAvailability(1)->setWorkingTime(200);
    // Drops the change to the calendar itself, so that the next take() shows what
    // reloadAvailabilities() writes.
    recorder.take();
    engine.reloadAvailabilities();
    EXPECT_EQ(recorder.take(), L"");
    // The day now has 200 minutes, of which Unbooked holds the first 100. The resource created
    // after the last run gets the whole 200.
    EXPECT_EQ(freeOn(ann, 8), (Pieces{{january(8), 100, 100}}));
    EXPECT_EQ(freeOn(resource(L"Joined since the last run", standard), 8), (Pieces{{january(8), 0, 200}}));

    // Without a root the engine has no tasks to update, so the calculated work stays at 1.
    // calculateParentTasks() is given the root and brings it to 2.
    engine.init({}, referenceDay);
    unbooked->setWork(2);
    engine.updateCalculatedValues(referenceDay);
    EXPECT_EQ(unbooked->getCalculatedWork(), 1);
    engine.calculateParentTasks(root, referenceDay);
    EXPECT_EQ(unbooked->getCalculatedWork(), 2);
}

TEST_F(Calculation, TheCheckAndTheTrialKeepRedoAndLeaveTheProjectUnmodified)
{
    const CITask locked = task(L"Locked", 1, ann);
    locked->setWritable(false, true);
    const CITask open = task(L"Open", 1);
    calculate();
    commit();
    db->enableUndo(true);
    open->setWork(2);
    commit();
    // Leaves one step to redo, which a change recorded for undo would discard. The trial does
    // write to the locked task, so this is worth checking.
    ASSERT_TRUE(db->undo());
    const bool wasModified = db->isModified();

    EXPECT_FALSE(check().empty());
    EXPECT_TRUE(trial().conflictDetected);
    EXPECT_EQ(db->isModified(), wasModified);
    EXPECT_EQ(db->getRedoCount(), 1U);
}

// Without a start day the project starts with its earliest task, whose StartTime the first run can move.
TEST_F(Calculation, OneRunIsEnoughWhenTheTasksSetTheProjectStart)
{
    project->setStartDay(0);
    ASSERT_EQ(root->getStartDay(), 0U);
    // The 12th is a Saturday, so Early can begin on 14 at the soonest, and its StartTime moves
    // there.
    task(L"Early", 1, ann)->setStartTime(at(12, 600));
    const CITask stranded = task(L"Stranded", 1, resource(L"Nobody", calendar(L"Idle", {})));
    stranded->setStartTime(at(20));
    calculate();
    EXPECT_EQ(stranded->getCalculatedStartTime(), at(14)) << "on the day on which Early starts, a Monday";

    // The second run starts from the moved StartTime and must reach the same project start, so it
    // has nothing to write.
    ChangeRecorder recorder{db};
    calculate();
    EXPECT_EQ(recorder.take(), L"");
}

// Each of the other tasks lacks one condition: it has a resource, progress, a fixed start, is a
// milestone or belongs to a resource. The group is not written either.
TEST_F(Calculation, MovesOnlyTheUnscheduledTasks)
{
    const CITask group = task(L"Group");
    const CITask unscheduled = subtask(group, L"Unscheduled", 1);
    task(L"Assigned", 0, ann);
    task(L"Started", 1)->setProgress(1);
    fixAt(task(L"Fixed", 1), at(7));
    milestone(L"Milestone");
    subtask(ann, L"Holiday", 1);
    ChangeRecorder recorder{db};
    ProjectCalculation::moveUnscheduledTasks(root, january(21));
    EXPECT_EQ(recorder.take(), L"Unscheduled:45");
    EXPECT_EQ(unscheduled->getStartTime(), at(21));
}

// Works on the task alone, without a run of the engine: 9+300 goes back to the start of the day
// and the end to its last minute.
TEST_F(Calculation, AlignsAMilestoneToItsDay)
{
    const CITask release = fixAt(milestone(L"Release"), at(9, 300));
    ProjectCalculation::alignMilestoneTask(release);
    EXPECT_EQ(spanOf(release), "9+0 9+1439");
    EXPECT_EQ(spanText(release->getStartTime(), release->getEndTime()), "9+0 9+1439");
}

TEST_F(Calculation, TracesTheChosenTasks)
{
    const TempFolder folder;
    const std::wstring path = folder / L"trace.txt";
    task(L"Quiet", 1, ann);
    g_debugTasks = {task(L"Traced", 0.5, ann)->getUID()};
    BaseKit::DebugMessenger::getInstance().openDumpFile(path);
    calculate();
    // The file has to be closed before it is read, and g_debugTasks is global, so it is emptied
    // for the tests that follow.
    BaseKit::DebugMessenger::getInstance().closeDumpFile();
    g_debugTasks.clear();

    const std::string trace = test::readFile(path);
    // Quiet fills 7, so Traced gets the minutes 0 to 239 of 8, which the trace writes as clock
    // times counted from midnight.
    EXPECT_NE(trace.find("\"Traced\" from 2030/01/08 - 00:00 to 2030/01/08 - 03:59"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Quiet"), std::string::npos);
}

} // namespace
