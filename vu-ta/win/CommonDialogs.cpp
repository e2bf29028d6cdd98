#include "vu-ta/win/CommonDialogs.h"

#include "basekit/UniqueHandle.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/WindowRef.h"

#include <cderr.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <utility>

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

/// The control of a message box that holds its text.
constexpr int MessageTextId = 0xFFFF;
/// Where the text control keeps the width of its lines once it is wider.
constexpr wchar_t MessageRoomProperty[] = L"vu-ta.MessageLineWidth";
/// As the box's text control, of SS_LEFT and SS_NOPREFIX, lays its text out.
constexpr UINT MessageTextFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

/// Draws the text broken into lines as wide as the box measured them, into the wider control.
LRESULT CALLBACK paintMessageText(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR room)
{
    if (message == WM_NCDESTROY) {
        ::RemovePropW(label, MessageRoomProperty);
        ::RemoveWindowSubclass(label, paintMessageText, 0);
    }
    if (message != WM_PAINT) return ::DefSubclassProc(label, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(label, &paint);
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        ::GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    RECT client{};
    ::GetClientRect(label, &client);
    if (brush) ::FillRect(dc, &client, brush);
    ::SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring text = WindowRef(label).text();
    RECT lines{0, 0, static_cast<LONG>(room), client.bottom};
    ::DrawTextW(dc, text.c_str(), -1, &lines, MessageTextFormat | DT_NOCLIP);
    ::SelectObject(dc, oldFont);
    ::EndPaint(label, &paint);
    return 0;
}

/// The box lays its text out by the font's measure, and at some resolutions the font draws wider than it measures, so
/// that the ends of the longest lines are cut off. Then the text keeps its lines, and the box grows by what they draw
/// beyond their room. A box whose text draws within its room stays as it is.
void fitMessageText(HWND box)
{
    const HWND label = ::GetDlgItem(box, MessageTextId);
    if (!label) return;
    const WindowRef text(label);
    const Rect client = text.clientRect();
    const int room = client.width();
    int painted = room;
    {
        const ClientDc dc(label);
        const Selection font(dc, reinterpret_cast<HFONT>(text.send(WM_GETFONT)));
        painted = paintedBlockWidth(dc, text.text(), room, MessageTextFormat);
    }
    if (painted <= room || !::SetWindowSubclass(label, paintMessageText, 0, static_cast<DWORD_PTR>(room))) return;
    ::SetPropW(label, MessageRoomProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(room)));

    const int wider = painted - room;
    RECT place{};
    ::GetWindowRect(label, &place);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(label, nullptr, 0, 0, place.right - place.left + wider, place.bottom - place.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons are centred below the text.
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds{};
        ::GetWindowRect(child, &bounds);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&bounds), 2);
        if (bounds.top >= place.bottom)
            ::SetWindowPos(child, nullptr, bounds.left + wider / 2, bounds.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame{};
    ::GetWindowRect(box, &frame);
    ::SetWindowPos(box, nullptr, frame.left - wider / 2, frame.top, frame.right - frame.left + wider,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

thread_local HHOOK t_boxHook = nullptr;

LRESULT CALLBACK watchBoxActivation(int code, WPARAM window, LPARAM details)
{
    const HHOOK hook = t_boxHook;
    const auto activated = reinterpret_cast<HWND>(window);
    // Another window of the thread may be activated first, as an owner is.
    if (code == HCBT_ACTIVATE && hook && ::GetDlgItem(activated, MessageTextId)) {
        ::UnhookWindowsHookEx(std::exchange(t_boxHook, nullptr));
        fitMessageText(activated);
    }
    return ::CallNextHookEx(hook, code, window, details);
}

int showMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT flags)
{
    // The box is laid out by the time it is activated first. A box shown while another one waits, as from a sent
    // message, has a hook of its own, and the other's comes back after it.
    const HHOOK outer =
        std::exchange(t_boxHook, ::SetWindowsHookExW(WH_CBT, watchBoxActivation, nullptr, ::GetCurrentThreadId()));
    const int answer = ::MessageBoxW(owner, std::wstring(text).c_str(), std::wstring(caption).c_str(), flags);
    if (t_boxHook) ::UnhookWindowsHookEx(t_boxHook);
    t_boxHook = outer;
    return answer;
}

} // namespace

int messageLineWidth(HWND box)
{
    const HWND label = ::GetDlgItem(box, MessageTextId);
    if (!label) return 0;
    if (const HANDLE room = ::GetPropW(label, MessageRoomProperty))
        return static_cast<int>(reinterpret_cast<INT_PTR>(room));
    return WindowRef(label).clientRect().width();
}

int messageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT flags)
{
    return showMessageBox(ownerOrActive(owner), text, caption, flags);
}

int messageBoxInFront(std::wstring_view text, std::wstring_view caption, UINT flags)
{
    return showMessageBox(nullptr, text, caption, flags | MB_SETFOREGROUND | MB_TOPMOST);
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
