#include "vu-ta/automation/ScriptingEngine.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ScopedValue.h"
#include "basekit/Text.h"
#include "comkit/Bstr.h"
#include "planstore/model/Model.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/automation/ScriptErrorText.h"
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

constexpr HRESULT OutOfMemory = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 7);
constexpr HRESULT OutOfStackSpace = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 28);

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
        load(!std::exchange(m_reloadAfterStop, false));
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

void ScriptingEngine::load(bool stoppable)
{
    const ScopedValue loading{m_loading, true};
    releaseScript();

    std::vector<std::wstring> paths = m_userFolder.getFileList();
    std::ranges::move(m_sharedFolder.getFileList(), std::back_inserter(paths));
    m_scriptFiles = loadScriptFiles(paths);

    ComPtr<IDispatch> application = makeComObject<CVutaApplication>(m_frame, m_manager, *this);

    std::vector<std::wstring> names;
    std::map<std::wstring, std::size_t, std::less<>> files;
    std::size_t current = 0;
    const HWND owner = getMainWindow();
    const MacroFiber::Outcome outcome = m_fiber.run(
        [&] {
            m_host = makeComObject<CScriptHost>();
            m_host->setOwnerWindow(owner);
            if (FAILED(m_host->CreateEngine(makeBstr(L"VBScript").get()))) return;
            if (ComPtr<IUnknown> engine; SUCCEEDED(m_host->GetScript(engine.put())))
                m_fiber.setInterruptibleCode(*reinterpret_cast<void* const*>(engine.get()));
            m_host->AddScriptItem(makeBstr(L"Application").get(), m_forwarded.adopt(application.detach()).get());
            for (current = 0; current < m_scriptFiles.size(); ++current) {
                const ScriptFile& file = m_scriptFiles[current];
                m_host->AddScriptCode(makeBstr(file.code).get(), static_cast<LONG>(file.firstLine));
                if (m_fiber.isStopWanted()) return; // the file's own statements were stopped at a call
                // The engine does not tell where a procedure came from, so whatever is new belongs to this file.
                const ComPtr<IDispatch> script = m_host->getScriptDispatch();
                for (const ScriptProcedure& procedure :
                     script ? listProcedures(*script) : std::vector<ScriptProcedure>())
                    if (!procedure.hasParameters && files.emplace(procedure.name, current).second)
                        names.push_back(procedure.name);
            }
        },
        stoppable);
    const std::vector<ScriptError> errors = m_host ? takeErrors(*m_host, outcome) : std::vector<ScriptError>();
    if (MacroFiber::leftWhole(outcome)) {
        m_macroNames = std::move(names);
        m_macroFiles = std::move(files);
    } else {
        abandonEngine();
    }
    if (outcome != MacroFiber::Outcome::Finished && outcome != MacroFiber::Outcome::EndedOutOfStack) {
        const std::wstring file = current < m_scriptFiles.size() ? m_scriptFiles[current].fileName : std::wstring();
        m_frame.writeMacroOutput(formatText(L"Loading the macros was stopped in \"%s\".", file));
        m_frame.writeMacroOutput(describeStop(outcome));
    }
    writeScriptErrors(errors);
}

void ScriptingEngine::releaseScript()
{
    if (ComPtr<CScriptHost> host = std::exchange(m_host, nullptr))
        // What the engine runs as it closes runs as a macro does.
        m_fiber.run([&] {
            host->ReleaseObjects();
            host.reset();
        });
    m_macroNames.clear();
    m_macroFiles.clear();
}

/// Stopped code may have left the engine in any state, so nothing of it is called again, not even its release.
void ScriptingEngine::abandonEngine()
{
    static_cast<void>(m_host.detach());
    m_macroNames.clear();
    m_macroFiles.clear();
}

/// Without the failures of the calls that a stop refused, which its own line reports. The memory that the engine was
/// refused deep down is the stack that the script has used up.
std::vector<ScriptError> ScriptingEngine::takeErrors(CScriptHost& host, MacroFiber::Outcome outcome)
{
    std::vector<ScriptError> errors = host.takeErrors();
    std::erase_if(errors, [](const ScriptError& error) { return error.code == MacroFiber::StoppedCall; });
    if (outcome == MacroFiber::Outcome::EndedOutOfStack)
        for (ScriptError& error : errors)
            if (error.code == E_OUTOFMEMORY || error.code == OutOfMemory) {
                error.code = OutOfStackSpace;
                error.description.clear();
            }
    return errors;
}

