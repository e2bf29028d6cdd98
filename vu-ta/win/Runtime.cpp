#include "vu-ta/win/Runtime.h"

#include <commctrl.h>
#include <ole2.h>

#include <gdiplus.h>

namespace win {

HINSTANCE moduleInstance()
{
    return ::GetModuleHandleW(nullptr);
}

bool initControlClasses()
{
    static const HMODULE richEdit = ::LoadLibraryExW(L"riched20.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_DATE_CLASSES |
                                                           ICC_COOL_CLASSES | ICC_USEREX_CLASSES | ICC_LINK_CLASS};
    return ::InitCommonControlsEx(&classes) && richEdit;
}

OleScope::OleScope() : m_started(SUCCEEDED(::OleInitialize(nullptr))) {}

OleScope::~OleScope()
{
    if (m_started) ::OleUninitialize();
}

GdiPlusScope::GdiPlusScope()
{
    const Gdiplus::GdiplusStartupInput input;
    m_started = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
}

GdiPlusScope::~GdiPlusScope()
{
    if (m_started) Gdiplus::GdiplusShutdown(m_token);
}

} // namespace win
