// Plain text on the clipboard.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win {

/// Replaces the content; false when another program holds the clipboard open.
[[nodiscard]] bool setClipboardText(HWND owner, std::wstring_view text);
[[nodiscard]] std::optional<std::wstring> clipboardText(HWND owner);

} // namespace win
