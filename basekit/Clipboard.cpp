#include "basekit/Clipboard.h"

#include "basekit/UniqueHandle.h"

ClipboardSession::ClipboardSession(HWND owner) : m_isOpen(::OpenClipboard(owner))
{
    // Clipboard viewers open it for a moment after every change.
    constexpr int Attempts = 10;
    constexpr DWORD PauseMilliseconds = 10;
    for (int attempt = 1; attempt < Attempts && !m_isOpen; ++attempt) {
        ::Sleep(PauseMilliseconds);
        m_isOpen = ::OpenClipboard(owner);
    }
}

std::optional<std::string> readClipboardData(HWND owner, UINT format)
{
    const ClipboardSession clipboard(owner);
    const HGLOBAL block = clipboard ? ::GetClipboardData(format) : nullptr;
    const void* const bytes = block ? ::GlobalLock(block) : nullptr;
    if (!bytes) return std::nullopt;
    const UniqueHandle<HGLOBAL, &::GlobalUnlock> lock(block);
    return std::string(static_cast<const char*>(bytes), ::GlobalSize(block));
}
