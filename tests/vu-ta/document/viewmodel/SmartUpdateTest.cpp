/*
 * Checks what DataModel::smartUpdate() tells its views, in what order, and which rows and objects
 * it names. Changes are collected until an update runs, then passed to the registered views, and
 * windows go through further message rounds. The tests cover updates that are locked, nested or
 * started by a view, the loads kept for each resource, and the scope of resources and tasks found
 * for a set of changed ids. The last one closes and reopens the project under a living view.
 */
#include "tests/vu-ta/document/viewmodel/ViewModelFixture.h"
#include "vu-ta/document/viewmodel/ChangeScope.h"

#include <optional>

namespace {

class SmartUpdateTest : public test::SmallPlanFixture {
protected:
    // Adds up the minutes over all load arrays of the resource; a working day counts 480.
    std::int64_t ownMinutes(const CIResource& owner) const
    {
        std::int64_t minutes = 0;
        for (const DayNodeArray& load : model.getLoads().getOwnLoads(owner->getUID()))
            minutes += load.getTotal();
        return minutes;
    }
};

TEST_F(SmartUpdateTest, AWindowGoesThroughTheRoundsAndKeepsWhatItHadYetToPaint)
{
    open();
    test::TestWindow window;
    std::wstring log;
    LRESULT testAnswer = 1;
    // Messages are logged and then declined, so the window's default handling still carries them
    // out. Only the test message gets an answer of its own.
    window.handler = [&](const win::Message& message) -> win::Result {
        if (message.id == WM_SETREDRAW) log += message.wParam ? L"on " : L"off ";
        if (message.id == SmartUpdatePrepareMessage) log += L"prepare ";
        if (message.id == SmartUpdateMessage) log += L"update ";
        if (message.id == SmartUpdateTestMessage) return testAnswer;
        return win::Declined;
    };
    test::RecordingView view(model, window);
    const auto update = [&] {
        log.clear();
        // Set again for every update, since the view runs it for one call only.
        view.once = [&] { log += L"changed "; };
        model.smartUpdate(eViewUpdate::RowsChanged);
        return log;
    };
    const auto unpainted = [&] {
        win::Rect area;
        ::GetUpdateRect(window, &area, FALSE);
        return area;
    };

    // First clears the whole update region, then leaves one known rectangle, so that the check
    // below sees exactly what the update did to it.
    const win::Rect dirty(1, 2, 30, 40);
    ::ValidateRect(window, nullptr);
    ::InvalidateRect(window, &dirty, FALSE);
    // The views hear of the change while drawing is off, the window prepares itself, and only then
    // is drawing switched on and the update sent.
    EXPECT_EQ(update(), L"off changed prepare on update ");
    EXPECT_EQ(unpainted(), dirty);

    // An answer of 0 skips the prepare and update messages, and the whole client area is left to
    // be painted.
    testAnswer = 0;
    EXPECT_EQ(update(), L"off changed on ");
    EXPECT_EQ(unpainted(), window.clientRect());

    ::ShowWindow(window, SW_HIDE);
    // A hidden window gets no messages at all, but its view is still told.
    EXPECT_EQ(update(), L"changed ");
    // The handler refers to log and testAnswer, which are declared after the window and so
    // destroyed before it. Messages sent while the window goes down must not reach them.
    window.handler = nullptr;
}

TEST_F(SmartUpdateTest, NothingIsToldWithoutAChangeOrWhileLocked)
{
    open();
    const test::RecordingView view(model);
    model.smartUpdate();
    {
        // Releasing the lock does not send an update by itself. The rename and the opened row wait
        // for the next smartUpdate(), which reports both in one call.
        const SmartUpdateLock lock(model);
        loose->setName(L"Tight");
        model.expandItem(phase);
    }
    EXPECT_EQ(view.calls, 0);
    model.smartUpdate();
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(view.taskRows, L"Tight");
    EXPECT_EQ(tasks.size(), 5);
}

TEST_F(SmartUpdateTest, AViewMayRemoveAnotherAndAskForMoreWhileItIsTold)
{
    open();
    test::RecordingView first(model);
    // Held in an optional so that it can be destroyed in the middle of a round.
    std::optional<test::RecordingView> second(model);
    test::RecordingView third(model);
    // Runs while the views are being told: it removes the next view in line and asks for another
    // update. The third view must still hear of Phase alone first, and of Loose in a second round.
    first.once = [&] {
        second.reset();
        model.noteChangedObject(loose->getUID());
        model.smartUpdate(eViewUpdate::None, eModelUpdate::Nodes);
    };
    third.once = [&] { EXPECT_EQ(third.objects, IdSet{phase->getUID()}); };
    model.noteChangedObject(phase->getUID());
    model.smartUpdate();

    EXPECT_EQ(third.calls, 2);
    EXPECT_EQ(third.objects, IdSet{loose->getUID()});
    EXPECT_TRUE(hasAny(third.changes, eViewUpdate::TaskRowsChanged));

    // The inner selection of row 2 arrives while row 1 is still being reported, so row 1, Loose,
    // stays current.
    first.once = [&] { tasks.setCurrentRow(2); };
    tasks.setCurrentRow(1);
    EXPECT_EQ(model.getCurrentObject(), loose) << "a selection in answer to a selection is dropped";
}

TEST_F(SmartUpdateTest, AChangeAlsoMarksTheRowsThatShowItIndirectly)
{
    openExpanded();
    const test::RecordingView view(model);
    // The colour belongs to Bob, but the row of his task shows it too.
    bob->setTaskColor(RGB(1, 2, 3));
    EXPECT_EQ(view.taskRows + L"/" + view.resourceRows, L"Test/Bob Test");

    trial->getAssignment()->setOvertimeAllocation(true);
    EXPECT_EQ(view.taskRows + L"/" + view.resourceRows, L"Test/Bob Test");

    // The free day is 100 days after the plan starts, yet both resources are marked.
    week->setFreeDays(freeDays(L"Far off", {test::PlanStartDay + 100}));
    EXPECT_EQ(view.resourceRows, L"Ann Bob");
}

TEST_F(SmartUpdateTest, LoadsFollowTheCalculationAndUndo)
{
    // A task without assignment adds nothing: the 2 * 480 minutes below are the two days of
    // Holiday.
    subtask(ann, L"Without assignment");
    open();
    EXPECT_EQ(ownMinutes(ann), 2 * 480);
    select(phase);
    const auto current = [&] { return model.getLoads().getCurrentTaskLoads(ann->getUID()); };
    // Stops the test here if an entry is missing, because the second one is read by index below.
    ASSERT_EQ(current().size(), 2U);
    {
        const ModelChange change;
        holiday->setWork(3);
        code->setWork(1);
    }
    EXPECT_EQ(ownMinutes(ann), 3 * 480);
    EXPECT_EQ(current()[1].getTotal(), 480);

    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(ownMinutes(ann), 2 * 480);

    holiday->getAssignment()->setAllocations({0xFF, 0xFF, 0xFF});
    EXPECT_EQ(ownMinutes(ann), 0);
}

// What a change reaches besides its own objects, for a few and for thousands of them, where the owners of tasks are
// told apart by the ids of their parents.
TEST_F(SmartUpdateTest, AChangeReachesTheResourcesAndTasksBehindItsObjects)
{
    // Bob can only be reached as the parent of this task, as it has no assignment that names him.
    const CITask owned = subtask(bob, L"Owned, without assignment", 1);
    // Enough that their assignments alone are a large change, which takes a path of its own.
    std::vector<CITask> steps;
    for (int index = 0; index < 5'000; ++index)
        steps.push_back(subtask(build, L"Step", 0.5, ann));
    // The resources reached, and whether the assigned tasks are the first `count` steps.
    const auto scopeOf = [&](const std::vector<CIObject>& objects, std::size_t count) {
        IdSet ids;
        for (const CIObject& object : objects)
            ids.insert(object->getUIDRef());
        ChangeScope scope = findChangeScope(*db, ids);
        std::wstring names;
        for (const CIResource& resource : {ann, bob})
            if (scope.bookedResources.contains(resource)) names += resource->getName();
        std::vector<DBUID> expected;
        for (std::size_t index = 0; index < count; ++index)
            expected.push_back(steps[index]->getUID());
        // The order of the ids found is not part of the result, so both lists are sorted. An id
        // listed twice would still fail the comparison.
        std::ranges::sort(expected);
        std::ranges::sort(scope.assignedTasks);
        return names + (scope.assignedTasks == expected ? L"" : L", other tasks");
    };
    for (const std::size_t count : {std::size_t{1}, steps.size()}) {
        std::vector<CIObject> objects{owned};
        for (std::size_t index = 0; index < count; ++index)
            objects.push_back(steps[index]->getAssignment());
        EXPECT_EQ(scopeOf(objects, count), L"AnnBob") << count << " assignments";
        // Adds the tasks to assignments that are already in the set; the result must stay the
        // same.
        for (std::size_t index = 0; index < count; ++index)
            objects.push_back(steps[index]);
        EXPECT_EQ(scopeOf(objects, count), L"AnnBob") << count << " tasks";
    }
    // Changed tasks without their assignments reach neither a resource nor an assigned task.
    EXPECT_EQ(scopeOf({steps[0], code}, 0), L"");
}

TEST_F(SmartUpdateTest, ClosingTellsTheViewsAndLetsGoOfEveryObject)
{
    openExpanded();
    select(code);
    filter.setRootTask(build);
    const test::RecordingView view(model);
    manager.closeProject();
    EXPECT_TRUE(hasAny(view.changes, eViewUpdate::ViewReset));
    // Neither size can be negative, so a sum of 0 means that both sides are empty.
    EXPECT_EQ(tasks.size() + people.size(), 0);
    EXPECT_FALSE(model.getCurrentObject() || filter.getRootTask());

    manager.attachDatabase(db, true);
    EXPECT_FALSE(hasAny(view.changes, eViewUpdate::ViewReset));
    // All seven rows are back: the filter's root task is gone, and the rows are still expanded.
    EXPECT_EQ(tasks.size(), 7);
}

} // namespace
