/*
 * Lets the user edit which calendar a resource uses from which day to which, in a list with one
 * row for each period. The row values hold the real data and the cells display them: `periods()`
 * collects the values, an edit changes that copy, and `showPeriod` puts every row back. On OK the
 * collected periods must pass `validate` before `writeCalendarPeriods` gets them. For a resource
 * that is not writable the same list is shown with read-only cells, and adding, deleting and
 * writing are skipped.
 */
#include "vu-ta/dialogs/calendar/CalendarTargetSelectDialog.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/CalendarQuestions.h"
#include "vu-ta/win/Dpi.h"

#include <algorithm>
#include <utility>

namespace {

// At 96 DPI.
constexpr int CalendarColumnWidth = 190;
constexpr int DateColumnWidth = 85;

constexpr wchar_t NoCalendarText[] = L" --- ";
constexpr wchar_t ChooseCalendarText[] = L"<Please select calendar>";

using enum win::AnchorKind;
using win::DialogArea;
// Each entry refers to the dialog area or to a control that earlier entries have placed, and a new
// entry should keep to that order. The reference group ends at 600 per mille of the width and the
// description takes the rest: in an area 1000 wide, the group ends at 600 and the description
// group begins at 608.
constexpr win::Anchor Anchors[] = {
    {IDCANCEL, MoveRightToRight, DialogArea, -10},
    {IDCANCEL, MoveBottomToBottom, DialogArea, -10},
    {IDOK, MoveRightToLeft, IDCANCEL, -10},
    {IDOK, MoveBottomToBottom, DialogArea, -10},
    {IDC_CALENDAR_HELP, MoveBottomToBottom, DialogArea, -10},
    {IDC_REFERENCE_GROUP, RightAtPerMille, DialogArea, 600},
    {IDC_REFERENCE_GROUP, BottomToTop, IDOK, -10},
    {IDC_REFERENCE_DESCRIPTION_GROUP, MoveTopToTop, IDC_REFERENCE_GROUP},
    {IDC_REFERENCE_DESCRIPTION_GROUP, MoveLeftToRight, IDC_REFERENCE_GROUP, 8},
    {IDC_REFERENCE_DESCRIPTION_GROUP, RightToRight, DialogArea, -8},
    {IDC_REFERENCE_DESCRIPTION_GROUP, BottomToTop, IDOK, -10},
    {IDC_CALENDAR_NEW, MoveBottomToBottom, IDC_REFERENCE_GROUP, -10},
    {IDC_CALENDAR_DELETE, MoveBottomToBottom, IDC_REFERENCE_GROUP, -10},
    {IDC_REFERENCE_DESCRIPTION, LeftToLeft, IDC_REFERENCE_DESCRIPTION_GROUP, 10},
    {IDC_REFERENCE_DESCRIPTION, TopToTop, IDC_REFERENCE_DESCRIPTION_GROUP, 25},
    {IDC_REFERENCE_DESCRIPTION, RightToRight, IDC_REFERENCE_DESCRIPTION_GROUP, -10},
    {IDC_REFERENCE_DESCRIPTION, BottomToBottom, IDC_REFERENCE_DESCRIPTION_GROUP, -10},
    {IDC_REFERENCE_LIST, LeftToLeft, IDC_REFERENCE_GROUP, 10},
    {IDC_REFERENCE_LIST, TopToTop, IDC_REFERENCE_GROUP, 25},
    {IDC_REFERENCE_LIST, RightToRight, IDC_REFERENCE_GROUP, -10},
    {IDC_REFERENCE_LIST, BottomToTop, IDC_CALENDAR_NEW, -10},
};

std::wstring describe(const CalendarPeriod& period)
{
    return formatText(L"%s <--> %s (using %s)", Calendar::getString(period.startDay),
                      Calendar::getString(period.endDay), period.calendar->getName());
}

} // namespace

CCalendarTargetSelectDialog::CCalendarTargetSelectDialog(CIResource resource)
    : AppDialog({.templateId = IDD_CALENDAR_REFERENCES,
                 .positionName = L"CalendarTarget",
                 .helpPage = helpPageOf(L"HID_Main_Tutorial_AssignResourceToCalendar_"),
                 .anchors = Anchors}),
      m_resource(std::move(resource))
{
    // Reads `m_resource`, since the parameter has already been moved from. If the parent is not a
    // resource root, the calendars stay empty, and `updateControls` then keeps the New button
    // disabled.
    if (const CIResourceRoot resources{m_resource->getParent()}) m_calendars = resources->calendars();
}

