// The scheduler's promises, on random plans with every kind of task.
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/schedcore/CalculatedPlan.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace test;

// The seeds are fixed, so a failing one can be run again by its number.
constexpr unsigned Seeds = 40;
constexpr unsigned FreeDay = january(16);
// Minutes for each day of the week. The second week has days without work, an odd 77 minutes and a
// day longer than 480; the third works around the clock. The resource at position i of staff uses
// the week at position i.
constexpr WorkingWeek Weeks[] = {
    FiveDayWeek, {240, 0, 300, 77, 480, 600, 0}, {1440, 1440, 1440, 1440, 1440, 1440, 1440}};

// A sprint is no leaf even while it has no children. The checks below therefore neither compare
// its bookings with its work nor hold it to the end of its predecessors.
bool isLeaf(const CITask& task)
{
    return task->getTaskCount() == 0 && task->getType() != eTaskType::Sprint;
}

// The seed decides everything that is drawn, in the order in which it is drawn. One more draw
// anywhere shifts all later ones and turns each seed into another plan.
class RandomPlan : public CalculatedPlan {
public:
    explicit RandomPlan(unsigned seed) : m_random(seed)
    {
        if (oneIn(4)) project->setStartDay(0);
        const CIFreeDaySet holidays = freeDays(L"Holidays", {FreeDay});
        // Resources have to come before tasks, since addTask picks from staff, and tasks before
        // links. The absences of the resources are already in tasks by then, so a new task may
        // also land below one of them.
        for (const WorkingWeek& week : Weeks)
            addResource(week, holidays);
        for (int count = 0; count < 40; ++count)
            addTask();
        // Both ends are picked independently, so a link may join a task to itself or to its own
        // group, or close a cycle. expectBindingLinksHold passes over the tasks that the check
        // reports for a cycle.
        for (int count = 0; count < 25; ++count)
            link(pick(tasks), pick(tasks))->setStrong(oneIn(2));
    }

    // What a planner might do next.
    void editAndCalculate()
    {
        pick(tasks)->setWork(randomWork());
        // A locked task may still get other work above, but it keeps its resource.
        if (const CITask task = pick(tasks); task->isWritable()) assign(task, pick(staff));
        calculate(pick(tasks), randomMinute());
    }

    void lockSomeTasks()
    {
        // About a third of the leaves that have bookings are locked. Groups, sprints and tasks
        // without bookings stay writable.
        for (const CITask& task : tasks)
            if (isLeaf(task) && !bookingsOf(task).empty() && oneIn(3)) task->setWritable(false, true);
    }

    // Works out the expected time from the constants above and not from the plan's calendar, so
    // that the scheduler is measured against an independent answer. The resource must be one of
    // staff, since its position there picks the week.
    unsigned workingTime(const CIResource& resource, unsigned day) const
    {
        const WorkingWeek& week = Weeks[std::ranges::find(staff, resource) - staff.begin()];
        return day == FreeDay || day < resource->getEntryDate() ? 0 : week[Calendar::getDayOfWeek(day)];
    }

    std::vector<CIResource> staff;
    std::vector<CITask> tasks;

private:
    // Gives 0 to limit - 1; the limit must not be 0, so pick needs a list with at least one entry.
    unsigned below(std::size_t limit) { return m_random() % limit; }
    bool oneIn(unsigned count) { return below(count) == 0; }
    // Whole minutes from 1 to 1500, expressed in days of 480 minutes, so up to 3.125 days; one in
    // eight draws gives no work at all.
    double randomWork() { return oneIn(8) ? 0 : (1 + below(1500)) / 480.0; }
    // Days 3 to 27, at the start of the day or at a minute up to 599, which may lie beyond the
    // working hours of that day.
    unsigned randomMinute() { return at(3 + below(25), oneIn(2) ? 0 : below(600)); }

    template <class T>
    T pick(const std::vector<T>& choices)
    {
        return choices[below(choices.size())];
    }

