/*
 * Runs a dialog page with a list of free day sets and a list of the days in the selected one. The
 * chosen set is kept as the parent value of `m_days`: `onSetSelected` puts it there, and the
 * commands read it through `currentSet`. Commands change the model first and then the rows, either
 * one by one or through `fillDays`, which rebuilds them. Each rebuild ends in `sortDays`, which
 * also brings the buttons up to date.
 */
#include "vu-ta/dialogs/calendar/CalendarFreeDaysDialog.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/CalendarQuestions.h"
#include "vu-ta/dialogs/calendar/FreeDays.h"
#include "vu-ta/dialogs/calendar/ICalendarFiles.h"
#include "vu-ta/dialogs/calendar/RepeatingCalendarEntryDlg.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

namespace {

using enum win::AnchorKind;
using win::DialogArea;
// Each control is tied to the dialog area or to controls placed further up the table. The day list
// ends above `IDC_CALENDAR_NEW`, a button of the other group, which makes both lists end at the
// same height.
constexpr win::Anchor Anchors[] = {
    {IDC_SET_GROUP, LeftToLeft, DialogArea, 5},
    {IDC_SET_GROUP, TopToTop, DialogArea, 10},
    {IDC_SET_GROUP, RightAtPerMille, DialogArea, 370},
    {IDC_SET_GROUP, BottomToBottom, DialogArea, -5},
    {IDC_CALENDAR_NEW, MoveLeftToLeft, IDC_SET_GROUP, 10},
    {IDC_CALENDAR_NEW, MoveBottomToBottom, IDC_SET_GROUP, -10},
    {IDC_SET_COPY, MoveLeftToRight, IDC_CALENDAR_NEW, 10},
    {IDC_SET_COPY, MoveBottomToBottom, IDC_SET_GROUP, -10},
    {IDC_CALENDAR_DELETE, MoveLeftToRight, IDC_SET_COPY, 10},
    {IDC_CALENDAR_DELETE, MoveBottomToBottom, IDC_SET_GROUP, -10},
    {IDC_SET_LIST, LeftToLeft, IDC_SET_GROUP, 10},
    {IDC_SET_LIST, TopToTop, IDC_SET_GROUP, 25},
    {IDC_SET_LIST, RightToRight, IDC_SET_GROUP, -10},
    {IDC_SET_LIST, BottomToTop, IDC_CALENDAR_NEW, -5},

    {IDC_DAY_GROUP, LeftToRight, IDC_SET_GROUP, 10},
    {IDC_DAY_GROUP, TopToTop, DialogArea, 10},
    {IDC_DAY_GROUP, RightToRight, DialogArea, -5},
    {IDC_DAY_GROUP, BottomToBottom, DialogArea, -5},
    {IDC_DAY_NEW, MoveLeftToLeft, IDC_DAY_GROUP, 10},
    {IDC_DAY_NEW, MoveBottomToBottom, IDC_DAY_GROUP, -10},
    {IDC_DAY_DELETE, MoveLeftToRight, IDC_DAY_NEW, 10},
    {IDC_DAY_DELETE, MoveBottomToBottom, IDC_DAY_GROUP, -10},
    {IDC_ICAL_IMPORT, MoveRightToRight, IDC_DAY_GROUP, -10},
    {IDC_ICAL_IMPORT, MoveBottomToBottom, IDC_DAY_GROUP, -10},
    {IDC_ICAL_EXPORT, MoveRightToLeft, IDC_ICAL_IMPORT, -10},
    {IDC_ICAL_EXPORT, MoveTopToTop, IDC_ICAL_IMPORT},
    {IDC_DAY_LIST, LeftToLeft, IDC_DAY_GROUP, 10},
    {IDC_DAY_LIST, TopToTop, IDC_DAY_GROUP, 25},
    {IDC_DAY_LIST, RightToRight, IDC_DAY_GROUP, -10},
    {IDC_DAY_LIST, BottomToTop, IDC_CALENDAR_NEW, -5},
};

// Used for both storing and restoring, so a changed key would lose the column layout that users
// have stored.
constexpr wchar_t ColumnsKey[] = L"FreeDaySet.FeeDayList";
constexpr int NameWidth = 250;
constexpr int DateWidth = 100;
constexpr int WeekdayWidth = 50;
// The order for a newly selected set and after adding days. An import or a deletion keeps the
// order that the list has.
constexpr SortOrder ByDate{CCalendarFreeDaysDialog::DateColumn, SortState::Ascending};

const wchar_t* weekdayText(unsigned day)
{
    return Calendar::getMidDayString(Calendar::getDayOfWeek(day));
}

// The cells come in the order of `CCalendarFreeDaysDialog::Column`. The weekday follows from the
// date, so `onDayEdited` rewrites it after a change of date.
std::vector<ListCell> cellsOf(const CICalendarEntry& entry, bool readOnly)
{
    const ListCellFlag access = readOnly ? ListCellFlag::ReadOnly : ListCellFlag::None;
    return {{.text = entry->getName(), .type = ListCellType::CellText, .flags = access},
            {.type = ListCellType::CellDate,
             .flags = access | ListCellFlag::DateOnly,
             .date = Calendar::getSystemTime(entry->getDate())},
            {.text = weekdayText(entry->getDate())}};
}

} // namespace

