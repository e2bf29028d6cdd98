#include "vu-ta/win/CommonDialogs.h"

#include "basekit/UniqueHandle.h"
#include "vu-ta/win/WindowRef.h"

#include <cderr.h>
#include <shlobj.h>

#include <algorithm>
#include <array>

namespace win {
namespace {

constexpr size_t LongestPath = 32767;

HWND ownerOrActive(HWND owner)
{
    return owner ? ::GetAncestor(owner, GA_ROOT) : ::GetActiveWindow();
}

const wchar_t* nullIfEmpty(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

/// The platform's form: every text ends with a null character, and one more ends the list.
std::wstring filterList(std::wstring filter)
{
    if (!filter.empty()) filter += L'|';
    std::ranges::replace(filter, L'|', L'\0');
    return filter;
}

/// The dialog sets the current directory to the chosen folder, in some cases despite OFN_NOCHANGEDIR.
class KeptCurrentDirectory {
public:
    KeptCurrentDirectory() { ::GetCurrentDirectoryW(LongestPath, m_path.data()); }
    ~KeptCurrentDirectory() { ::SetCurrentDirectoryW(m_path.c_str()); }

private:
    std::wstring m_path = std::wstring(LongestPath, L'\0');
};

int CALLBACK selectInitialFolder(HWND dialog, UINT event, LPARAM, LPARAM folder)
{
    if (event == BFFM_INITIALIZED && folder) WindowRef(dialog).send(BFFM_SETSELECTIONW, TRUE, folder);
    return 0;
}

} // namespace

int messageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT flags)
{
    return ::MessageBoxW(ownerOrActive(owner), std::wstring(text).c_str(), std::wstring(caption).c_str(), flags);
}

int messageBoxInFront(std::wstring_view text, std::wstring_view caption, UINT flags)
{
    return ::MessageBoxW(nullptr, std::wstring(text).c_str(), std::wstring(caption).c_str(),
                         flags | MB_SETFOREGROUND | MB_TOPMOST);
}

std::optional<std::wstring> chooseFile(HWND owner, const FileDialogOptions& options)
{
    const std::wstring filter = filterList(options.filter);
    std::wstring path = options.fileName.size() < MAX_PATH ? options.fileName : std::wstring();
    path.resize(LongestPath);

    OPENFILENAMEW request{sizeof request};
    request.hwndOwner = ownerOrActive(owner);
    request.lpstrFilter = nullIfEmpty(filter);
    request.lpstrFile = path.data();
    request.nMaxFile = LongestPath;
    request.lpstrInitialDir = options.initialFolder.size() < MAX_PATH ? nullIfEmpty(options.initialFolder) : nullptr;
    request.lpstrTitle = nullIfEmpty(options.title);
    request.lpstrDefExt = nullIfEmpty(options.defaultExtension);
    request.Flags = options.flags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    request.FlagsEx = options.placesBar ? 0 : OFN_EX_NOPLACESBAR;

    const KeptCurrentDirectory directory;
    const auto run = options.kind == FileDialogKind::Open ? &::GetOpenFileNameW : &::GetSaveFileNameW;
    bool chosen = run(&request);
    if (!chosen && ::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        // The dialog does not even open with a proposed name that no file could have.
        path.front() = L'\0';
        chosen = run(&request);
    }
    return chosen ? std::optional<std::wstring>(path.c_str()) : std::nullopt;
}

std::optional<std::wstring> chooseFolder(HWND owner, std::wstring_view prompt, std::wstring_view initialFolder)
{
    const std::wstring title(prompt);
    const std::wstring initial(initialFolder);
    BROWSEINFOW request{.hwndOwner = ownerOrActive(owner),
                        .lpszTitle = title.c_str(),
                        .ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE,
                        .lpfn = &selectInitialFolder,
                        .lParam = toLParam(nullIfEmpty(initial))};
    const UniqueHandle<PIDLIST_ABSOLUTE, &::CoTaskMemFree> folder(::SHBrowseForFolderW(&request));
    std::array<wchar_t, MAX_PATH> path{};
    if (!folder || !::SHGetPathFromIDListW(folder.get(), path.data())) return std::nullopt;
    return path.data();
}

std::optional<COLORREF> chooseColor(HWND owner, COLORREF initial)
{
    static auto customColors = [] {
        std::array<COLORREF, 16> colors{};
        colors.fill(RGB(255, 255, 255));
        return colors;
    }();
    CHOOSECOLORW request{.lStructSize = sizeof request,
                         .hwndOwner = ownerOrActive(owner),
                         .rgbResult = initial,
                         .lpCustColors = customColors.data(),
                         .Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT};
    return ::ChooseColorW(&request) ? std::optional(request.rgbResult) : std::nullopt;
}

std::optional<FontChoice> chooseFont(HWND owner, const LOGFONTW& initial)
{
    LOGFONTW font = initial;
    CHOOSEFONTW request{.lStructSize = sizeof request,
                        .hwndOwner = ownerOrActive(owner),
                        .lpLogFont = &font,
                        .Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS | CF_EFFECTS};
    if (!::ChooseFontW(&request)) return std::nullopt;
    return FontChoice{font, request.iPointSize};
}

} // namespace win
