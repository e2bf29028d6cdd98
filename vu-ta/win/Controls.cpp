#include "vu-ta/win/Controls.h"

#include <array>

namespace win {

struct ItemBox::Messages {
    UINT count, add, insert, remove, clear, textLength, text, data, setData, selection, select;
};

namespace {

constexpr ItemBox::Messages ComboBoxMessages{CB_GETCOUNT,     CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,
                                             CB_RESETCONTENT, CB_GETLBTEXTLEN, CB_GETLBTEXT,    CB_GETITEMDATA,
                                             CB_SETITEMDATA,  CB_GETCURSEL,    CB_SETCURSEL};
constexpr ItemBox::Messages ListBoxMessages{LB_GETCOUNT,     LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING,
                                            LB_RESETCONTENT, LB_GETTEXTLEN, LB_GETTEXT,      LB_GETITEMDATA,
                                            LB_SETITEMDATA,  LB_GETCURSEL,  LB_SETCURSEL};

template <class Predicate>
int findIndex(int count, Predicate matches)
{
    for (int index = 0; index < count; ++index)
        if (matches(index)) return index;
    return NoItem;
}

} // namespace

Edit::Range Edit::selection() const
{
    DWORD start = 0;
    DWORD end = 0;
    send(EM_GETSEL, toWParam(&start), toLParam(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

int ItemBox::count() const
{
    return static_cast<int>(send(m_messages->count));
}

int ItemBox::add(std::wstring_view text, LPARAM data) const
{
    return withData(send(m_messages->add, 0, toLParam(std::wstring(text).c_str())), data);
}

int ItemBox::insert(int index, std::wstring_view text, LPARAM data) const
{
    return withData(send(m_messages->insert, index, toLParam(std::wstring(text).c_str())), data);
}

int ItemBox::withData(LRESULT index, LPARAM data) const
{
    if (index < 0) return NoItem;
    send(m_messages->setData, index, data);
    return static_cast<int>(index);
}

void ItemBox::remove(int index) const
{
    send(m_messages->remove, index);
}

void ItemBox::clear() const
{
    send(m_messages->clear);
}

std::wstring ItemBox::itemText(int index) const
{
    const LRESULT length = send(m_messages->textLength, index);
    if (length <= 0) return {};
    std::wstring text(length, L'\0');
    text.resize(std::max<LRESULT>(send(m_messages->text, index, toLParam(text.data())), 0));
    return text;
}

LPARAM ItemBox::itemData(int index) const
{
    return send(m_messages->data, index);
}

int ItemBox::findText(std::wstring_view text) const
{
    return findIndex(count(), [&](int index) { return itemText(index) == text; });
}

int ItemBox::findData(LPARAM data) const
{
    return findIndex(count(), [&](int index) { return itemData(index) == data; });
}

int ItemBox::selection() const
{
    return m_hwnd ? static_cast<int>(send(m_messages->selection)) : NoItem;
}

std::optional<LPARAM> ItemBox::selectedData() const
{
    const int index = selection();
    return index == NoItem ? std::nullopt : std::optional(itemData(index));
}

void ItemBox::select(int index) const
{
    send(m_messages->select, index);
}

ComboBox::ComboBox(HWND hwnd) : ItemBox(hwnd, ComboBoxMessages) {}

ListBox::ListBox(HWND hwnd) : ItemBox(hwnd, ListBoxMessages) {}

std::optional<SYSTEMTIME> DatePicker::date() const
{
    SYSTEMTIME date{};
    if (!m_hwnd || send(DTM_GETSYSTEMTIME, 0, toLParam(&date)) != GDT_VALID) return std::nullopt;
    return date;
}

void DatePicker::setDate(const std::optional<SYSTEMTIME>& date) const
{
    const SYSTEMTIME value = date.value_or(SYSTEMTIME{});
    send(DTM_SETSYSTEMTIME, date ? GDT_VALID : GDT_NONE, toLParam(&value));
}

void DatePicker::setRange(const SYSTEMTIME& first, const SYSTEMTIME& last) const
{
    const std::array range{first, last};
    send(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, toLParam(range.data()));
}

void DatePicker::setFormat(std::wstring_view format) const
{
    send(DTM_SETFORMATW, 0, toLParam(std::wstring(format).c_str()));
}

int TabControl::add(std::wstring_view title) const
{
    std::wstring terminated(title);
    const TCITEMW tab{.mask = TCIF_TEXT, .pszText = terminated.data()};
    return static_cast<int>(send(TCM_INSERTITEMW, count(), toLParam(&tab)));
}

Rect TabControl::tabRect(int index) const
{
    Rect rect;
    send(TCM_GETITEMRECT, index, toLParam(&rect));
    return rect;
}

} // namespace win
