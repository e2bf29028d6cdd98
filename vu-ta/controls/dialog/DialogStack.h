// The modal dialogs that are open. The main window refuses to close while there is one.
#pragma once

#include <windows.h>

/// Null when no modal dialog is open.
HWND getInnermostDialog();

/// What a modal dialog or box that opens now belongs to and disables: the active window or, while another program is
/// in front and none of this thread's windows is active, the innermost modal dialog or else the main window.
HWND getModalOwner();

/// A dialog's place on the stack, from `push` until `pop` or its own end.
class DialogStackEntry {
public:
    DialogStackEntry() = default;
    DialogStackEntry(const DialogStackEntry&) = delete;
    DialogStackEntry& operator=(const DialogStackEntry&) = delete;
    ~DialogStackEntry() { pop(); }

    void push(HWND dialog);
    void pop();

private:
    HWND m_dialog = nullptr;
};
