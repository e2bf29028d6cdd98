/*
 * Loads macro files into a VBScript engine, runs macros by name and reports their errors to the
 * frame. Script code runs inside m_fiber, whose outcome decides whether an engine is kept,
 * released or given up without another call. Requests for folders wait in m_wantedFolders while a
 * script is active, and applyWantedFolders takes them up afterwards. A load builds a new host
 * while the old one waits, and puts the old one back if it is stopped. m_macroFiles holds indexes
 * into m_scriptFiles, so the two must be replaced together.
 */
#include "vu-ta/automation/ScriptingEngine.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ScopedValue.h"
#include "basekit/Text.h"
#include "comkit/Bstr.h"
#include "planstore/model/Model.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/automation/ScriptErrorText.h"
#include "vu-ta/automation/ScriptHost.h"
#include "vu-ta/automation/ScriptLibrary.h"
#include "vu-ta/automation/ScriptOutline.h"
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

// Run-time errors of a script in the form of an HRESULT, with the script's error number in the low
// word: number 7 gives 0x800A0007 and number 28 gives 0x800A001C.
constexpr HRESULT OutOfMemory = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 7);
constexpr HRESULT OutOfStackSpace = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 28);

void watchFolder(MonitoredFolder& folder, const std::wstring& pattern)
{
    // An empty pattern ends the watch. One equal to the stored path leaves the folder as it is,
    // which is the case when reloadIfChanged passes the stored paths back in.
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
    // Looks again after each load, so folders that were asked for during the load are loaded in
    // the next round. While a script is active nothing is taken, and the request stays for a later
    // call.
    while (!isScriptActive()) {
        const std::optional<MacroFolders> folders = std::exchange(m_wantedFolders, std::nullopt);
        if (!folders) return;
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"init script engine from \"%s\"\n and \"%s\"",
                       folders->userPattern, folders->sharedPattern);
        watchFolder(m_userFolder, folders->userPattern);
        watchFolder(m_sharedFolder, folders->sharedPattern);
        // The flag is set when findAndRun has given up an engine. The load that replaces it cannot
        // be stopped, and the exchange makes this hold for one load only.
        load(!std::exchange(m_reloadAfterStop, false));
    }
}

bool ScriptingEngine::reloadIfChanged(bool afterStoppedLoad)
{
    if (isScriptActive()) return false;
    // The single | asks both folders, where || would leave the second unasked once the first has
    // changed.
    const bool changed = (m_userFolder.checkChange() | m_sharedFolder.checkChange()) != eChangeDetect::Unchanged;
    if (!changed && !(afterStoppedLoad && m_loadStopped)) return false;

    MacroFolders folders{m_userFolder.getStoredPath(), m_sharedFolder.getStoredPath()};
    BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Reloading scripfiles, Sources = \n\"%s\" and \n\"%s\")",
                   folders.userPattern, folders.sharedPattern);
    init(std::move(folders));
    return true;
}

