/*
 * Lays a date and time picker over a cell and turns its value into the record for the parent.
 * `create` sets format, range and value before it opens the picker. TimeOnly and DateOnly values
 * have the unused half zeroed on the way out, and `setValue` lends a time a valid day on the way
 * in. The calendar lies outside the picker's window, so focus, font and closing need extra care
 * for it.
 */
#include "vu-ta/controls/editors/ListDate.h"

#include "basekit/Calendar.h"
#include "vu-ta/controls/drawing/UiResources.h"

namespace {

constexpr win::WindowClass PickerClass{.name = L"ListDate", .base = DATETIMEPICK_CLASSW};
constexpr win::Size Inset(3, 2);

SYSTEMTIME combine(const SYSTEMTIME& date, const SYSTEMTIME& time)
{
    return {date.wYear, date.wMonth,  date.wDayOfWeek, date.wDay,
            time.wHour, time.wMinute, time.wSecond,    time.wMilliseconds};
}

// Wider than needed, as WM_SYSKEYDOWN comes with other Alt keys than Alt+Down too; an extra call
// of `shareFontWithCalendar` changes nothing.
bool mayDropDownCalendar(const win::Message& message)
{
    return message.id == WM_LBUTTONDOWN || message.id == WM_SYSKEYDOWN ||
           (message.id == WM_KEYDOWN && message.key() == VK_F4);
}

} // namespace

bool CListDate::create(HWND parent, int row, int column, const win::Rect& rect, ListCellFlag flags,
                       const SYSTEMTIME& date)
{
    const bool timeOnly = ::hasAny(flags, ListCellFlag::TimeOnly);
    DWORD style = WS_CHILD | WS_CLIPCHILDREN;
    if (timeOnly) style |= DTS_TIMEFORMAT;
    if (::hasAny(flags, ListCellFlag::ShowNone)) style |= DTS_SHOWNONE;
    const win::CreateParams params{
        .parent = parent,
        .bounds = rect.deflated(getUiResources().scaleX(Inset.cx), getUiResources().scaleY(Inset.cy)),
        .style = style};
    if (!createWindow(PickerClass, params, {row, column}, flags)) return false;

    modifyExStyle(WS_EX_CLIENTEDGE, 0);
    if (!timeOnly) picker().setFormat(Calendar::getFullDateTimePickerFormatString());
    picker().setRange(Calendar::m_minMaxTime[0], Calendar::m_minMaxTime[1]);
    setValue(date);
    open();
    return true;
}

void CListDate::setValue(SYSTEMTIME date) const
{
    // A time needs some valid date for the picker to take it.
    if (hasAny(ListCellFlag::TimeOnly)) date = combine(picker().date().value_or(date), date);
    // A time of 14:30 with year 0 has taken the picker's day above, so it is not mistaken for "no
    // date" here.
    picker().setDate(date.wYear == 0 ? std::nullopt : std::optional(date));
}

void CListDate::commit() const
{
    // Key 0 is also what the loss of the focus reports.
    if (isOpen()) report(value(), 0);
}

InPlaceEditor::Value CListDate::value() const
{
    const std::optional<SYSTEMTIME> picked = picker().date();
    SYSTEMTIME date = picked.value_or(SYSTEMTIME{});
    if (hasAny(ListCellFlag::DateOnly)) date = combine(date, {});
    if (hasAny(ListCellFlag::TimeOnly)) date = combine({}, date);
    // The date is set even when nothing is picked, so the parent gets a pointer to zeros and tells
    // the cases apart by the text.
    return {.text = picked ? L"1" : L"0", .date = date};
}

bool CListDate::isOwnWindow(HWND window) const
{
    // The calendar is a popup, or the child of one.
    const win::WindowRef popup = ::GetAncestor(calendar(), GA_ROOT);
    // Otherwise a focus that moves into the calendar would end editing before a day is chosen.
    return containsWindow(window) || popup.containsWindow(window);
}

void CListDate::closeDropDown() const
{
    if (!calendar().isVisible()) return;
    send(DTM_CLOSEMONTHCAL);
    calendar().setVisible(false);
}

// Put off until the calendar is wanted, because Wine's calendar leaks a font whenever it is given one.
void CListDate::shareFontWithCalendar() const
{
    if (send(DTM_GETMCFONT) != win::toLParam(font())) send(DTM_SETMCFONT, win::toWParam(font()));
}

win::Result CListDate::onMessage(const win::Message& message)
{
    // This must precede the picker's own handling, which opens the calendar.
    if (mayDropDownCalendar(message)) shareFontWithCalendar();
    if (message.id == WM_CHAR) return onCharacter(message.character(), nullptr);
    const auto pickersOwn = [this](const win::Message& message) { return defaultProcessing(message); };
    if (const win::Result result = m_look.onMessage(*this, message, pickersOwn)) return result;
    return InPlaceEditor::onMessage(message);
}

win::Result CListDate::onReflected(const win::Message& message)
{
    if (message.id != WM_NOTIFY || message.record<NMHDR>().code != DTN_CLOSEUP) return win::Declined;
    // `cancel` clears the open state before it closes the calendar, so the notification from that
    // closing does not pull the focus back here.
    if (isOpen()) setFocus();
    return win::Handled;
}
