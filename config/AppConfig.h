// The root of the application's settings. Including it brings in every settings class.
#pragma once

#include "config/AppViewSettings.h"
#include "config/Appearance.h"
#include "config/ConfigObject.h"
#include "config/ProjectSetting.h"
#include "config/RecentSettings.h"

#include <string>
#include <vector>

/// A flag is true for as long as its warning is still to be shown.
struct CONFIG_API ShowAgainOptions final : ConfigClass<ShowAgainOptions, eConfigType::ShowAgainOptions> {
    bool taskFilterOffOnCreate = true;
    bool changesInCalendarsWarning = true;
    bool addTemporaryTaskToFilter = true;
    bool changeProjectStartDateWarning = true;
    bool downgradeIntoAssignedTask = true;
    bool unassignMilestoneTask = true;
    bool openReadOnlyFile = true;
    bool reconnectServerFile = true;

    std::span<const ConfigKey> getKeys() const override;
};
using CIShowAgainOptions = sptr<ShowAgainOptions>;

/// What a new task starts with. This library does not know the data model, so its enumerations appear as numbers.
struct CONFIG_API DatabaseDefaults final : ConfigClass<DatabaseDefaults, eConfigType::DatabaseDefaults> {
    int taskDefaultScheduleType = 1;   ///< eScheduleType::Dynamic
    int taskDefaultAllocationType = 1; ///< eAllocationType::Full
    double taskDefaultWork = 0;        ///< days

    std::span<const ConfigKey> getKeys() const override;
};
using CIDatabaseDefaults = sptr<DatabaseDefaults>;

/// A keyboard shortcut bound to a named command.
struct CONFIG_API CommandCfg final : ConfigClass<CommandCfg, eConfigType::Command> {
    std::wstring commandName;
    std::wstring key;

    std::span<const ConfigKey> getKeys() const override;
};
using CICommand = sptr<CommandCfg>;

struct CONFIG_API AppConfig final : ConfigClass<AppConfig, eConfigType::AppConfig> {
    static constexpr int ToolbarSeparator = -1;

    bool showToolbar = true;
    bool showStatusbar = true;
    bool toolbarNewLine = false;
    bool showDebugMessages = false;
    bool showHoursAsWorkTime = false;
    bool alignSprintTasks = false;
    bool autoSaveLayout = false;
    std::wstring dateDisplayString = L"DD.MM.YYYY";
    std::wstring fullDateDisplayString = L"DD.MM.YYYY";
    std::wstring taskDisplayString = L"$(Name) $(ResourceInitials) : $(Work) ($(Progress) done)";
    std::wstring editorPath = L"Notepad.exe";
    std::wstring macroPath;
    int serverCheckTimer = 300;  ///< seconds
    unsigned mouseMoveDelta = 8; ///< pixels the mouse travels before a drag begins

    std::vector<int> toolbarCommands;     ///< command ids and separators; empty for the standard toolbar
    std::vector<unsigned> disabledChecks; ///< check rule numbers
    ConfigList<CommandCfg> commands;

    CIWindowsPosition windowsPosition; ///< of the main window; empty until that has been closed once
    const CIAppearance appearance = makeCounted<Appearance>();
    const CIDatabaseDefaults objectDefaults = makeCounted<DatabaseDefaults>();
    const CIShowAgainOptions showAgainOptions = makeCounted<ShowAgainOptions>();
    const CIHtmlExportCfg htmlExportSettings = makeCounted<HtmlExportCfg>();
    const CIRecentSettings recentSettings = makeCounted<RecentSettings>();
    const CIAppViewSettings viewSettings = makeCounted<AppViewSettings>(); ///< the layout in force
    ConfigList<AppViewSettings> storedViewSettings;

    /// Replaces the main window's position by one with default values.
    CIWindowsPosition createWindowsPosition() { return windowsPosition = makeCounted<WindowsPosition>(); }

    std::span<const ConfigKey> getKeys() const override;
};
using CIAppConfig = sptr<AppConfig>;
