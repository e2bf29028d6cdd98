// Access to the clipboard, which one window of the desktop has at a time.
#pragma once

#include "basekit/ErrorText.h"
#include "basekit/Export.h"

#include <windows.h>

#include <optional>
#include <string>

// Holds the clipboard open, if it could be opened.
class ClipboardSession {
public:
    BASEKIT_API explicit ClipboardSession(HWND owner);
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession()
    {
        const LastErrorKeeper keeper;
        if (m_isOpen) ::CloseClipboard();
    }

    explicit operator bool() const { return m_isOpen; }

private:
    bool m_isOpen;
};

// The whole block of that format, which may be longer than what was put into it and need not end in a zero.
[[nodiscard]] BASEKIT_API std::optional<std::string> readClipboardData(HWND owner, UINT format);
