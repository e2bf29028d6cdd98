/*
 * Runs a dialog page with a list of calendars and, for the selected one, a grid of minutes per
 * weekday, a combo box of free day sets and a description. A new selection in the list sets
 * `m_calendar`, and `showCalendar` then refills the other controls from the model. Edits go the
 * other way: `onNotify` and `onCommand` pass them to handlers that write straight into the model.
 * Nothing is saved on OK, so discarding the edits means undoing them.
 */
#include "vu-ta/dialogs/calendar/CalendarCommonEditDialog.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/CalendarQuestions.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Dpi.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using enum win::AnchorKind;
using win::DialogArea;
// Each control is tied to the dialog area or to controls placed further up the table.
// `IDC_WORKING_TIMES` has no anchor for its bottom: `fitWeek` sets that, and the free day set and
// the description below follow from it.
constexpr win::Anchor Anchors[] = {
    {IDC_CALENDAR_GROUP, LeftToLeft, DialogArea, 5},
    {IDC_CALENDAR_GROUP, TopToTop, DialogArea, 10},
    {IDC_CALENDAR_GROUP, RightAtPerMille, DialogArea, 350},
    {IDC_CALENDAR_GROUP, BottomToBottom, DialogArea, -5},
    {IDC_CALENDAR_NEW, MoveLeftToLeft, IDC_CALENDAR_GROUP, 10},
    {IDC_CALENDAR_NEW, MoveBottomToBottom, IDC_CALENDAR_GROUP, -10},
    {IDC_CALENDAR_DELETE, MoveLeftToRight, IDC_CALENDAR_NEW, 10},
    {IDC_CALENDAR_DELETE, MoveBottomToBottom, IDC_CALENDAR_GROUP, -10},
    {IDC_CALENDAR_LIST, LeftToLeft, IDC_CALENDAR_GROUP, 10},
    {IDC_CALENDAR_LIST, TopToTop, IDC_CALENDAR_GROUP, 25},
    {IDC_CALENDAR_LIST, RightToRight, IDC_CALENDAR_GROUP, -10},
    {IDC_CALENDAR_LIST, BottomToTop, IDC_CALENDAR_NEW, -5},

    {IDC_CALENDAR_SETUP_GROUP, LeftToRight, IDC_CALENDAR_GROUP, 10},
    {IDC_CALENDAR_SETUP_GROUP, TopToTop, DialogArea, 10},
    {IDC_CALENDAR_SETUP_GROUP, RightToRight, DialogArea, -5},
    {IDC_CALENDAR_SETUP_GROUP, BottomToBottom, DialogArea, -5},
    {IDC_WORKING_TIMES, LeftToLeft, IDC_CALENDAR_SETUP_GROUP, 120},
    {IDC_WORKING_TIMES, TopToTop, IDC_CALENDAR_SETUP_GROUP, 25},
    {IDC_WORKING_TIMES, RightToRight, IDC_CALENDAR_SETUP_GROUP, -10},
    {IDC_FREE_DAY_SET, LeftToLeft, IDC_WORKING_TIMES},
    {IDC_FREE_DAY_SET, RightToRight, IDC_WORKING_TIMES},
    {IDC_FREE_DAY_SET, MoveTopToBottom, IDC_WORKING_TIMES, 10},
    {IDC_CALENDAR_DESCRIPTION, LeftToLeft, IDC_WORKING_TIMES},
    {IDC_CALENDAR_DESCRIPTION, TopToBottom, IDC_FREE_DAY_SET, 10},
    {IDC_CALENDAR_DESCRIPTION, RightToRight, IDC_WORKING_TIMES},
    {IDC_CALENDAR_DESCRIPTION, BottomToBottom, IDC_CALENDAR_SETUP_GROUP, -10},

    {IDC_WORKING_TIMES_LABEL, LeftToLeft, IDC_CALENDAR_SETUP_GROUP, 10},
    {IDC_WORKING_TIMES_LABEL, RightToLeft, IDC_WORKING_TIMES},
    {IDC_WORKING_TIMES_LABEL, MoveTopToTop, IDC_WORKING_TIMES},
    {IDC_FREE_DAY_SET_LABEL, LeftToLeft, IDC_CALENDAR_SETUP_GROUP, 10},
    {IDC_FREE_DAY_SET_LABEL, RightToLeft, IDC_WORKING_TIMES},
    {IDC_FREE_DAY_SET_LABEL, MoveMiddleToMiddle, IDC_FREE_DAY_SET},
    {IDC_CALENDAR_DESCRIPTION_LABEL, LeftToLeft, IDC_CALENDAR_SETUP_GROUP, 10},
    {IDC_CALENDAR_DESCRIPTION_LABEL, RightToLeft, IDC_WORKING_TIMES},
    {IDC_CALENDAR_DESCRIPTION_LABEL, MoveTopToTop, IDC_CALENDAR_DESCRIPTION},
};

// Item data of the combo box entry for no free day set. The other entries carry a position from 0
// up, so -1 can't be mistaken for one.
constexpr int NoFreeDaySet = -1;

