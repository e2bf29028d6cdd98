/*
 * Runs the commands for the project as a whole: calculating, moving unscheduled tasks, checking,
 * statistics and configuration. The handlers return early without a root and end an open in-place
 * edit before they start. Those that modify the project do so under a ModelChange, while findings
 * are gathered in a MessageCollector and written to the Check pane.
 */
#include "vu-ta/shell/commands/ProjectCommands.h"

#include "basekit/Calendar.h"
#include "basekit/DebugMessenger.h"
#include "planstore/model/Model.h"
#include "schedcore/ProjectCalculation.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/settings/DatabaseConfigDlg.h"
#include "vu-ta/shell/panes/OutputPanes.h"
#include "vu-ta/shell/project/IdleWork.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

namespace {

// `messages` may be null, as in checkProjectSilently, when nobody wants the list.
void checkProject(DatabaseManager& manager, MessageCollector* messages)
{
    BaseKit::DebugMessenger::getInstance().writeMessage(L"Check Project");
    ProjectCheck{messages}.check(manager.getProjectCalculation(), manager.getRoot(), manager.getReferenceDay());
}

} // namespace

void checkProjectSilently(DatabaseManager& manager)
{
    if (!manager.getRoot()) return;
    manager.runCalculation([&] {
        checkProject(manager, nullptr);
        constexpr bool Trial = true;
        // Required by the call but not read afterwards.
        ProjectCalculationResult result;
        manager.getProjectCalculation().calculateProject(result, manager.getReferenceDay(), manager.getRoot(), {}, 0,
                                                         Trial, true);
    });
}

void ProjectCommands::onCalculate()
{
    if (!m_manager.getRoot()) return;
    finishInplaceEdit();

    const win::WaitCursor wait;
    // Opened after the in-place edit has ended, so that the edit does not become part of the
    // calculation's change.
    const ModelChange change;
    calculateProjectTimed();
    // Tasks edited since the last calculation were exempted from the filter by TaskCommands. Now
    // the filter applies to them again, which is why the rows are flagged for an update.
    m_manager.getTaskFilter().clearExceptions();
    m_manager.addModelUpdateFlags(eModelUpdate::TaskRows);
}

void ProjectCommands::onMoveUnscheduledTasks()
{
    if (!m_manager.getRoot()) return;
    finishInplaceEdit();

    const ModelChange change;
    ProjectCalculation::moveUnscheduledTasks(m_manager.getRoot(), Calendar::today());
}

void ProjectCommands::onCheckProject()
{
    if (!m_manager.getRoot()) return;
    finishInplaceEdit();

    MessageCollector messages;
    m_manager.runCalculation([&] { checkProject(m_manager, &messages); });
    // Written once runCalculation has returned, when the list is complete.
    m_output.writeCheckOutput(messages, true);
    m_output.present(PaneId::Check);
}

void ProjectCommands::onShowStatistic()
{
    if (!m_manager.getRoot()) return;
    finishInplaceEdit();

    MessageCollector messages;
    ProjectCheck{&messages}.showStatistic(m_manager.getDatabase().get(), m_manager.getRoot());
    m_output.writeCheckOutput(messages, true);
    m_output.present(PaneId::Check);
}

bool ProjectCommands::onProjectConfiguration()
{
    const sptr<CIDB> database = m_manager.getDatabase();
    // The dialog edits the project root's start day, which a file may lack.
    const CIRoot root = m_manager.getRoot();
    if (!database || !root || !root->getProjectRoot()) return true;
    finishInplaceEdit();

    const win::FocusKeeper focus;
    const ModelChange change;
    const unsigned changesBefore = database->getModificationCount();
    const bool confirmed = CDatabaseConfigDlg{}.doModal() == IDOK;
    // Compares the counter instead of the button pressed, because the dialog may have changed the
    // project before it was cancelled. A count going from 12 to 13 gives the warning in either
    // case.
    if (database->getModificationCount() != changesBefore) m_host.showWarning(Warning::ChangeProjectStartDate);
    if (!confirmed) return true;

    applyDateRange();
    m_idle.requestCheck();
    return false;
}

void ProjectCommands::applyDateRange()
{
    const CIProjectSetting setting = m_manager.getProjectSetting();
    // Without settings, or when the view adapts to its content, the default DayRange is passed on
    // instead of the stored days.
    const DayRange range =
        setting && !setting->adaptViewToContent ? DayRange{setting->viewStartDay, setting->viewEndDay} : DayRange{};
    m_manager.getDataModel().setDateRange(range.first, range.last);
    m_manager.getDataModel().smartUpdate();
}
