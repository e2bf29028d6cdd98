#include "vu-ta/automation/ScriptingEngine.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ScopedValue.h"
#include "basekit/Text.h"
#include "comkit/Bstr.h"
#include "planstore/model/Model.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/automation/ScriptHost.h"
#include "vu-ta/automation/ScriptProcedures.h"
#include "vu-ta/automation/ScriptRunningScope.h"
#include "vu-ta/automation/VutaApplication.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"
#include "vu-ta/win/FocusKeeper.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

void watchFolder(MonitoredFolder& folder, const std::wstring& pattern)
{
    if (pattern.empty())
        folder = {};
    else if (pattern != folder.getStoredPath())
        folder.init(pattern);
}

} // namespace

ScriptingEngine::ScriptingEngine(AutomationHost& frame, DatabaseManager& manager) : m_frame(frame), m_manager(manager)
{}

ScriptingEngine::~ScriptingEngine()
{
    releaseScript();
}

// Loading

void ScriptingEngine::init(MacroFolders folders)
{
    m_wantedFolders = std::move(folders);
    applyWantedFolders();
}

void ScriptingEngine::applyWantedFolders()
{
    while (!isScriptActive()) {
        const std::optional<MacroFolders> folders = std::exchange(m_wantedFolders, std::nullopt);
        if (!folders) return;
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"init script engine from \"%s\"\n and \"%s\"",
                       folders->userPattern, folders->sharedPattern);
        watchFolder(m_userFolder, folders->userPattern);
        watchFolder(m_sharedFolder, folders->sharedPattern);
        load();
    }
}

bool ScriptingEngine::reloadIfChanged()
{
    if (isScriptActive()) return false;
    if ((m_userFolder.checkChange() | m_sharedFolder.checkChange()) == eChangeDetect::Unchanged) return false;

    MacroFolders folders{m_userFolder.getStoredPath(), m_sharedFolder.getStoredPath()};
    BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Reloading scripfiles, Sources = \n\"%s\" and \n\"%s\")",
                   folders.userPattern, folders.sharedPattern);
    init(std::move(folders));
    return true;
}

void ScriptingEngine::load()
{
    const ScopedValue loading{m_loading, true};
    releaseScript();

    std::vector<std::wstring> paths = m_userFolder.getFileList();
    std::ranges::move(m_sharedFolder.getFileList(), std::back_inserter(paths));
    m_scriptFiles = loadScriptFiles(paths);

    m_host = makeComObject<CScriptHost>();
    if (FAILED(m_host->CreateEngine(makeBstr(L"VBScript").get()))) return;
    m_host->AddScriptItem(makeBstr(L"Application").get(),
                          makeComObject<CVutaApplication>(m_frame, m_manager, *this).get());
    for (std::size_t index = 0; index < m_scriptFiles.size(); ++index) {
        const ScriptFile& file = m_scriptFiles[index];
        m_host->AddScriptCode(makeBstr(file.code).get(), static_cast<LONG>(file.firstLine));
        collectMacroNames(index);
    }
    writeScriptErrors();
}

/// The engine does not tell where a procedure came from, so whatever is new belongs to the file just added.
void ScriptingEngine::collectMacroNames(std::size_t file)
{
    const ComPtr<IDispatch> script = m_host->getScriptDispatch();
    if (!script) return;
    for (const ScriptProcedure& procedure : listProcedures(*script))
        if (!procedure.hasParameters && m_macroFiles.emplace(procedure.name, file).second)
            m_macroNames.push_back(procedure.name);
}

void ScriptingEngine::releaseScript()
{
    if (const ComPtr<CScriptHost> host = std::exchange(m_host, nullptr)) host->ReleaseObjects();
    m_macroNames.clear();
    m_macroFiles.clear();
}

const ScriptFile* ScriptingEngine::findFileOf(std::wstring_view macro) const
{
    const auto found = m_macroFiles.find(macro);
    return found != m_macroFiles.end() ? &m_scriptFiles[found->second] : nullptr;
}

std::wstring ScriptingEngine::getMacroFile(std::wstring_view name) const
{
    const ScriptFile* const file = findFileOf(name);
    return file ? file->fileName : std::wstring();
}

int ScriptingEngine::getMacroLine(std::wstring_view name) const
{
    const ScriptFile* const file = findFileOf(name);
    return file ? findMacroLine(file->code, name) : 0;
}

// Running

bool ScriptingEngine::executeMacro(std::wstring_view name)
{
    const std::wstring macro(name); // it may view a name that the reload frees
    reloadIfChanged();
    const bool succeeded = findAndRun(macro);
    applyWantedFolders();
    return succeeded;
}

bool ScriptingEngine::findAndRun(std::wstring_view name)
{
    const ScopedValue executing{m_executing, true};
    const win::FocusKeeper focus;
    endPendingEdit();

    const ComPtr<IDispatch> script = m_host ? m_host->getScriptDispatch() : nullptr;
    const std::vector<ScriptProcedure> procedures = script ? listProcedures(*script) : std::vector<ScriptProcedure>();
    const auto procedure = std::ranges::find(procedures, name, &ScriptProcedure::name);
    m_lastFailure.clear();
    if (procedure == procedures.end()) {
        m_lastFailure = formatText(L"Macro \"%s\" was not found!", name);
        m_frame.writeMacroOutput(m_lastFailure);
        return false;
    }

    const bool succeeded = run(*script, *procedure);
    refreshAfterRun();
    if (succeeded) return true;
    m_frame.writeMacroOutput(L"Macro execution failed -- see error output for details!");
    m_lastFailure = formatText(L"Macro \"%s\" failed", name);
    const wchar_t* separator = L": ";
    for (const std::wstring& line : writeScriptErrors())
        m_lastFailure += std::exchange(separator, L"; ") + line;
    return false;
}

bool ScriptingEngine::run(IDispatch& script, const ScriptProcedure& procedure)
{
    const ScriptRunningScope running{true};
    const bool joinsOpenBatch = isUpdateBatchOpen();
    beginUpdateBatch();
    const bool succeeded = callProcedure(script, procedure);
    if (!joinsOpenBatch) endUpdateBatch();
    return succeeded;
}

void ScriptingEngine::beginUpdateBatch()
{
    if (!m_batch) m_batch.emplace();
}

/// An editor that outlives its edit, as that of the documentation does, keeps the focus.
void ScriptingEngine::endPendingEdit() const
{
    const win::FocusKeeper focus;
    if (win::WindowRef(m_manager.getEditFocusWindow()).hasFocus()) finishInplaceEdit();
}

void ScriptingEngine::refreshAfterRun() const
{
    const CIRoot root = m_manager.getRoot();
    TaskFilter& filter = m_manager.getTaskFilter();
    const CITask current{m_manager.getCurrentObject()};
    if (root && current && m_manager.getDatabase()->containsObject(current.get()) && !filter.isTaskShown(current))
        filter.addException(current->getUID());
    filter.removeMissingResources(root ? root->getResourceRoot() : CIResourceRoot{});

    m_manager.updateViews(eModelUpdate::All);
    getMainWindow().invalidateWithChildren();
}

std::vector<std::wstring> ScriptingEngine::writeScriptErrors() const
{
    std::vector<std::wstring> lines;
    for (const ScriptError& error : m_host->takeErrors())
        for (std::wstring& line : describeScriptError(error, m_scriptFiles)) {
            m_frame.writeMacroOutput(line);
            lines.push_back(std::move(line));
        }
    return lines;
}
