// The calendar settings: the one place where the project's calendars and free day sets are edited.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/TabbedDialog.h"
#include "vu-ta/dialogs/calendar/CalendarCommonEditDialog.h"
#include "vu-ta/dialogs/calendar/CalendarFreeDaysDialog.h"

/// Writes every edit into the model at once, also when it is cancelled. `editCalendars` takes them back.
class CCalendarEditDialog final : public TabbedDialog {
public:
    /// Needs an open project.
    explicit CCalendarEditDialog(const CIResourceRoot& resources);

    bool hasChangedProject() const;
    CCalendarCommonEditDialog& calendarsPage() { return m_calendarsPage; }
    CCalendarFreeDaysDialog& freeDaysPage() { return m_freeDaysPage; }

private:
    void onInit() override;
    void onCancel() override;

    const bool m_readOnly;
    const unsigned m_modificationCount;
    CCalendarCommonEditDialog m_calendarsPage;
    CCalendarFreeDaysDialog m_freeDaysPage;
};

/// Runs the dialog for the open project, if any. Confirmed, its changes are one undo step; cancelled, they are gone.
void editCalendars();