    void addResource(const WorkingWeek& week, const CIFreeDaySet& holidays)
    {
        const CICalendar own = calendar(L"Calendar", week);
        own->setFreeDays(holidays);
        const CIResource person = staff.emplace_back(resource(L"Resource", own));
        person->setCostPerHour(below(10'000) / 100.0);
        if (oneIn(3)) person->setEntryDate(january(below(20)));
        vary(subtask(person, L"Absence", 2, person));
    }

    void addTask()
    {
        // Half of the tasks go below the project, the others below a task drawn earlier. That one
        // becomes a group, although it may have work and a resource of its own.
        const CIObject parent = tasks.empty() || oneIn(2) ? CIObject{project} : CIObject{pick(tasks)};
        const CITask task = subtask(parent, L"Task");
        // Half of the assignments are full, the others take 0 to 100 percent in steps of ten. At 0
        // percent a task has a resource but need not book anything.
        if (!oneIn(6)) assign(task, pick(staff), oneIn(2) ? 100 : below(11) * 10);
        task->setIsMileStone(oneIn(8));
        vary(task);
        // This has to follow vary, which sets a fraction of days as the work. A sprint gets whole
        // days here, from 0 to 14.
        if (oneIn(12)) {
            task->setType(eTaskType::Sprint);
            task->setWork(below(15));
            addMember(task, pick(staff));
        }
    }

    void vary(const CITask& task)
    {
        // Progress is 0, 25, 50, 75 or 100. The casts draw the values 0 to 2 and 0 to 3, so they
        // rely on the numbering of the two enumerations. The task joins the list only at the end.
        task->setWork(randomWork());
        task->setStartTime(randomMinute());
        task->setProgress(below(5) * 25);
        task->setPriority(static_cast<ePriority>(below(3)));
        if (oneIn(2)) task->setAllocationType(static_cast<eAllocationType>(below(4)));
        if (oneIn(5)) task->setScheduleType(eScheduleType::FixedStart);
        tasks.push_back(task);
    }

    std::mt19937 m_random;
};

// Reservations and resource tasks included.
void collectTasks(const CIObject& object, std::vector<CITask>& tasks)
{
    // A task is listed before its children, and an object of another kind gives a null task and is
    // only walked through.
    if (const CITask task{object}) tasks.push_back(task);
    for (unsigned list = 0; list < object->getChildListCount(); ++list)
        for (unsigned index = 0; index < object->getChildListSize(list); ++index)
            collectTasks(object->getChildListItem(list, index), tasks);
}

std::vector<CITask> tasksBelow(const CIObject& object)
{
    std::vector<CITask> tasks;
    collectTasks(object, tasks);
    return tasks;
}

// The texts follow the order of the tree, so two plans are compared task by task by position. %f
// rounds to six decimals, which hides smaller differences.
std::vector<std::wstring> calculatedValuesOf(const CIRoot& root)
{
    std::vector<std::wstring> values;
    for (const CITask& task : tasksBelow(root))
        values.push_back(formatText(L"%u %u %u %u %f %f %u", task->getCalculatedStartTime(),
                                    task->getCalculatedEndTime(), task->getAllocationStartTime(),
                                    task->getAllocationEndTime(), task->getCalculatedWork(), task->getCalculatedCost(),
                                    task->getCalculatedProgress()));
    return values;
}

void expectSoundBookings(const RandomPlan& plan)
{
    // One bit for each minute of a resource's day, shared by all tasks, so that two tasks in the
    // same minute are noticed.
    std::map<std::pair<const CIIResource*, unsigned>, std::bitset<MinutesPerDay>> booked;
    for (const CITask& task : tasksBelow(plan.root)) {
        const CIResource resource = assignedResourceOf(task);
        const DayNodeArray bookings = bookingsOf(task);
        for (const DayPiece& piece : bookings.getPieces()) {
            ASSERT_LE(unsigned{piece.start} + piece.amount, plan.workingTime(resource, piece.day));
            // Shifts all ones down until amount bits are left, then up to the start: 60 minutes
            // from 120 on give the bits 120 to 179. The line above has to come first, since it
            // keeps start and amount within the day.
            const auto minutes = ~std::bitset<MinutesPerDay>{} >> (MinutesPerDay - piece.amount) << piece.start;
            auto& taken = booked[{resource.get(), piece.day}];
            ASSERT_TRUE((taken & minutes).none());
            taken |= minutes;
        }
        const bool books =
            resource && isLeaf(task) && !task->getIsMileStone() && task->getAssignment()->getPercentage() > 0;
        // Only full allocation has to book exactly the work. Comparing doubles for equality works
        // here because the work was itself drawn as whole minutes divided by 480.
        if (books && task->getAllocationType() == eAllocationType::Full) {
            EXPECT_EQ(bookings.getTotal() / 480.0, task->getWork());
        }
    }
}

// A milestone is held only by a strong link, and only to the day. Other tasks are held to the
// minute if the link is strong or they are dynamic. The end is the last minute worked, so after a
// leaf that ends in minute 479 the next may start at 480; a group or a task without work allows
// the same minute.
void expectLinkHolds(const CIDependency& link, const CITask& leaf)
{
    const CITask predecessor = link->getPredecessor();
    const unsigned start = leaf->getCalculatedStartTime();
    const unsigned end = predecessor->getCalculatedEndTime();
    if (leaf->getIsMileStone()) {
        EXPECT_TRUE(!link->getStrong() || start / MinutesPerDay >= end / MinutesPerDay);
    } else if (link->getStrong() || leaf->getScheduleType() == eScheduleType::Dynamic) {
        EXPECT_GE(start, isLeaf(predecessor) && predecessor->getWork() > 0 ? end + 1 : end);
    }
}

void expectBindingLinksHold(const RandomPlan& plan)
{
    // The check stores its findings on the tasks, and the loop reads them to skip cycles, in which
    // no order could satisfy every link.
    plan.check();
    for (const CITask& task : tasksBelow(plan.project)) {
        if (task->getCheckErrors().contains(static_cast<unsigned>(CheckErrorNumber::DependencyCycle))) continue;
        // A link on a group binds each leaf below it. tasksBelow starts with the task itself, so a
        // leaf's own links are covered by the same loop.
        for (const CIDependency& link : task->dependencies())
            for (const CITask& leaf : tasksBelow(task))
                if (isLeaf(leaf) && leaf->isWritable() && leaf->getType() != eTaskType::Reservation)
                    expectLinkHolds(link, leaf);
    }
}

TEST(RandomPlans, KeepEveryPromiseThroughEditsAndLocks)
{
    // Stops after the first seed with a failure. A failed ASSERT in a helper leaves only that
    // helper, so the remaining steps of the seed still run.
    for (unsigned seed = 0; seed < Seeds && !HasFailure(); ++seed) {
        RandomPlan plan{seed};
        plan.calculate();
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(testing::Message{} << "seed " << seed << ", step " << step);
            expectSoundBookings(plan);
            expectBindingLinksHold(plan);
            {
                // A plan that is already calculated must be a fixed point: neither a second
                // calculation nor deriving the values from the stored bookings may change anything
                // in the database.
                ChangeRecorder recorder{plan.db};
                plan.calculate();
                EXPECT_EQ(recorder.take(), L"") << "in a second calculation";
                plan.engine.updateCalculatedValues(plan.referenceDay);
                EXPECT_EQ(recorder.take(), L"") << "from the stored bookings";
            }
            // The locks come after the checks of step 3, so the edit that ends this step is the
            // first to meet them, and steps 4 and 5 check the result.
            if (step == 3) plan.lockSomeTasks();
            plan.editAndCalculate();
        }
    }
}

TEST(RandomPlans, OpenWithTheValuesWithWhichTheyWereSaved)
{
    const TempFolder folder;
    const std::wstring path = folder / L"plan.px";
    for (unsigned seed = 0; seed < Seeds / 4; ++seed) {
        RandomPlan plan{seed};
        plan.editAndCalculate();
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get(), path));

        const Plan reopened = Plan::open(path);
        // The reopened plan gets the reference day of the saved one, so that the day cannot be the
        // cause of a difference.
        ProjectCalculation{}.init(reopened.root, plan.referenceDay);
        EXPECT_EQ(calculatedValuesOf(reopened.root), calculatedValuesOf(plan.root)) << "seed " << seed;

        reopened.commit();
        reopened.db->enableUndo(true);
        EXPECT_FALSE(reopened.db->isModified());
    }
}

} // namespace
