#include "vu-ta/win/Clipboard.h"

#include "basekit/Clipboard.h"
#include "basekit/UniqueHandle.h"

#include <algorithm>
#include <span>

namespace win {
namespace {

class LockedText {
public:
    explicit LockedText(HGLOBAL block) : m_block(block), m_text(static_cast<wchar_t*>(::GlobalLock(block))) {}
    LockedText(const LockedText&) = delete;
    LockedText& operator=(const LockedText&) = delete;
    ~LockedText()
    {
        if (m_text) ::GlobalUnlock(m_block);
    }

    std::span<wchar_t> units() const { return {m_text, m_text ? ::GlobalSize(m_block) / sizeof(wchar_t) : 0}; }

private:
    HGLOBAL m_block;
    wchar_t* m_text;
};

} // namespace

bool setClipboardText(HWND owner, std::wstring_view text)
{
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t)));
    if (!block) return false;
    std::ranges::copy(text, LockedText(block.get()).units().begin());

    const ClipboardSession clipboard(owner);
    if (!clipboard || !::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, block.get())) return false;
    block.release();
    return true;
}

std::optional<std::wstring> clipboardText(HWND owner)
{
    const ClipboardSession clipboard(owner);
    const HGLOBAL block = clipboard ? ::GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (!block) return std::nullopt;
    // Another program made the block, so it may lack the terminator.
    const LockedText locked(block);
    const std::span<wchar_t> units = locked.units();
    return std::wstring(units.begin(), std::ranges::find(units, L'\0'));
}

} // namespace win
