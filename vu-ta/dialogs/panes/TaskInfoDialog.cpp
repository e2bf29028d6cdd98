/*
 * Shows the properties of the model's current object as grid rows and passes each edited cell on
 * to the code that changes the object. refresh remembers in m_shown which object the rows belong
 * to, and onCellChanged edits that one, not whatever is current by then. The cells for calendars
 * and sprint resources open a dialog; the others go to writeDetailsCell.
 */
#include "vu-ta/dialogs/panes/TaskInfoDialog.h"

#include "planstore/model/Model.h"
#include "vu-ta/dialogs/calendar/CalendarTargetSelectDialog.h"
#include "vu-ta/dialogs/panes/DetailsCells.h"
#include "vu-ta/dialogs/panes/PaneDialogIds.h"
#include "vu-ta/dialogs/panes/ResourceFilterDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Sprints.h"
#include "vu-ta/document/viewmodel/DataModel.h"

namespace {

void offerToCreateCalendars(DocumentHost& frame)
{
    const int answer = frame.showMessage(
        L"No calendars are defined in the project database.\r\nCalendar references from resources require previous "
        L"calendar definitions.Calendars can be created selecting \"Edit calendars\" from the \"Project\" menu.\n\n"
        L"Say \"Yes\" to edit the project calendars now or \"No\" for doing that later.",
        L"No calendars found in project database!", MB_YESNO | MB_ICONWARNING);
    if (answer == IDYES) frame.postCommand(Command::EditCalendars);
}

void editCalendarReferences(const CIResource& resource)
{
    // The offer to create calendars also appears when the parent is not a resource root. Without a
    // main frame nothing happens.
    if (const CIResourceRoot resources{resource->getParent()}; resources && !resources->calendars().empty()) {
        // Lives until the modal dialog has returned, so that the edits made in it fall within this
        // one change.
        const ModelChange change{AfterUpdate::KeepObject};
        CCalendarTargetSelectDialog{resource}.doModal();
    } else if (DocumentHost* const frame = getMainFrame()) {
        offerToCreateCalendars(*frame);
    }
}

void chooseSprintResources(const CITask& sprint, win::Point position)
{
    CResourceFilterDialog dialog{sprint, position};
    if (dialog.doModal() == IDOK) createSprintReserveTask(sprint, dialog.selection());
}

} // namespace

CTaskInfoDialog::CTaskInfoDialog() : GridPane(IDD_TASK_INFO, IDC_DETAILS_GRID) {}

void CTaskInfoDialog::refresh()
{
    if (m_shown != model().getCurrentObject()) {
        // What an open editor holds was not meant for the next object, so it goes to none.
        m_shown = {};
        grid().closeEditors();
        m_shown = model().getCurrentObject();
    }
    grid().setRows(buildDetailsRows(m_shown));
}

void CTaskInfoDialog::onCellChanged(const GridCell& cell)
{
    // A copy of the handle, so that the edit keeps its object even if a refresh replaces m_shown
    // meanwhile.
    const CIObject object = m_shown;
    // Also drops an edit that arrives while refresh closes the editors, as m_shown is empty then.
    if (!object) return;
    switch (DetailsCell{cell.id}) {
    case DetailsCell::Calendars: return editCalendarReferences(CIResource{object});
    case DetailsCell::SprintResources: return chooseSprintResources(CITask{object}, cornerOf(cell));
    default: return writeDetailsCell(object, cell);
    }
}