std::wstring ScriptingEngine::describeStop(MacroFiber::Outcome outcome)
{
    return outcome == MacroFiber::Outcome::OutOfStack ? describeScriptErrorCode(OutOfStackSpace)
                                                      : std::wstring(L"Stopped by the user.");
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
    const bool outermost = !m_executing;
    const ScopedValue executing{m_executing, true};
    const win::FocusKeeper focus;
    endPendingEdit();

    const ComPtr<CScriptHost> host = m_host;
    std::vector<ScriptProcedure> procedures;
    if (host)
        m_fiber.run([&] {
            if (const ComPtr<IDispatch> script = host->getScriptDispatch()) procedures = listProcedures(*script);
        });
    const auto procedure = std::ranges::find(procedures, name, &ScriptProcedure::name);
    m_lastFailure.clear();
    if (procedure == procedures.end()) {
        m_lastFailure = formatText(L"Macro \"%s\" was not found!", name);
        m_frame.writeMacroOutput(m_lastFailure);
        return false;
    }

    if (outermost) m_frame.showMacroStatus(formatText(L"Running the macro %s... Esc or Ctrl+Break stops it.", name));
    const RunResult result = run(*host, *procedure);
    if (outermost) m_frame.showMacroStatus({});
    refreshAfterRun();
    const bool stopped =
        result.outcome == MacroFiber::Outcome::Stopped || result.outcome == MacroFiber::Outcome::StoppedAtCall;
    const bool ended =
        result.outcome == MacroFiber::Outcome::Finished || result.outcome == MacroFiber::Outcome::EndedOutOfStack;
    if (ended) {
        if (result.succeeded) return true;
        m_frame.writeMacroOutput(L"Macro execution failed -- see error output for details!");
        m_lastFailure = formatText(L"Macro \"%s\" failed", name);
    } else {
        if (m_host == host && !MacroFiber::leftWhole(result.outcome)) {
            abandonEngine();
            // A fresh engine for the next macro, once this run and any around it have ended.
            if (!m_wantedFolders) {
                m_wantedFolders = MacroFolders{m_userFolder.getStoredPath(), m_sharedFolder.getStoredPath()};
                m_reloadAfterStop = true;
            }
        }
        if (stopped) {
            m_lastFailure = formatText(L"Macro \"%s\" was stopped.", name);
            m_frame.writeMacroOutput(m_lastFailure);
        } else {
            m_frame.writeMacroOutput(L"Macro execution failed -- see error output for details!");
            m_frame.writeMacroOutput(describeStop(result.outcome));
            m_lastFailure = formatText(L"Macro \"%s\" failed: ", name) + describeStop(result.outcome);
        }
    }
    const wchar_t* separator = ended ? L": " : stopped ? L" " : L"; ";
    for (const std::wstring& line : writeScriptErrors(result.errors))
        m_lastFailure += std::exchange(separator, L"; ") + line;
    return false;
}

ScriptingEngine::RunResult ScriptingEngine::run(CScriptHost& host, const ScriptProcedure& procedure)
{
    const ScriptRunningScope running{true};
    const bool joinsOpenBatch = isUpdateBatchOpen();
    beginUpdateBatch();
    RunResult result;
    result.outcome = m_fiber.run(
        [&] {
            if (const ComPtr<IDispatch> script = host.getScriptDispatch())
                result.succeeded = callProcedure(*script, procedure);
        },
        true);
    // The host is ours and keeps its errors also when the engine was stopped.
    result.errors = takeErrors(host, result.outcome);
    if (!joinsOpenBatch) endUpdateBatch();
    return result;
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

std::vector<std::wstring> ScriptingEngine::writeScriptErrors(const std::vector<ScriptError>& errors) const
{
    std::vector<std::wstring> lines;
    for (const ScriptError& error : errors)
        for (std::wstring& line : describeScriptError(error, m_scriptFiles)) {
            m_frame.writeMacroOutput(line);
            lines.push_back(std::move(line));
        }
    return lines;
}