CCalendarFreeDaysDialog::CCalendarFreeDaysDialog(const CIResourceRoot& resources)
    : AppDialog({.templateId = IDD_FREE_DAYS_PAGE,
                 .helpPage = helpPageOf(L"HID_Main_Tutorial_SetupCalendars_"),
                 .anchors = Anchors}),
      m_allSets(resources ? resources->freeDaySets() : ChildList<CIIFreeDaySet>()),
      m_readOnly(!resources || !resources->isWritable())
{}

// The icon menu sees each message first, and what it answers does not reach `AppDialog`.
win::Result CCalendarFreeDaysDialog::onMessage(const win::Message& message)
{
    if (const win::Result result = m_menuIcons.onMessage(message)) return result;
    return AppDialog::onMessage(message);
}

void CCalendarFreeDaysDialog::onInit()
{
    if (!m_days.subclassWindow(item(IDC_DAY_LIST)) || !m_sets.attach(item(IDC_SET_LIST), m_allSets, m_readOnly))
        return endDialog(IDCANCEL);
    m_days.setColumnGrowth(win::dialogGrowth(*this));
    const int name = m_days.scaleColumnWidth(NameWidth), date = m_days.scaleColumnWidth(DateWidth),
              weekday = m_days.scaleColumnWidth(WeekdayWidth);
    m_days.addColumn(L"Name", name);
    m_days.addColumn(L"Date", date);
    m_days.addColumn(L"Day", weekday);
    m_days.restoreColumns(ColumnsKey, {name, date, weekday});
    m_days.setCellFocus(true);
    for (const win::Id button : {IDC_ICAL_EXPORT, IDC_ICAL_IMPORT})
        fitButtonToText(item(button));
    // Comes last, because the selection can lead to `onSetSelected`, which fills the day list and
    // needs its columns.
    m_sets.refillAndSelect(0);
}

// Does not depend on how the dialog ended, so the column layout is kept after Cancel too.
void CCalendarFreeDaysDialog::onDestroy()
{
    m_days.storeColumns(ColumnsKey);
}

win::Result CCalendarFreeDaysDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_CALENDAR_NEW: onNewSet(); break;
    case IDC_SET_COPY: onCopySet(); break;
    case IDC_CALENDAR_DELETE: onDeleteSet(); break;
    case IDC_DAY_NEW: onNewDays(); break;
    case IDC_DAY_DELETE: onDeleteDays(); break;
    case IDC_ICAL_IMPORT: onImport(); break;
    case IDC_ICAL_EXPORT:
        if (currentSet()) exportFreeDaySet(hwnd(), currentSet());
        break;
    default: return win::Declined;
    }
    return win::Handled;
}

// The sender is checked before the header is converted, since the day list sends a `ListNotify`
// and the set list a `GridNotify`.
win::Result CCalendarFreeDaysDialog::onNotify(NMHDR& header)
{
    if (header.idFrom == IDC_DAY_LIST) return onDayListNotify(ListNotify::of(header));
    if (header.idFrom != IDC_SET_LIST) return win::Declined;
    switch (header.code) {
    case NotifySelectionChanged: onSetSelected(); return win::Handled;
    case NotifyEditorCommit: m_sets.storeName(*GridNotify::of(header).cell); return win::Handled;
    default: return win::Declined;
    }
}

win::Result CCalendarFreeDaysDialog::onDayListNotify(ListNotify& notify)
{
    switch (notify.hdr.code) {
    case NotifySelectionChanged: updateButtons(); break;
    case NotifyValueChanged: onDayEdited(notify.row, notify.column); break;
    case NotifyInsertRequest:
    case NotifyDeleteRequest:
        notify.hdr.code == NotifyInsertRequest ? onNewDays() : onDeleteDays();
        // The handler has already changed the set and the rows, or decided not to, so the list
        // must not insert or delete on its own.
        notify.veto = true;
        break;
    default: return win::Declined;
    }
    return win::Handled;
}

void CCalendarFreeDaysDialog::onSetSelected()
{
    // Must come first, as `fillDays` takes its set from here.
    m_days.setParentValue(m_sets.currentItem());
    fillDays(ByDate);
}

void CCalendarFreeDaysDialog::onNewSet()
{
    focusItem(IDC_SET_LIST);
    const CIFreeDaySet set = m_allSets.create();
    if (!set) return;
    // Named before the refill, so that the list shows the name and the user can overwrite it in
    // place.
    set->setName(L"<new freeDaySet>");
    m_sets.refillAndSelect(set);
    m_sets.editCurrentName();
}

