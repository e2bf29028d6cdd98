/*
 * Lays a combo box over a cell and lets the user pick a choice or, with EditableChoice, type a
 * text. `create` makes the hidden window, fills and measures the list, sets the starting value and
 * opens the editor last. An editable box has an inner edit box that holds the focus, so `TextBox`
 * passes its characters and its loss of focus on to the combo box, where the shared rules for
 * ending apply.
 */
#include "vu-ta/controls/editors/ListCombo.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>

namespace {

constexpr win::WindowClass ComboClass{.name = L"ListCombo", .base = WC_COMBOBOXW};
constexpr int HeightInCells = 7;
/// What the frame of a combo box adds to the height of its selection field.
constexpr int FrameHeight = 6;
constexpr int EdgesAroundChoices = 6;
constexpr WPARAM SelectionField = static_cast<WPARAM>(-1);

DWORD styleOf(ListCellFlag flags)
{
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | CBS_AUTOHSCROLL;
    style |= hasAny(flags, ListCellFlag::EditableChoice) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    if (hasAny(flags, ListCellFlag::UpperCase)) style |= CBS_UPPERCASE;
    // With sorting, the reported index counts in the sorted list, not in `choices`: given "b" and
    // "a", the entry "b" has index 1.
    if (!hasAny(flags, ListCellFlag::UnsortedChoices)) style |= CBS_SORT;
    return style;
}

} // namespace

bool CListCombo::create(HWND parent, int row, int column, const win::Rect& rect, ListCellFlag flags,
                        std::wstring_view text, std::span<const std::wstring> choices)
{
    const bool editable = ::hasAny(flags, ListCellFlag::EditableChoice);
    const UiResources& ui = getUiResources();
    // The height of a combo box includes its dropped list, so a cell 20 high asks for 140.
    const win::Rect bounds(rect.left + ui.scaleX(editable ? 1 : 3), rect.top, rect.right,
                           rect.top + HeightInCells * rect.height());
    if (!createWindow(ComboClass, {.parent = parent, .bounds = bounds, .style = styleOf(flags)}, {row, column}, flags))
        return false;

    fill(choices);
    if (!editable)
        box().select(box().findText(text));
    else if (!attachTextBox(text))
        return false;
    // In an unscaled cell 20 high the field gets 14, and the frame brings it back to 20.
    send(CB_SETITEMHEIGHT, SelectionField, rect.height() - ui.scaleY(FrameHeight));
    open();
    updateNow();
    return true;
}

void CListCombo::fill(std::span<const std::wstring> choices) const
{
    const win::ClientDc dc(hwnd());
    // A new device context holds the system font, which would give wrong widths.
    const win::Selection selectedFont(dc, font());
    LONG widest = 0;
    for (const std::wstring& choice : choices) {
        box().add(choice);
        widest = std::max(widest, win::textExtent(dc, choice).cx);
    }
    send(CB_SETDROPPEDWIDTH, widest + EdgesAroundChoices * ::GetSystemMetrics(SM_CXEDGE));
}

bool CListCombo::attachTextBox(std::wstring_view text)
{
    COMBOBOXINFO info{sizeof info};
    if (!::GetComboBoxInfo(hwnd(), &info) || !m_textBox.subclass(info.hwndItem)) return false;
    setText(text);
    win::Edit(m_textBox.hwnd()).selectAll();
    return true;
}

void CListCombo::dropDown(int entryHeight) const
{
    // Without an owner-drawn style of variable height, the height set for entry 0 holds for the
    // whole list.
    send(CB_SETITEMHEIGHT, 0, entryHeight);
    box().showDropDown();
}

InPlaceEditor::Value CListCombo::value() const
{
    if (hasAny(ListCellFlag::EditableChoice)) return {text()};
    const int chosen = box().selection();
    return {box().itemText(chosen), chosen};
}

win::Result CListCombo::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_CHAR: return onCharacter(message.character(), m_textBox.hwnd());
    case WM_ERASEBKGND: return TRUE;
    default: return InPlaceEditor::onMessage(message);
    }
}

win::Result CListCombo::TextBox::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_CHAR: return m_combo.onCharacter(message.character(), hwnd());
    case WM_KILLFOCUS: {
        const win::LifeWatch alive = watch();
        defaultProcessing(message);
        // Focus that moves to another part of the combo box does not end editing.
        if (alive) m_combo.onFocusMoved(reinterpret_cast<HWND>(message.wParam));
        return win::Handled;
    }
    default: return Window::onMessage(message);
    }
}