GridCell titleCell(std::wstring text)
{
    GridCell cell = GridCell::ofText(std::move(text), GridCell::NoId);
    cell.readOnly = true;
    return cell;
}

/// The anchors place the grid's top in pixels and keep the template's bottom, in dialog units, which at some
/// resolutions grow by less than the rows and at others by more. The bottom goes where the title and a week of rows
/// end, so that neither a row is cut nor an empty strip is left below them.
void fitWeek(win::WindowRef page, CGridControl& grid)
{
    const win::ControlRects rects{{win::DialogArea, page.clientRect()},
                                  {IDC_CALENDAR_SETUP_GROUP, page.item(IDC_CALENDAR_SETUP_GROUP).bounds()},
                                  {IDC_WORKING_TIMES, grid.bounds()}};
    // The anchors have not been applied yet, so the top that they will give the grid is worked out
    // beforehand, and just the bottom is changed.
    const int top =
        win::applyAnchors(Anchors, rects, page.clientRect().size(), win::screenDpi()).at(IDC_WORKING_TIMES).top;
    const int frame = grid.windowRect().height() - grid.clientRect().height();
    // One title row and seven weekdays. With a top of 50, a frame of 2 and rows 20 high, the
    // bottom is 50 + 2 + 8 * 20 + 1 = 213.
    const int rows = 1 + static_cast<int>(DaysPerWeek);
    win::Rect bounds = grid.bounds();
    const int bottom = top + frame + rows * grid.rowHeight() + 1;
    if (bottom == bounds.bottom) return;
    bounds.bottom = bottom;
    grid.setBounds(bounds);
}

/// Weekdays are asked for in order, so one that the calendar lacks is its next entry. Empty when it cannot be made.
CIDailyAvailability findOrCreateWeekday(const CICalendar& calendar, unsigned weekday)
{
    // With five entries in the calendar, weekday 4 is read and weekday 5 is created.
    if (weekday < calendar->getAvailabilityCount()) return calendar->getAvailability(weekday);
    CIDailyAvailability created = calendar->createAvailability();
    // Days from `WorkingDaysPerWeek` on start with 0 minutes; the earlier ones keep what
    // `createAvailability` gave them.
    if (created && weekday >= WorkingDaysPerWeek) created->setWorkingTime(0);
    return created;
}

} // namespace

// `resources` has been moved from by the time `m_readOnly` is set, so that one reads
// `m_resources`, which must stay declared before it. A missing root counts as read only.
CCalendarCommonEditDialog::CCalendarCommonEditDialog(CIResourceRoot resources)
    : AppDialog({.templateId = IDD_CALENDARS_PAGE,
                 .helpPage = helpPageOf(L"HID_Main_Tutorial_SetupCalendars_"),
                 .anchors = Anchors}),
      m_resources(std::move(resources)),
      m_readOnly(!m_resources || !m_resources->isWritable()),
      m_workingTimes(getUiResources(), true)
{}

void CCalendarCommonEditDialog::onInit()
{
    const ChildList<CIICalendar> calendars = m_resources ? m_resources->calendars() : ChildList<CIICalendar>();
    if (!m_calendars.attach(item(IDC_CALENDAR_LIST), calendars, m_readOnly) ||
        !m_workingTimes.subclassWindow(item(IDC_WORKING_TIMES)) ||
        !m_descriptionEdit.attach(item(IDC_CALENDAR_DESCRIPTION)))
        return endDialog(IDCANCEL);
    m_workingTimes.setColumnEdges({GridFullWidth / 2, GridFullWidth});
    // Before the anchors take the layout, which places what lies below the grid.
    fitWeek(*this, m_workingTimes);
    showCalendar();
}

// The combo box sends other codes too, such as the one for dropping down, so its id alone is not
// enough.
win::Result CCalendarCommonEditDialog::onCommand(int id, int code)
{
    if (id == IDC_CALENDAR_NEW)
        onNewCalendar();
    else if (id == IDC_CALENDAR_DELETE)
        onDeleteCalendar();
    else if (id == IDC_FREE_DAY_SET && code == CBN_SELCHANGE)
        onFreeDaySetChosen();
    else
        return win::Declined;
    return win::Handled;
}

win::Result CCalendarCommonEditDialog::onNotify(NMHDR& header)
{
    if (header.idFrom == IDC_CALENDAR_LIST && header.code == NotifySelectionChanged)
        onCalendarSelected();
    else if (header.idFrom == IDC_CALENDAR_LIST && header.code == NotifyEditorCommit)
        m_calendars.storeName(*GridNotify::of(header).cell);
    else if (header.idFrom == IDC_WORKING_TIMES && header.code == NotifyEditorCommit)
        onWorkingTimeEdited(*GridNotify::of(header).cell);
    else
        return win::Declined;
    return win::Handled;
}

void CCalendarCommonEditDialog::onCalendarSelected()
{
    // An editor still open in the grid belongs to the old calendar. Closed after the assignment
    // below, it could commit its minutes to the new one.
    m_workingTimes.closeEditors();
    m_calendar = m_calendars.currentItem();
    showCalendar();
}

