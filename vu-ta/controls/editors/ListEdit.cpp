/*
 * Lays a single-line edit box over a cell, filters typed characters through the shared base and
 * ends on Up and Down as well.
 */
#include "vu-ta/controls/editors/ListEdit.h"

namespace {

constexpr win::WindowClass EditClass{.name = L"ListEdit", .base = WC_EDITW};

} // namespace

bool CListEdit::create(HWND parent, int row, int column, const win::Rect& rect, ListCellFlag flags,
                       std::wstring_view text)
{
    DWORD style = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
    if (::hasAny(flags, ListCellFlag::UpperCase)) style |= ES_UPPERCASE;
    if (::hasAny(flags, ListCellFlag::Integer | ListCellFlag::Real)) style |= ES_RIGHT;
    if (!createWindow(EditClass, {.parent = parent, .bounds = rect, .style = style}, {row, column}, flags))
        return false;

    // The starting text is set as it is; the number filter acts on typed characters only.
    setText(text);
    win::Edit(hwnd()).selectAll();
    send(EM_SCROLLCARET);
    open();
    return true;
}

win::Result CListEdit::onMessage(const win::Message& message)
{
    if (message.id == WM_CHAR) return onCharacter(message.character(), hwnd());
    if (message.id == WM_KEYDOWN && (message.key() == VK_UP || message.key() == VK_DOWN)) {
        // A single-line box would just move its caret; ending with the key tells the parent which
        // way to go.
        finish(message.key());
        return win::Handled;
    }
    return InPlaceEditor::onMessage(message);
}
