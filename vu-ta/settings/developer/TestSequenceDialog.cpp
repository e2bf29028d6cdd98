/*
 * Runs two timing tests on the current task of the open database, each inside one ModelChangeGuard
 * and under a wait cursor. The first moves the start a day at a time, later and then back, and
 * reports the time used. The second keeps reordering the first two children of the task's parent
 * and repaints the main window after each pass, so that its cost includes the drawing.
 */
#include "vu-ta/settings/developer/TestSequenceDialog.h"

#include "basekit/PerformanceTimer.h"
#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Minutes.h"
#include "vu-ta/document/operations/Moving.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/settings/developer/DeveloperDialogIds.h"
#include "vu-ta/win/Input.h"

namespace {

constexpr int MovesEachWay = 100;
constexpr int Toggles = 1000;

// The minute is signed and 64 bits wide, so a step to before minute zero arrives as a negative
// number and can still be clamped. The lock ends with the call, which makes each move an update of
// its own.
void setStart(const CITask& task, std::int64_t minute)
{
    const DatabaseUpdateLock update{AfterUpdate::KeepObject};
    task->setStartTime(clampStartMinute(minute));
}

void swapFirstSiblings()
{
    // Taken anew in each pass, so that the update is over before toggleMoves refreshes the model
    // and the window.
    const DatabaseUpdateLock update{AfterUpdate::KeepPosition};
    const CITask task{getDatabaseManager()->getCurrentObject()};
    const CITask parent = task ? CITask{task->getParent()} : CITask{};
    // With fewer than two children there is no second one to move the first against; the passes
    // then only measure the refresh.
    if (!parent || parent->getTaskCount() < 2) return;
    CITask first = parent->getTask(0);
    moveItemTo(first, parent->getTask(1), false);
}

void toggleMoves()
{
    const win::WaitCursor wait;
    const ModelChangeGuard undoStep;
    const win::WindowRef frame = getMainWindow();
    // The number of passes is even, so that the swaps cancel out in pairs.
    for (int pass = 0; pass < Toggles; ++pass) {
        swapFirstSiblings();
        getDatabaseManager()->getDataModel().smartUpdate(eViewUpdate::None, eModelUpdate::Nodes);
        frame.invalidateWithChildren();
        frame.updateNow();
    }
}

} // namespace

CTestSequenceDialog::CTestSequenceDialog() : AppDialog({.templateId = IDD_TEST_SEQUENCE}) {}

std::wstring CTestSequenceDialog::describeMoveTime(double seconds)
{
    // Seconds times 100'000 are hundredths of a millisecond, shared out among the 200 moves of
    // both directions. For 1.5 seconds that is 150'000 / 200 = 750, shown as "1500 ms (= 7.50 /
    // move)".
    const auto hundredthsPerMove = static_cast<unsigned>(seconds * 100'000 / (2 * MovesEachWay));
    return formatText(L"Used time %d ms (= %u.%02u / move)", static_cast<int>(seconds * 1000), hundredthsPerMove / 100,
                      hundredthsPerMove % 100);
}

win::Result CTestSequenceDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_MOVE_TASK: onMoveTask(); break;
    case IDC_TOGGLE_MOVES: toggleMoves(); break;
    default: return win::Declined;
    }
    return win::Handled;
}

void CTestSequenceDialog::onMoveTask() const
{
    const CITask task{getDatabaseManager()->getCurrentObject()};
    if (!task) return;

    const win::WaitCursor wait;
    const ModelChangeGuard undoStep;
    const unsigned start = task->getStartTime();
    PerformanceTimer timer{true};
    // Each step starts from the time that the task has now, not from a computed one, because the
    // calculation may have shifted it.
    for (const std::int64_t direction : {1, -1}) {
        for (int move = 0; move < MovesEachWay; ++move)
            setStart(task, task->getStartTime() + direction * MinutesPerDay);
    }
    // The timer stops here, so that putting the start back is not part of the result.
    item(IDC_TEST_RESULT).setText(describeMoveTime(timer.stop()));
    // The calculation has its say in every move, so the way back need not end at the start.
    setStart(task, start);
}
