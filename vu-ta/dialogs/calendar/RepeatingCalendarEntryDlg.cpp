/*
 * Asks for a first and a last day, a name and whether weekends are skipped, and expands them into
 * the dialog's result. `readControls` gathers the controls into a `RepeatingDays`, whose `kind()`
 * decides whether the dates form a pattern and whose `expand()` makes the result. The last
 * confirmed input is kept beyond the dialog and fills the controls the next time it opens.
 */
#include "vu-ta/dialogs/calendar/RepeatingCalendarEntryDlg.h"

#include "basekit/Calendar.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Controls.h"

#include <tuple>

namespace {

// Lives as long as the program and is shared by all instances of the dialog; it changes only after
// an accepted OK.
RepeatingDays lastConfirmed;

/// Null for dates that are in order.
const wchar_t* complaintAbout(RepeatingDays::Kind kind)
{
    switch (kind) {
    case RepeatingDays::Kind::EndsBeforeStart:
        return L"Invalid date configuration!\nThe start date must be equal or earlier than the end date!";
    // For example 1 May 2024 with 3 June 2025: neither the year nor the day and month agree.
    case RepeatingDays::Kind::NoPattern:
        return L"Invalid date configuration!\nAdd either identical years for both entries (for continuous free days in "
               L"one year) or identical day and month but different years for both entries (for yearly repeating free "
               L"days)!";
    default: return nullptr;
    }
}

} // namespace

RepeatingCalendarEntryDlg::RepeatingCalendarEntryDlg() : AppDialog({.templateId = IDD_REPEATING_ENTRY}) {}

void RepeatingCalendarEntryDlg::onInit()
{
    for (const int id : {IDC_FIRST_DATE, IDC_LAST_DATE}) {
        const auto picker = item<win::DatePicker>(id);
        picker.send(DTM_SETRANGE, GDTR_MIN, win::toLParam(Calendar::m_minMaxTime));
        picker.setFormat(Calendar::getFullDateTimePickerFormatString());
    }
    // A picker that is drawn as the platform does still works.
    std::ignore = m_firstPicker.subclass(item(IDC_FIRST_DATE));
    std::ignore = m_lastPicker.subclass(item(IDC_LAST_DATE));
    showDay(IDC_FIRST_DATE, lastConfirmed.firstDay);
    showDay(IDC_LAST_DATE, lastConfirmed.lastDay);
    item<win::Button>(IDC_SKIP_WEEKENDS).setChecked(lastConfirmed.skipWeekends);
    item(IDC_ENTRY_NAME).setText(lastConfirmed.name);
}

win::Result RepeatingCalendarEntryDlg::onNotify(NMHDR& header)
{
    if (header.code != DTN_DATETIMECHANGE) return win::Declined;
    // Until the user changes the last date, it follows the first through `alignLastDay`. After
    // that it keeps the user's choice, even when the first date changes again.
    if (header.idFrom == IDC_LAST_DATE) m_lastDateTouched = true;
    if (!m_lastDateTouched) {
        RepeatingDays days = readControls();
        days.alignLastDay();
        showDay(IDC_LAST_DATE, days.lastDay);
    }
    return win::Handled;
}

void RepeatingCalendarEntryDlg::onOk()
{
    const RepeatingDays days = readControls();
    // With a complaint the dialog stays open, and neither the result nor the remembered input
    // changes.
    if (const wchar_t* complaint = complaintAbout(days.kind())) {
        win::messageBox(hwnd(), complaint, L"Invalid date configuration!", MB_ICONWARNING);
        return;
    }
    m_result = days.expand();
    lastConfirmed = days;
    endDialog(IDOK);
}

RepeatingDays RepeatingCalendarEntryDlg::readControls() const
{
    return {.firstDay = dayIn(IDC_FIRST_DATE),
            .lastDay = dayIn(IDC_LAST_DATE),
            .skipWeekends = item<win::Button>(IDC_SKIP_WEEKENDS).isChecked(),
            .name = item(IDC_ENTRY_NAME).text()};
}

unsigned RepeatingCalendarEntryDlg::dayIn(int picker) const
{
    return Calendar::getDay(item<win::DatePicker>(picker).date().value_or(SYSTEMTIME{}));
}

void RepeatingCalendarEntryDlg::showDay(int picker, unsigned day) const
{
    item<win::DatePicker>(picker).setDate(Calendar::getSystemTime(day));
}
