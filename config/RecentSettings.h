// What the program remembers of its own accord: projects, folders, searches, dialog positions and column widths.
#pragma once

#include "config/ConfigObject.h"
#include "config/ProjectSetting.h"

#include <string>
#include <vector>

/// The rectangle of a window on the screen, in 96-DPI units.
struct CONFIG_API WindowsPosition final : ConfigClass<WindowsPosition, eConfigType::WindowsPosition> {
    static constexpr int Maximized = 1;
    static constexpr int Normal = 2;

    std::wstring name;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int visibility = Normal;
    int activeTab = 0;

    std::span<const ConfigKey> getKeys() const override;
};
using CIWindowsPosition = sptr<WindowsPosition>;

/// The column layout of a list control, in that control's own encoding.
struct CONFIG_API ListColumns final : ConfigClass<ListColumns, eConfigType::ListColumns> {
    std::wstring name;
    std::vector<int> columns;

    std::span<const ConfigKey> getKeys() const override;
};
using CIListColumns = sptr<ListColumns>;

/// The folders in which the file dialogs start.
struct CONFIG_API Directories final : ConfigClass<Directories, eConfigType::Directories> {
    std::wstring fileOpenDir;
    std::wstring fileSaveAsDir;
    std::wstring serverFileOpenDir;
    std::wstring localServerFilesFileDir;
    std::wstring iCalImportDir;
    std::wstring iCalExportDir;
    std::wstring htmlExportDir;

    std::span<const ConfigKey> getKeys() const override;
};
using CIDirectories = sptr<Directories>;

struct CONFIG_API FindSettings final : ConfigClass<FindSettings, eConfigType::FindSettings> {
    bool matchCase = false;
    bool wholeWords = false;
    bool searchCalendars = true;
    bool searchResources = true;
    bool searchProjectTasks = true;
    bool searchResourceTasks = true;
    std::vector<std::wstring> findStrings; ///< most recent first
    std::vector<std::wstring> replaceStrings;

    std::span<const ConfigKey> getKeys() const override;
};
using CIFindSettings = sptr<FindSettings>;

struct CONFIG_API RecentSettings final : ConfigClass<RecentSettings, eConfigType::RecentSettings> {
    const CIDirectories directories = makeCounted<Directories>();
    const CIFindSettings findSettings = makeCounted<FindSettings>();
    ConfigList<ProjectSetting> projectSettings; ///< oldest first
    ConfigList<WindowsPosition> dialogPositions;
    ConfigList<ListColumns> columnSizes;

    std::span<const ConfigKey> getKeys() const override;
};
using CIRecentSettings = sptr<RecentSettings>;