void ScriptingEngine::load(bool stoppable)
{
    const ScopedValue loading{m_loading, true};
    std::vector<std::wstring> paths = m_userFolder.getFileList();
    std::ranges::move(m_sharedFolder.getFileList(), std::back_inserter(paths));

    // What was loaded before waits aside until the new engine has loaded every file; meanwhile the files' own
    // statements, and the macros that they may run, see the new one.
    ComPtr<CScriptHost> previousHost = std::exchange(m_host, nullptr);
    // The new files must be in place before the run below, which reads them from the member by
    // index. The old ones are kept because a stopped load puts them back together with their host.
    std::vector<ScriptFile> previousFiles = std::exchange(m_scriptFiles, loadScriptFiles(paths));
    std::vector<std::wstring> previousNames = std::exchange(m_macroNames, {});
    std::map<std::wstring, std::size_t, std::less<>> previousMacroFiles = std::exchange(m_macroFiles, {});

    ComPtr<IDispatch> application = makeComObject<CVutaApplication>(m_frame, m_manager, *this);

    std::vector<std::wstring> names;
    std::map<std::wstring, std::size_t, std::less<>> files;
    // Declared outside the run so that after a stop it still tells which file was being loaded.
    std::size_t current = 0;
    const HWND owner = getMainWindow();
    const MacroFiber::Outcome outcome = m_fiber.run(
        [&] {
            m_host = makeComObject<CScriptHost>();
            m_host->setOwnerWindow(owner);
            if (FAILED(m_host->CreateEngine(makeBstr(L"VBScript").get()))) return;
            // A COM object begins with the pointer to its table of methods. That pointer, not the
            // address of the object, is what the fiber gets.
            if (ComPtr<IUnknown> engine; SUCCEEDED(m_host->GetScript(engine.put())))
                m_fiber.setInterruptibleCode(*reinterpret_cast<void* const*>(engine.get()));
            m_host->AddScriptItem(makeBstr(L"Application").get(), m_forwarded.adopt(application.detach()).get());
            ScriptLibrary& library = m_host->library();
            for (current = 0; current < m_scriptFiles.size(); ++current) {
                const ScriptFile& file = m_scriptFiles[current];
                // A file with errors defines nothing and runs nothing, as when the engine compiles it whole.
                if (!m_host->checkSyntax(file.code, static_cast<LONG>(file.firstLine))) continue;
                if (!m_fiber.goesOn()) return;
                if (const std::optional<ScriptOutline> outline = outlineScript(file.code)) {
                    std::size_t taken = 0;
                    for (const ScriptProcedureText& procedure : outline->procedures) {
                        // Esc is seen only where the keys are looked at.
                        if (++taken % 1024 == 0 && !m_fiber.goesOn()) return;
                        const unsigned line = file.firstLine + procedure.line;
                        std::wstring code = file.code.substr(procedure.begin, procedure.end - procedure.begin);
                        // The option holds for the code that it is given with, on the procedure's first line.
                        library.add(procedure.name,
                                    outline->optionExplicit ? L"Option Explicit : " + code : std::move(code), line);
                        // Only what can be run as a macro is listed: public and without
                        // parameters. The emplace fails for a name already met, so the same
                        // spelling is listed once, under the first file that has it.
                        if (!procedure.isPrivate && !procedure.hasParameters &&
                            files.emplace(procedure.name, current).second)
                            names.push_back(procedure.name);
                    }
                    // Comes after all procedures of the file have been added, since its statements
                    // may call one that stands further down, and before the rest is given to the
                    // engine, which may run it at once.
                    library.giveUsedBy(outline->rest);
                    if (!m_fiber.goesOn()) return;
                    m_host->AddScriptCode(makeBstr(outline->rest).get(), static_cast<LONG>(file.firstLine));
                } else {
                    m_host->AddScriptCode(makeBstr(file.code).get(), static_cast<LONG>(file.firstLine));
                    // The engine does not tell where a procedure came from, so whatever is new belongs to this file.
                    const ComPtr<IDispatch> script = m_host->getScriptDispatch();
                    for (const ScriptProcedure& procedure :
                         script ? listProcedures(*script) : std::vector<ScriptProcedure>()) {
                        // The list covers everything the engine has, also procedures of earlier
                        // files. For those the library merely forgets a text that has already been
                        // given, and a later procedure of the name still goes to the engine at
                        // once.
                        library.markInUse(procedure.name);
                        if (!procedure.hasParameters && files.emplace(procedure.name, current).second)
                            names.push_back(procedure.name);
                    }
                }
                if (m_fiber.isStopWanted()) return; // the file's own statements were stopped at a call
            }
            m_host->endSyntaxChecks();
        },
        stoppable);
    // Taken while m_host is still the host of this load, as the lines below may release it or let
    // it go. It may be empty if the run ended before the host was made.
    const std::vector<ScriptError> errors = m_host ? takeErrors(*m_host, outcome) : std::vector<ScriptError>();
    // A file whose statements recursed without end has loaded, with its error.
    if (outcome == MacroFiber::Outcome::Finished || outcome == MacroFiber::Outcome::EndedOutOfStack) {
        // Published only now, so while the files load the engine has no macro names or macro files
        // to offer.
        m_macroNames = std::move(names);
        m_macroFiles = std::move(files);
        m_loadStopped = false;
        // The old engine is closed after the new state is complete, because closing it may run
        // script code, which then finds the new macros.
        releaseHost(std::move(previousHost));
        writeScriptErrors(errors, m_scriptFiles);
        return;
    }
    ComPtr<CScriptHost> stopped = std::exchange(m_host, std::move(previousHost));
    // An engine left whole can be closed in the ordinary way. Otherwise its reference is dropped
    // without a release, so that no code of it runs again.
    if (MacroFiber::leftWhole(outcome))
        releaseHost(std::move(stopped));
    else
        static_cast<void>(stopped.detach()); // as `abandonEngine` does
    // The files of the stopped load are still needed below, for the name of the file and for the
    // errors, whose line numbers refer to them and not to the files put back.
    const std::vector<ScriptFile> stoppedFiles = std::exchange(m_scriptFiles, std::move(previousFiles));
    m_macroNames = std::move(previousNames);
    m_macroFiles = std::move(previousMacroFiles);
    // The index equals the number of files when the stop came after the last of them, and the name
    // is then empty.
    const std::wstring file = current < stoppedFiles.size() ? stoppedFiles[current].fileName : std::wstring();
    m_frame.writeMacroOutput(formatText(L"Loading the macros was stopped in \"%s\".", file));
    m_frame.writeMacroOutput(describeStop(outcome));
    // Without an engine that has loaded them all, they load again as soon as they are wanted.
    m_loadStopped = !m_host;
    m_frame.writeMacroOutput(m_host ? L"The macros loaded before stay loaded."
                                    : L"The macros load again when one is next run or listed.");
    writeScriptErrors(errors, stoppedFiles);
}

