/*
 * Creates, shows and ends the window laid over a cell, then hands its value to the parent. A
 * derived class calls `createWindow`, fills in the value and calls `open`. The ending keys and the
 * loss of the focus both lead to `finish`, which reads the value, hides the window through
 * `cancel` and calls `report` last. `m_open` is set between `open` and `cancel`, and keeps one
 * edit from ending twice.
 */
#include "vu-ta/controls/editors/InPlaceEditor.h"

#include "vu-ta/controls/editors/ListNotify.h"
#include "vu-ta/controls/editors/NumericFilter.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>

InPlaceEditor::~InPlaceEditor()
{
    // The window goes before its font, and without asking the derived class, which is gone, for a value.
    m_open = false;
    destroy();
}

bool InPlaceEditor::createWindow(const win::WindowClass& windowClass, const win::CreateParams& params,
                                 CellPosition cell, ListCellFlag flags)
{
    finish();
    destroy();
    // A window that was destroyed from outside leaves this set, and the new one would count as
    // open before `open` is called.
    m_open = false;
    m_cell = cell;
    m_flags = flags;
    m_font = win::makeFont(win::nonClientMetrics().lfMessageFont);
    if (!m_font || !create(windowClass, params)) return false;
    setFont(m_font.get(), false);
    return true;
}

void InPlaceEditor::open()
{
    m_open = true;
    setVisible(true);
    setFocus();
}

void InPlaceEditor::finish(UINT key)
{
    if (!isOpen()) return;
    const Value result = value();
    // The parent may delete the editor when `cancel` hands it the focus, so the editor is used
    // afterwards only if it still lives.
    const win::LifeWatch alive = watch();
    cancel();
    if (alive) report(result, key);
}

void InPlaceEditor::cancel()
{
    if (!isOpen()) return;
    // Cleared first, because moving the focus sends WM_KILLFOCUS, which comes back to `finish` and
    // would report a value.
    m_open = false;
    const win::WindowRef window = hwnd();
    const bool focused = isOwnWindow(::GetFocus());
    closeDropDown();
    if (focused) window.parent().setFocus();
    window.setVisible(false);
}

void InPlaceEditor::report(const Value& value, UINT key) const
{
    ListNotify notify{.row = m_cell.row,
                      .column = m_cell.column,
                      .key = key,
                      .text = value.text.c_str(),
                      .index = value.index,
                      .date = value.date ? &*value.date : nullptr};
    notifyParent(notify.hdr, NotifyEditorCommit);
}

win::Result InPlaceEditor::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KILLFOCUS: {
        const win::LifeWatch alive = watch();
        defaultProcessing(message);
        if (alive) onFocusMoved(reinterpret_cast<HWND>(message.wParam));
        return win::Handled;
    }
    default: return Window::onMessage(message);
    }
}

void InPlaceEditor::onFocusMoved(HWND next)
{
    if (!isOwnWindow(next)) finish();
}

win::Result InPlaceEditor::onCharacter(wchar_t character, win::Edit textBox)
{
    // The character codes of these three keys equal their virtual key codes, so the character can
    // serve as `key`.
    if (character == VK_TAB || character == VK_RETURN || character == VK_ESCAPE) {
        finish(character);
        return win::Handled;
    }
    return textBox && filterNumber(character, textBox) ? win::Handled : win::Declined;
}

/// True when the character must not reach the box.
bool InPlaceEditor::filterNumber(wchar_t character, win::Edit textBox) const
{
    if (!hasAny(ListCellFlag::Integer | ListCellFlag::Real) || character == VK_BACK) return false;

    std::wstring text = textBox.text();
    const auto [start, end] = textBox.selection();
    if (character == L'-' && hasAny(ListCellFlag::SignToggle)) {
        const NegatedNumber negated = negateNumberText(text, m_flags);
        textBox.setText(negated.text);
        // With the caret at 2, "12" becomes "-12" with the caret at 3. A caret at 0 in "-12" would
        // go to -1 and is held at 0.
        textBox.select(std::max(start + negated.caretShift, 0), std::max(end + negated.caretShift, 0));
        return true;
    }
    return !isAcceptedNumberText(text.replace(start, end - start, 1, character), m_flags);
}
