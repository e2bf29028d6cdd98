#include "vu-ta/win/Clipboard.h"

#include "basekit/Clipboard.h"
#include "basekit/UniqueHandle.h"

#include <algorithm>
#include <cstring>

namespace win {

bool setClipboardText(HWND owner, std::wstring_view text)
{
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t)));
    auto* const units = static_cast<wchar_t*>(::GlobalLock(block.get()));
    if (!units) return false;
    std::ranges::copy(text, units);
    ::GlobalUnlock(block.get());

    const ClipboardSession clipboard(owner);
    if (!clipboard || !::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, block.get())) return false;
    block.release();
    return true;
}

std::optional<std::wstring> clipboardText(HWND owner)
{
    const std::optional<std::string> bytes = readClipboardData(owner, CF_UNICODETEXT);
    if (!bytes) return std::nullopt;
    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

} // namespace win
