// The modal dialogs that are open. The main window refuses to close while there is one.
#pragma once

#include <windows.h>

/// Null when no modal dialog is open.
HWND getInnermostDialog();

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
