// What the edit box, the combo box and the date picker that are laid over a cell have in common.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/editors/ListCellFlag.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Handles.h"
#include "vu-ta/win/Window.h"

#include <optional>
#include <string>

/// Tab, Enter, Escape and the loss of the focus end an editor. It then hides, and sends its parent one
/// NotifyEditorCommit with a ListNotify, also for Escape. The parent may do anything in that call, such as opening
/// the next editor. The window stays until the next `create`, and its owner may move it or give it another font.
class InPlaceEditor : public win::Window {
public:
    ~InPlaceEditor() override;

    bool isOpen() const { return m_open && hwnd(); }
    /// The row and the column that the editor was created with.
    CellPosition cell() const { return m_cell; }

    /// Ends editing as if `key` had been pressed, or with 0 as if the focus had been lost.
    void finish(UINT key = 0);
    /// Ends editing without a notification.
    void cancel();

protected:
    struct Value {
        std::wstring text;
        int index = NoIndex;
        std::optional<SYSTEMTIME> date;
    };

    /// Creates the window, hidden and with the message font, in place of the previous one.
    [[nodiscard]] bool createWindow(const win::WindowClass& windowClass, const win::CreateParams& params,
                                    CellPosition cell, ListCellFlag flags);
    /// Shows the window and gives it the focus.
    void open();
    void report(const Value& value, UINT key) const;
    bool hasAny(ListCellFlag wanted) const { return ::hasAny(m_flags, wanted); }

    virtual Value value() const = 0;
    /// Whether editing goes on when this window gets the focus.
    virtual bool isOwnWindow(HWND window) const { return containsWindow(window); }
    /// Takes a list or a calendar that is dropped down off the screen.
    virtual void closeDropDown() const {}

    win::Result onMessage(const win::Message& message) override;
    /// Handles the keys that end editing, and filters the others when there is a `textBox` to type into.
    win::Result onCharacter(wchar_t character, win::Edit textBox);
    void onFocusMoved(HWND next);

private:
    bool filterNumber(wchar_t character, win::Edit textBox) const;

    CellPosition m_cell;
    ListCellFlag m_flags = ListCellFlag::None;
    bool m_open = false;
    win::UniqueFont m_font;
};
