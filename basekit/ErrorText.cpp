#include "basekit/ErrorText.h"

#include "basekit/Text.h"

std::wstring errorText(DWORD code)
{
    if (code == DataLostOnDisk) return L"The disk has lost data that had been written to the file.";
    constexpr DWORD MaxLength = 1024;
    wchar_t buffer[MaxLength];
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                         nullptr, code, 0, buffer, MaxLength, nullptr);
    const std::wstring_view text = trim({buffer, length});
    if (!text.empty()) return std::wstring(text);
    return formatText(FAILED(static_cast<HRESULT>(code)) ? L"Error 0x%08X." : L"Error %u.", code);
}

std::wstring lastErrorText()
{
    const LastErrorKeeper keeper;
    return errorText(::GetLastError());
}
