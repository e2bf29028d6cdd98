// The system's own dialogs. Each chooser gives nothing when the user cancels.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>
#include <string_view>

namespace win {

/// `flags` are the MB_ flags; returns IDOK, IDYES and so on. A null owner stands for the active window.
int messageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT flags = MB_OK);
/// For the time before the program has a window of its own: owned by no window, and so with its own button on the task
/// bar, and in front of all others, so that the user cannot miss it.
int messageBoxInFront(std::wstring_view text, std::wstring_view caption, UINT flags = MB_OK);
/// The width in which a box of these two breaks its text into lines; its text control may be wider, where the font
/// draws the lines wider than it measures them.
int messageLineWidth(HWND box);

enum class FileDialogKind { Open, Save };

struct FileDialogOptions {
    FileDialogKind kind = FileDialogKind::Open;
    std::wstring title = {};
    /// Descriptions and patterns in turn: L"Projects (*.px)|*.px|All files|*.*".
    std::wstring filter = {};
    /// Without the dot.
    std::wstring defaultExtension = {};
    std::wstring fileName = {};
    std::wstring initialFolder = {};
    /// The OFN_ flags.
    DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    bool placesBar = true;
};

/// Leaves the current directory of the process as it is.
[[nodiscard]] std::optional<std::wstring> chooseFile(HWND owner, const FileDialogOptions& options);
[[nodiscard]] std::optional<std::wstring> chooseFolder(HWND owner, std::wstring_view prompt,
                                                       std::wstring_view initialFolder = {});
/// Opens in full; the custom colours last as long as the process.
[[nodiscard]] std::optional<COLORREF> chooseColor(HWND owner, COLORREF initial);

struct FontChoice {
    LOGFONTW font = {};
    int tenthsOfPoint = 0;
};

[[nodiscard]] std::optional<FontChoice> chooseFont(HWND owner, const LOGFONTW& initial);

} // namespace win
