/*
 * Keeps a chain of document scopes, linked through m_previous, whose innermost entry answers the
 * global look-ups for the manager, the main frame and the task filter. A new scope goes on top and
 * its destructor puts the one before back, so scopes must end in the reverse order of their
 * creation. The configuration belongs to a scope and goes with it, while the script flag lies
 * outside the scopes and outlives them.
 */
#include "vu-ta/document/AppGlobals.h"

#include "basekit/Environment.h"
#include "vu-ta/win/WindowRef.h"

#include <shlobj.h>

#include <string>
#include <utility>

namespace {

DocumentScope* currentScope = nullptr;
bool scriptRunning = false;

std::wstring applicationDataFolder()
{
    if (std::wstring folder = getEnvironmentValue(L"APPDATA"); !folder.empty()) return folder;

    wchar_t known[MAX_PATH] = {};
    // Reached only when APPDATA is missing or empty. CSIDL_FLAG_DONT_VERIFY gives the path without
    // checking that the folder exists; a failure gives an empty string.
    const HRESULT result =
        ::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, known);
    return SUCCEEDED(result) ? known : L"";
}

} // namespace

DocumentScope::DocumentScope(DatabaseManager& manager)
    : m_manager(manager), m_previous(std::exchange(currentScope, this))
{}

DocumentScope::~DocumentScope()
{
    currentScope = m_previous;
}

HWND DocumentScope::getMainWindow() const
{
    const DocumentHost* const frame = m_manager.getMainFrame();
    return frame ? frame->getMainWindow() : nullptr;
}

DatabaseManager* getDatabaseManager()
{
    return currentScope ? &currentScope->m_manager : nullptr;
}

void setGlobalAppConfig(CIAppConfig config)
{
    // A null handle brings the defaults back, so getAppConfig has an object to give.
    currentScope->m_config = config ? std::move(config) : makeCounted<AppConfig>();
}

DocumentHost* getMainFrame()
{
    return currentScope ? getDatabaseManager()->getMainFrame() : nullptr;
}

TaskFilter& getTaskFilter()
{
    return getDatabaseManager()->getTaskFilter();
}

CIListSetting getListSetting(std::wstring_view name, bool clear)
{
    ConfigList<ListSetting>& settings = getAppConfig()->viewSettings->listSettings;
    CIListSetting setting = settings.findOrCreate(name);
    // Leaves one entry per name: others that bear it are dropped, and the one just found or made
    // stays.
    std::erase_if(settings, [&](const CIListSetting& other) { return other != setting && other->name == name; });
    if (clear) {
        setting->columnNames.clear();
        setting->columnWidths.clear();
    }
    return setting;
}

void setScriptRunning(bool running)
{
    scriptRunning = running;
}

bool isScriptRunning()
{
    return scriptRunning;
}

void finishInplaceEdit()
{
    const DatabaseManager& manager = *getDatabaseManager();
    // An open editor loses the focus to its parent; only without one does the focus go to the
    // window noted for its return.
    if (const win::WindowRef editor = manager.getEditFocusWindow(); editor.exists())
        editor.parent().setFocus();
    else if (const win::WindowRef list = manager.getFocusReturnWindow(); list.exists())
        list.setFocus();
}

FilePathString getUserDataFolder()
{
    FilePathString folder = applicationDataFolder();
    folder << L"tarvik-software" << L"vu-ta";
    return folder;
}
