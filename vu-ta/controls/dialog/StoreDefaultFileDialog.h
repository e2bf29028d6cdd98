// The open and save dialog that starts in a remembered folder and remembers the folder of the chosen file.
#pragma once

#include "vu-ta/win/CommonDialogs.h"

#include <windows.h>

#include <string>

class CStoreDefaultFileDialog {
public:
    /// `options.fileName` may be a full path: when that file exists, the dialog starts in its folder instead.
    /// `rememberedFolder`, as a rule a setting, must outlive the dialog.
    CStoreDefaultFileDialog(win::FileDialogOptions options, std::wstring& rememberedFolder);

    /// IDOK or IDCANCEL.
    [[nodiscard]] int DoModal(HWND parent);
    /// The chosen file, after IDOK.
    const std::wstring& path() const { return m_path; }
    const win::FileDialogOptions& options() const { return m_options; }

private:
    win::FileDialogOptions m_options;
    std::wstring& m_rememberedFolder;
    std::wstring m_path;
};