void CCalendarTargetSelectDialog::onInit()
{
    if (!m_list.subclassWindow(item(IDC_REFERENCE_LIST))) return endDialog(IDCANCEL);
    setText(formatText(L"Calendar references for \"%s\"%s", m_resource->getName(),
                       m_resource->isWritable() ? L"" : L" (read only)"));
    addColumns();
    m_list.setCellFocus(true);
    for (const CalendarPeriod& period : readCalendarPeriods(m_resource))
        addRow(period, NoCalendarText);
    updateControls();
}

win::Result CCalendarTargetSelectDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_CALENDAR_NEW: onNew(); return win::Handled;
    case IDC_CALENDAR_DELETE: onDelete(); return win::Handled;
    default: return win::Declined;
    }
}

win::Result CCalendarTargetSelectDialog::onNotify(NMHDR& header)
{
    if (header.hwndFrom != m_list) return win::Declined;
    ListNotify& notify = ListNotify::of(header);
    switch (header.code) {
    case NotifySelectionChanged: updateControls(); break;
    case NotifyValueChanged: onCellEdited(notify.row, notify.column); break;
    case NotifyInsertRequest:
    case NotifyDeleteRequest:
        header.code == NotifyInsertRequest ? onNew() : onDelete();
        // The handlers have already changed the rows, or refused to, so the list must not carry
        // out the request itself as well.
        notify.veto = true;
        break;
    default: return win::Declined;
    }
    return win::Handled;
}

void CCalendarTargetSelectDialog::onOk()
{
    // A read-only resource closes without checks, so stored periods that would fail `validate`
    // cannot keep the user in the dialog. When the check fails on a writable one, the dialog stays
    // open with its rows as they are.
    if (m_resource->isWritable()) {
        const std::vector<CalendarPeriod> edited = periods();
        if (!validate(edited)) return;
        writeCalendarPeriods(m_resource, edited);
    }
    endDialog(IDOK);
}

void CCalendarTargetSelectDialog::onCancel()
{
    if (!m_rowsAddedOrDeleted || confirmDiscardingChanges(hwnd())) endDialog(IDCANCEL);
}

void CCalendarTargetSelectDialog::onNew()
{
    if (!m_resource->isWritable()) return;
    m_rowsAddedOrDeleted = true;
    focusItem(IDC_REFERENCE_LIST);
    // The proposal is worked out from the rows before the new one is added. The new row has no
    // calendar yet, so `validate` refuses OK until one has been chosen for it.
    const int row = addRow(proposeNextPeriod(periods()), ChooseCalendarText);
    m_list.selectItem(row, m_list.findColumn(CalendarColumn));
    m_list.ensureVisible(row);
}

void CCalendarTargetSelectDialog::onDelete()
{
    if (!m_resource->isWritable()) return;
    m_rowsAddedOrDeleted = true;
    const std::vector<int> selected = m_list.getSelectedItems();
    if (selected.empty()) return;
    focusItem(IDC_REFERENCE_LIST);
    m_list.deleteItem(selected.front());
    // With one row selected, `next` is the row that moved up into the gap. After deleting row 4 of
    // rows 0 to 4, four rows are left and the limit gives row 3; an emptied list gives -1.
    const int next = selected.back() - static_cast<int>(selected.size()) + 1;
    m_list.selectItem(std::min(next, m_list.getItemCount() - 1));
    updateControls();
}

void CCalendarTargetSelectDialog::onCellEdited(int row, int column)
{
    std::vector<CalendarPeriod> edited = periods();
    CICalendar& calendar = edited.at(row).calendar;
    if (column == CalendarColumn) {
        // Names need not be unique, so an unchanged one must not be looked up again.
        const std::wstring name = m_list.getItemText(row, column);
        if (!calendar || calendar->getName() != name) calendar = m_calendars.find(name);
        // An unknown name leaves the period without a calendar. The placeholder must be set here,
        // because `showPeriod` leaves the calendar cell alone in that case.
        if (!calendar) m_list.setItemText(row, column, ChooseCalendarText);
    } else if (const std::optional<SYSTEMTIME> date = m_list.getItemDate(row, column)) {
        const unsigned day = Calendar::getDay(*date);
        column == StartColumn ? movePeriodStart(edited, row, day) : movePeriodEnd(edited, row, day);
    }
    // A moved start or end can change the neighbouring period as well, so all rows are shown
    // again. A cell whose date could not be read gets its former day back this way.
    for (int other = 0; other < std::ssize(edited); ++other)
        showPeriod(other, edited[other]);
    m_list.invalidate();
    updateControls();
}

