// The few things that every window reaches without being handed them. `getAppConfig`, `getMainWindow` and the single
// settings are in ControlHost.h.
#pragma once

#include "basekit/FilePathString.h"
#include "config/AppConfig.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"

#include <string_view>

/// While it lives, the manager is the one that `getDatabaseManager` gives, and it serves the controls as their host.
class [[nodiscard]] DocumentScope final : ControlHost {
public:
    explicit DocumentScope(DatabaseManager& manager);
    DocumentScope(const DocumentScope&) = delete;
    DocumentScope& operator=(const DocumentScope&) = delete;
    ~DocumentScope();

private:
    friend DatabaseManager* getDatabaseManager();
    friend void setGlobalAppConfig(CIAppConfig config);

    CIAppConfig getAppConfig() const override { return m_config; }
    HWND getMainWindow() const override;
    void setEditFocus(HWND editor, HWND returnTo) override { m_manager.setEditFocus(editor, returnTo); }
    void showHelpTopic(std::wstring_view page) override { m_manager.showHelpTopic(page); }

    DatabaseManager& m_manager;
    CIAppConfig m_config = makeCounted<AppConfig>();
    DocumentScope* m_previous;
    ControlHostScope m_controlHost{*this};
};

/// From now on `getAppConfig` gives this instead of the defaults. Needs a `DocumentScope`.
void setGlobalAppConfig(CIAppConfig config);
/// Null until the main window has announced itself, and after it is gone.
DocumentHost* getMainFrame();
TaskFilter& getTaskFilter();
/// The columns of that list in the layout in force, made when there are none; with `clear`, emptied for storing anew.
CIListSetting getListSetting(std::wstring_view name, bool clear = false);

/// Views skip their expensive painting while a macro has taken over the program.
void setScriptRunning(bool running);
bool isScriptRunning();

/// Set, through a `ScopedValue`, while a view handles one of its timers: scrolling must not end a bound edit.
inline bool viewTimerBusy = false;

/// Takes the focus away from an open in-place editor, which makes it store its value.
void finishInplaceEdit();

/// Where the configuration, the macros and the samples of this user are kept. It need not exist yet.
FilePathString getUserDataFolder();
