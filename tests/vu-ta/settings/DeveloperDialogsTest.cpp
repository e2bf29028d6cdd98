/*
 * Runs two developer dialogs, one that lists the details of a task and switches its trace, and one
 * that times repeated moves of the selected task. The scripts work inside doModal(), so what they
 * find is checked on the spot or handed out through a captured variable.
 */
#include "basekit/Calendar.h"
#include "schedcore/ProjectCalculation.h"
#include "tests/vu-ta/dialogs/DialogFixture.h"
#include "vu-ta/settings/developer/DeveloperDialogIds.h"
#include "vu-ta/settings/developer/TaskDebugDetailsDialog.h"
#include "vu-ta/settings/developer/TestSequenceDialog.h"

namespace {

class DeveloperDialogs : public DialogFixture {
protected:
    /// Runs one of the timing tests and gives its result line.
    std::wstring runTest(int button)
    {
        // Stays empty if the dialog ran no test, as when a resource is selected.
        std::wstring result;
        const test::DialogAnswer user([&](win::WindowRef dialog) {
            dialog.sendCommand(button);
            result = dialog.item(IDC_TEST_RESULT).text();
            if (!result.empty()) test::screenshot(dialog, L"test-sequence");
        });
        CTestSequenceDialog{}.doModal(frame.window);
        return result;
    }
};

TEST_F(DeveloperDialogs, DetailsListTheTaskAndCancelStillSwitchesItsTrace)
{
    const CITask design = task(L"Design", 2, resource(L"Ann", calendar()));
    open();
    // Space turns the trace on in the first round and off in the second, so the global set is left
    // without this task.
    for (const bool traced : {true, false}) {
        const test::DialogAnswer user([&](win::WindowRef dialog) {
            // The cast to a reference throws if the window is no grid.
            auto& grid = dynamic_cast<CGridControl&>(*win::Window::fromHandle(dialog.item(IDC_DETAILS_GRID)));
            EXPECT_EQ(grid.cellAt({5, 1})->text, L"07.01.2030 (18269): + 0");
            EXPECT_EQ(grid.cellAt({9, 1})->text, L"2.000000 ");
            screenshots(dialog, L"task-details");
            // Space on the check box, not a click: after the screenshots have moved the dialog and put it back, Wine
            // can go on giving the pointer over the box to the window below, for seconds.
            dialog.send(WM_NEXTDLGCTL, win::toWParam(dialog.item(IDC_DEBUG_ALLOCATION).hwnd()), TRUE);
            test::pressKey(VK_SPACE);
            test::pressKey(VK_ESCAPE);
        });
        EXPECT_EQ(CTaskDebugDetailsDialog{design}.doModal(frame.window), IDCANCEL);
        EXPECT_EQ(g_debugTasks.contains(design->getUID()), traced);
    }
}

TEST_F(DeveloperDialogs, TimingTestsNeedATaskAndLeaveItWhereItWas)
{
    const CIResource ann = resource(L"Ann", calendar());
    const CITask group = task(L"Group");
    const CITask first = subtask(group, L"First", 1, ann);
    first->setScheduleType(eScheduleType::FixedStart);
    subtask(group, L"Second", 1);
    open();

    select(ann);
    EXPECT_EQ(runTest(IDC_MOVE_TASK), L"");
    EXPECT_FALSE(db->isModified());

    select(first);
    const unsigned start = first->getStartTime();
    EXPECT_TRUE(runTest(IDC_MOVE_TASK).starts_with(L"Used time "));
    EXPECT_EQ(first->getStartTime(), start);

    const unsigned changes = db->getModificationCount();
    runTest(IDC_TOGGLE_MOVES);
    // The moves cancel out in the order of the tasks, so only the modification count tells that
    // there were any.
    EXPECT_NE(db->getModificationCount(), changes);
    EXPECT_EQ(test::namesOf(group->tasks()), L"First Second");

    // Milliseconds are cut, not rounded, and the time per move is based on 200 moves: 1234.567 /
    // 200 = 6.17 and 500 / 200 = 2.50.
    EXPECT_EQ(CTestSequenceDialog::describeMoveTime(1.234567), L"Used time 1234 ms (= 6.17 / move)");
    EXPECT_EQ(CTestSequenceDialog::describeMoveTime(0.5), L"Used time 500 ms (= 2.50 / move)");
}

} // namespace
