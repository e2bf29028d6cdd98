// Writes the open project as one HTML page that holds its own pictures.
#pragma once

#include "config/ProjectSetting.h"
#include "planstore/model/Handles.h"

#include <windows.h>

#include <string_view>

class HtmlExporter {
public:
    /// `owner` is disabled while the export runs.
    HtmlExporter(HWND owner, CIHtmlExportCfg config);

    /// True when the whole page has reached its target. A failure is shown to the user and leaves the target as it
    /// was; a cancelled export still writes what it has. Refuses to start inside another export.
    bool run(std::wstring_view title) const;

    /// The export handles messages while it runs; none of them may close the project.
    static bool isRunning();

private:
    const HWND m_owner;
    const CIHtmlExportCfg m_config;
};

/// The task of the open project that the settings name as their root; empty for the whole project.
CITask findExportRoot(const HtmlExportCfg& config);

/// Exports over the main window, with the title of the project's file.
bool exportHtml(const CIHtmlExportCfg& config, bool untitled);