void CCalendarFreeDaysDialog::onCopySet()
{
    if (!currentSet()) return;
    focusItem(IDC_SET_LIST);
    const CIFreeDaySet copy = m_allSets.addCopy(currentSet());
    if (!copy) return;
    // The name comes from the original, so this has to precede the refill, whose selection can
    // make the copy the current set. `Easter` gives `copy of Easter`.
    copy->setName(L"copy of " + currentSet()->getName());
    m_sets.refillAndSelect(copy);
}

void CCalendarFreeDaysDialog::onDeleteSet()
{
    if (!canEditDays()) return;
    focusItem(IDC_SET_LIST);
    // The calendars that use the set no longer name it once it is gone.
    const auto calendars = std::ranges::distance(referrersOf<CIICalendar>(currentSet()));
    const std::wstring question =
        formatText(L"The holiday set \"%s\" is used by %u calendars!\nPress OK to confirm removal of this set!",
                   currentSet()->getName(), static_cast<unsigned>(calendars));
    if (calendars != 0 && !confirmRemoval(hwnd(), question, L"Delete holiday set")) return;

    m_allSets.remove(currentSet());
    // The row number is read before the refill, so the selection stays at the same place in the
    // list.
    m_sets.refillAndSelect(m_sets.currentCell().row);
}

void CCalendarFreeDaysDialog::onDayEdited(int row, int column)
{
    const CICalendarEntry entry = m_days.getRowValue(row);
    if (!entry) return;
    if (column == NameColumn) return entry->setName(m_days.getItemText(row, column));
    const std::optional<SYSTEMTIME> date = m_days.getItemDate(row, DateColumn);
    // Without a date in the cell the entry keeps its old one.
    if (!date) return;
    entry->setDate(Calendar::getDay(*date));
    // Taken from the entry, so it matches the date that was stored. Nothing is sorted here, and
    // the row stays in place even if the new date belongs elsewhere.
    m_days.setItemText(row, WeekdayColumn, weekdayText(entry->getDate()));
    m_days.invalidateCell(row);
}

void CCalendarFreeDaysDialog::onNewDays()
{
    if (!canEditDays()) return;
    RepeatingCalendarEntryDlg dialog;
    if (dialog.doModal() != IDOK) return;
    const CICalendarEntry last = addFreeDays(currentSet(), dialog.result());
    fillDays(ByDate);
    focusItem(IDC_DAY_LIST);
    // The refill has sorted the new days in among the others, so the row is searched for by its
    // entry.
    for (int row = 0; row < m_days.getItemCount(); ++row)
        if (m_days.getRowValue(row) == last) selectDay(row);
}

void CCalendarFreeDaysDialog::onDeleteDays()
{
    // The rows are expected in ascending order. Removing them backwards keeps the remaining
    // numbers valid: with rows 2 and 5 selected, removing 2 first would make 5 point to the old
    // row 6.
    const std::vector<int> selected = m_days.getSelectedItems();
    if (!canEditDays() || selected.empty()) return;
    focusItem(IDC_DAY_LIST);
    // Row by row, since a refill would lose the scroll position.
    for (const int row : selected | std::views::reverse)
        if (currentSet()->removeFreeDayEntry(m_days.getRowValue(row))) m_days.deleteItem(row);
    sortDays(m_days.model().sortOrder());
    // Selects the row that moved up to the first deleted place, or else the last one. Of six rows
    // with 4 and 5 deleted, four are left, and min(4, 3) selects row 3.
    selectDay(std::min(selected.front(), m_days.getItemCount() - 1));
}

void CCalendarFreeDaysDialog::onImport()
{
    // The order is read from the list before the refill, so the imported days appear in the
    // sorting the user chose.
    if (canEditDays() && importFreeDaySet(hwnd(), currentSet())) fillDays(m_days.model().sortOrder());
}

// Without a set the list is left empty. Each row keeps its entry as its value, through which edits
// and deletions find it.
void CCalendarFreeDaysDialog::fillDays(SortOrder order)
{
    m_days.deleteAllItems();
    if (currentSet())
        for (const CICalendarEntry& entry : currentSet()->freeDayEntries())
            m_days.addItem({.cells = cellsOf(entry, m_readOnly), .value = entry});
    sortDays(order);
}

void CCalendarFreeDaysDialog::sortDays(SortOrder order)
{
    m_days.sortColumn(m_days.findColumn(order.sortedColumn), order.sortState);
    updateButtons();
}

void CCalendarFreeDaysDialog::selectDay(int row)
{
    m_days.selectItem(row, m_days.findColumn(NameColumn));
    m_days.ensureVisible(row);
}

void CCalendarFreeDaysDialog::updateButtons() const
{
    for (const int id : {IDC_CALENDAR_NEW, IDC_CALENDAR_DELETE})
        item(id).setEnabled(!m_readOnly);
    for (const int id : {IDC_SET_COPY, IDC_DAY_NEW, IDC_ICAL_EXPORT, IDC_ICAL_IMPORT})
        item(id).setEnabled(canEditDays());
    // Deleting days also needs a selection, so `onDayListNotify` calls this on each selection
    // change.
    item(IDC_DAY_DELETE).setEnabled(canEditDays() && !m_days.getSelectedItems().empty());
}