// The columns must be added in the order of the `Column` enumeration, as its values serve as
// column indices elsewhere, and `addRow` lists its cells in the same order.
void CCalendarTargetSelectDialog::addColumns()
{
    m_list.setColumnGrowth(win::dialogGrowth(*this));
    ListColumn calendars{.title = L"Calendar", .width = m_list.scaleColumnWidth(CalendarColumnWidth)};
    for (const CICalendar& calendar : m_calendars)
        calendars.choices.push_back(calendar->getName());
    m_list.addColumn(std::move(calendars));
    m_list.addColumn(L"Start day", m_list.scaleColumnWidth(DateColumnWidth));
    m_list.addColumn(L"End day", m_list.scaleColumnWidth(DateColumnWidth));
}

// The text is seen only while the period has no calendar; otherwise `showPeriod` replaces it at
// once with the calendar's name.
int CCalendarTargetSelectDialog::addRow(const CalendarPeriod& period, const wchar_t* textWithoutCalendar)
{
    const ListCellFlag access = m_resource->isWritable() ? ListCellFlag::None : ListCellFlag::ReadOnly;
    const ListCell choice{
        .text = textWithoutCalendar, .type = ListCellType::CellChoice, .flags = access | ListCellFlag::UnsortedChoices};
    const ListCell date{.type = ListCellType::CellDate, .flags = access | ListCellFlag::DateOnly};
    const int row = m_list.addItem({.cells = {choice, date, date}});
    showPeriod(row, period);
    return row;
}

void CCalendarTargetSelectDialog::showPeriod(int row, const CalendarPeriod& period)
{
    // This value is what `periods()` reads, so it has to be set together with the cells.
    m_list.setRowValue(row, period);
    if (period.calendar) m_list.setItemText(row, CalendarColumn, period.calendar->getName());
    m_list.setItemDate(row, StartColumn, Calendar::getSystemTime(period.startDay));
    m_list.setItemDate(row, EndColumn, Calendar::getSystemTime(period.endDay));
}

std::vector<CalendarPeriod> CCalendarTargetSelectDialog::periods() const
{
    std::vector<CalendarPeriod> periods;
    periods.reserve(m_list.getItemCount());
    for (int row = 0; row < m_list.getItemCount(); ++row)
        periods.push_back(m_list.getRowValue(row));
    return periods;
}

void CCalendarTargetSelectDialog::updateControls() const
{
    const std::vector<int> selected = m_list.getSelectedItems();
    item(IDC_CALENDAR_NEW).setEnabled(m_resource->isWritable() && !m_calendars.empty());
    item(IDC_CALENDAR_DELETE).setEnabled(m_resource->isWritable() && !selected.empty());
    // The documentation belongs to one calendar, so with no row or several rows selected the field
    // is emptied.
    const CICalendar calendar = selected.size() == 1 ? m_list.getRowValue(selected.front()).calendar : CICalendar();
    item(IDC_REFERENCE_DESCRIPTION).setText(calendar ? calendar->getDocumentation() : std::wstring());
}

// Missing calendars are looked for first, because `describe` reads the calendar's name without a
// null check. End days are inclusive, so days 10 to 20 and 20 to 30 share day 20. A list without
// rows passes.
bool CCalendarTargetSelectDialog::validate(std::span<const CalendarPeriod> periods) const
{
    if (std::ranges::any_of(periods, [](const CalendarPeriod& period) { return !period.calendar; })) {
        win::messageBox(hwnd(), L"Each entry must have a valid reference to an existing calendar!",
                        L"Missing calendar reference!", MB_ICONWARNING);
        return false;
    }
    if (const auto overlap = findOverlap(periods)) {
        const std::wstring text =
            formatText(L"Calendar references must not define overlapping intervals!\nCheck Interval \n%s against\n%s!",
                       describe(overlap->first), describe(overlap->second));
        win::messageBox(hwnd(), text, L"Overlapping calendar references!", MB_ICONWARNING);
        return false;
    }
    return true;
}