void CCalendarCommonEditDialog::onWorkingTimeEdited(GridCell& cell) const
{
    // The limited value also goes back into the cell, so that the grid and the model agree: -30
    // becomes 0, and more than a day becomes `MinutesPerDay`.
    cell.intValue = std::clamp<int>(cell.intValue, 0, MinutesPerDay);
    if (const CIDailyAvailability day = m_calendar->getAvailability(cell.id)) day->setWorkingTime(cell.intValue);
}

void CCalendarCommonEditDialog::onFreeDaySetChosen() const
{
    // No selection counts as the entry for no set. Any other value is the set's position in the
    // model, not its place in the sorted combo box.
    const LPARAM position = item<win::ComboBox>(IDC_FREE_DAY_SET).selectedData().value_or(NoFreeDaySet);
    if (!m_calendar) return;
    m_calendar->setFreeDays(position == NoFreeDaySet ? CIFreeDaySet()
                                                     : m_resources->getFreeDaySet(static_cast<unsigned>(position)));
}

void CCalendarCommonEditDialog::onNewCalendar()
{
    focusItem(IDC_CALENDAR_LIST);
    const CICalendar calendar = m_calendars.items().create();
    if (!calendar) return;
    calendar->setName(L"<new calendar>");
    m_calendars.refillAndSelect(calendar);
    m_calendars.editCurrentName();
}

void CCalendarCommonEditDialog::onDeleteCalendar()
{
    if (m_readOnly || !m_calendar) return;
    focusItem(IDC_CALENDAR_LIST);
    // The periods that name the calendar go with it.
    const auto references = std::ranges::distance(referrersOf<CIICalendarReference>(m_calendar));
    const std::wstring question = formatText(L"The calendar \"%s\" is used by %d references from resources!\n"
                                             L"Press OK to confirm removal of the calendar!",
                                             m_calendar->getName(), static_cast<int>(references));
    if (references != 0 && !confirmRemoval(hwnd(), question, L"Delete calendar?")) return;

    m_resources->removeCalendar(m_calendar);
    // The row number is read before the refill. After deleting row 2, row 2 is asked for again,
    // where the next calendar has moved up.
    m_calendars.refillAndSelect(m_calendars.currentCell().row);
}

// Also runs when the page is shown, since sets may have been added, renamed or removed on the
// other page meanwhile. Without a calendar the grid keeps just its title row and the combo box is
// empty.
void CCalendarCommonEditDialog::showCalendar()
{
    fillWorkingTimeGrid();
    fillFreeDaySets();
    m_descriptionEdit.bindObject(m_calendar);

    const bool editable = m_calendar && !m_readOnly;
    item(IDC_CALENDAR_NEW).setEnabled(!m_readOnly);
    item(IDC_CALENDAR_DELETE).setEnabled(editable);
    item(IDC_FREE_DAY_SET).setEnabled(editable && m_calendar->isWritable());
    m_descriptionEdit.setEnabled(editable);
}

// Can change the model: a calendar with fewer than seven entries gets the missing ones as it is
// shown.
void CCalendarCommonEditDialog::fillWorkingTimeGrid()
{
    m_workingTimes.clearRows();
    m_workingTimes.addRow({titleCell(L"Day of week"), titleCell(L"Working time (minutes)")});
    for (unsigned weekday = 0; m_calendar && weekday < DaysPerWeek; ++weekday) {
        const CIDailyAvailability day = findOrCreateWeekday(m_calendar, weekday);
        if (!day) continue;
        GridCell name = GridCell::ofText(Calendar::getLongDayString(weekday), GridCell::NoId);
        // The weekday goes along as the cell's id, through which `onWorkingTimeEdited` finds the
        // entry to change.
        GridCell minutes = GridCell::ofNumber(static_cast<int>(day->getWorkingTime()), static_cast<int>(weekday));
        name.readOnly = minutes.readOnly = m_readOnly;
        m_workingTimes.addRow({std::move(name), std::move(minutes)});
    }
    m_workingTimes.updateLayout();
}

void CCalendarCommonEditDialog::fillFreeDaySets() const
{
    const auto combo = item<win::ComboBox>(IDC_FREE_DAY_SET);
    combo.clear();
    if (!m_calendar) return;

    const ChildList<CIIFreeDaySet> sets = m_resources->freeDaySets();
    std::vector<CIFreeDaySet> byName = sets.toVector();
    std::ranges::stable_sort(byName, [](const CIFreeDaySet& a, const CIFreeDaySet& b) {
        return compareNoCase(a->getName(), b->getName()) < 0;
    });
    combo.select(combo.add(L" --- ", NoFreeDaySet));
    for (const CIFreeDaySet& set : byName) {
        // The data is the position in the model. With `b` at 0 and `A` at 1, the box lists `A`
        // with 1 before `b` with 0, and choosing `A` fetches set 1.
        const int index = combo.add(set->getName(), sets.indexOf(set));
        if (set == m_calendar->getFreeDays()) combo.select(index);
    }
}
