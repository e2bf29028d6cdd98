#include "vu-ta/dialogs/calendar/CalendarEditDialog.h"

#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/CalendarQuestions.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_CALENDAR_TABS, Grow}, {IDC_CALENDAR_PAGE_AREA, Grow}, {IDC_CALENDAR_HELP, MoveDown},
    {IDOK, MoveWithCorner},    {IDCANCEL, MoveWithCorner},
};

unsigned modificationCount()
{
    return getDatabaseManager()->getDatabase()->getModificationCount();
}

} // namespace

CCalendarEditDialog::CCalendarEditDialog(const CIResourceRoot& resources)
    : TabbedDialog({.templateId = IDD_CALENDAR_SETTINGS, .positionName = L"CalendarEdit", .anchors = Anchors},
                   IDC_CALENDAR_TABS, IDC_CALENDAR_PAGE_AREA),
      m_readOnly(!resources || !resources->isWritable()),
      m_modificationCount(modificationCount()),
      m_calendarsPage(resources),
      m_freeDaysPage(resources)
{}

bool CCalendarEditDialog::hasChangedProject() const
{
    return modificationCount() != m_modificationCount;
}

void CCalendarEditDialog::onInit()
{
    if (m_readOnly) setText(L"Calendar settings (read only)");
    createPages({{L"Calendars", m_calendarsPage}, {L"Free days setup", m_freeDaysPage}});
}

void CCalendarEditDialog::onCancel()
{
    if (!hasChangedProject() || confirmDiscardingChanges(hwnd())) endDialog(IDCANCEL);
}

void editCalendars()
{
    DatabaseManager& manager = *getDatabaseManager();
    const sptr<CIDB> database = manager.getDatabase();
    if (!database) return;

    // An edit that is still open elsewhere ends as it loses the focus. It is a step of its own, which neither counts
    // as a change of the calendars nor goes when they are discarded.
    if (DocumentHost* frame = getMainFrame()) ::SetFocus(frame->getMainWindow());

    unsigned stepsBefore = 0;
    {
        const ModelChange change;
        stepsBefore = database->getUndoCount();
        CCalendarEditDialog dialog(manager.getRoot()->getResourceRoot());
        const bool confirmed = dialog.doModal() == IDOK;
        if (!dialog.hasChangedProject()) return;
        if (confirmed) {
            if (DocumentHost* frame = getMainFrame()) frame->showWarning(Warning::ChangesInCalendars);
            return;
        }
    }
    // Edits that cancel each other out make no step, and the one before it is the user's.
    if (database->getUndoCount() > stepsBefore && manager.undo()) database->clearRedo();
}