void ScriptingEngine::releaseScript()
{
    // The exchange empties m_host first, so whatever the engine runs as it closes no longer finds
    // a host here.
    releaseHost(std::exchange(m_host, nullptr));
    m_macroNames.clear();
    m_macroFiles.clear();
}

// Takes over the caller's reference. ReleaseObjects has to come first, since the engine holds a
// reference on the host and the reset alone would not free it. Both happen inside the fiber, and
// an empty pointer does nothing.
void ScriptingEngine::releaseHost(ComPtr<CScriptHost> host)
{
    if (host)
        // What the engine runs as it closes runs as a macro does.
        m_fiber.run([&] {
            host->ReleaseObjects();
            host.reset();
        });
}

/// Stopped code may have left the engine in any state, so nothing of it is called again, not even its release.
void ScriptingEngine::abandonEngine()
{
    // Detaching gives up the pointer without a Release, so the host and its engine stay in memory.
    // Copies held elsewhere can still be released, as the count cannot reach zero through them.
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
    // Only with this outcome is a memory error read as used-up stack; with others it keeps its
    // code. The description goes too, because it was written for the old code.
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
    // Meant for outcomes that cut a run short. Every outcome but OutOfStack reads as a stop by the
    // user, so a caller must sort out the finished ones before.
    return outcome == MacroFiber::Outcome::OutOfStack ? describeScriptErrorCode(OutOfStackSpace)
                                                      : std::wstring(L"Stopped by the user.");
}

const ScriptFile* ScriptingEngine::findFileOf(std::wstring_view macro) const
{
    const auto found = m_macroFiles.find(macro);
    // The pointer leads into m_scriptFiles and holds until a load replaces them. The name has to
    // match in case as well, since the map compares the strings as they are.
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
    // Searches the text as it was loaded, which may differ from the file on disk by now. The
    // result is 0 for a macro that is not known.
    return file ? findMacroLine(file->code, name) : 0;
}

