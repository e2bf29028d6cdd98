#include "vu-ta/win/Runtime.h"

#include <commctrl.h>
#include <ole2.h>

#include <gdiplus.h>

namespace win {

HINSTANCE moduleInstance()
{
    return ::GetModuleHandleW(nullptr);
}

namespace {

constexpr wchar_t RichEditClass[] = L"RichEdit20W";

/// Only the documentation text needs rich edit, as a plain text control. Without the library a multi-line edit takes
/// its class name, so that the dialogs that hold one are made all the same. The library stays for the whole process.
void loadRichEdit()
{
    static_cast<void>(::LoadLibraryExW(L"riched20.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    WNDCLASSEXW edit{sizeof edit};
    if (::GetClassInfoExW(nullptr, RichEditClass, &edit) || !::GetClassInfoExW(nullptr, L"EDIT", &edit)) return;
    edit.hInstance = moduleInstance();
    edit.lpszClassName = RichEditClass;
    edit.style |= CS_GLOBALCLASS;
    static_cast<void>(::RegisterClassExW(&edit));
}

} // namespace

bool initControlClasses()
{
    loadRichEdit();
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_DATE_CLASSES |
                                                           ICC_COOL_CLASSES | ICC_USEREX_CLASSES | ICC_LINK_CLASS};
    return ::InitCommonControlsEx(&classes);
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