// Running

bool ScriptingEngine::executeMacro(std::wstring_view name)
{
    const std::wstring macro(name); // it may view a name that the reload frees
    // Comes before the lookup, so that an edited file takes effect with this very run.
    reloadIfChanged();
    const bool succeeded = findAndRun(macro);
    // Takes up what had to wait for the run: folders asked for by then, or the fresh engine after
    // one was given up. For a macro run from within another, the request waits for the outer one.
    applyWantedFolders();
    return succeeded;
}

bool ScriptingEngine::findAndRun(std::wstring_view name)
{
    // Read before the next line sets the flag. A macro started by another one therefore leaves the
    // status text of the outer one alone.
    const bool outermost = !m_executing;
    const ScopedValue executing{m_executing, true};
    const win::FocusKeeper focus;
    endPendingEdit();

    // An own reference keeps the host alive through the run even if m_host is replaced meanwhile,
    // and lets the code below see whether it was.
    const ComPtr<CScriptHost> host = m_host;
    std::vector<ScriptProcedure> procedures;
    if (host)
        m_fiber.run([&] {
            // The engine lists only procedures that it has been given, so the macro must be handed
            // over before the list is made, and with it those that it names.
            host->library().give(name);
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
    // The host cannot be empty here, as without one the list is empty and the function has already
    // returned.
    const RunResult result = run(*host, *procedure);
    if (outermost) m_frame.showMacroStatus({});
    // Done for failed and stopped macros too, since they may have changed the data before they
    // ended.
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
        // If a run within this one has already given up or replaced the engine, m_host differs
        // from the local copy, and the newer host is left alone.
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
    // The first error follows the text above it and the others are set apart by semicolons: a
    // macro A that failed with two errors gives Macro "A" failed: first; second. After a stop,
    // whose text ends in a full stop, a blank is enough.
    const wchar_t* separator = ended ? L": " : stopped ? L" " : L"; ";
    for (const std::wstring& line : writeScriptErrors(result.errors, m_scriptFiles))
        m_lastFailure += std::exchange(separator, L"; ") + line;
    return false;
}

ScriptingEngine::RunResult ScriptingEngine::run(CScriptHost& host, const ScriptProcedure& procedure)
{
    const ScriptRunningScope running{true};
    // Asked before the batch is begun. If one was already open, as for a macro run within another,
    // it belongs to the outer code and is left open at the end.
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
    // A second call keeps the open batch. Calls are not counted, so one end closes it however
    // often it was begun, which is why run checks who opened it.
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
    // A macro may have deleted the current task or left it outside the filter. The database is
    // asked first, so that a deleted task is not looked at further, and one that is merely hidden
    // becomes an exception and stays in view.
    if (root && current && m_manager.getDatabase()->containsObject(current.get()) && !filter.isTaskShown(current))
        filter.addException(current->getUID());
    filter.removeMissingResources(root ? root->getResourceRoot() : CIResourceRoot{});

    // Comes after the changes to the filter, so that the views are updated with its new state.
    m_manager.updateViews(eModelUpdate::All);
    getMainWindow().invalidateWithChildren();
}

std::vector<std::wstring> ScriptingEngine::writeScriptErrors(const std::vector<ScriptError>& errors,
                                                             std::span<const ScriptFile> files) const
{
    // The lines are also returned, for findAndRun to add to m_lastFailure. One error can give
    // several, and the files passed in must be those that its line number was given for.
    std::vector<std::wstring> lines;
    for (const ScriptError& error : errors)
        for (std::wstring& line : describeScriptError(error, files)) {
            m_frame.writeMacroOutput(line);
            lines.push_back(std::move(line));
        }
    return lines;
}
