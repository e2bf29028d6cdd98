// The macros: the VBScript files of two watched folders, kept loaded in one engine and run by name.
#pragma once

#include "basekit/ComPtr.h"
#include "basekit/MonitoredFile.h"
#include "vu-ta/automation/ForwardedDispatch.h"
#include "vu-ta/automation/MacroFiber.h"
#include "vu-ta/automation/MacroFolders.h"
#include "vu-ta/automation/ScriptFile.h"
#include "vu-ta/document/Guards.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AutomationHost;
class CScriptHost;
class DatabaseManager;
struct ScriptError;
struct ScriptProcedure;

/// Script code can handle messages, so every operation may be called again from within a macro. The engine is never
/// replaced under running code: loading waits until that has ended.
///
/// The engine runs the files' own code and the macros on a fiber of its own (`MacroFiber`), on this thread, which does
/// nothing else meanwhile but paint; the engine's calls on the application object and on the plan's objects pass
/// through `ForwardedObjects`. A macro that the user stops ends through its calls, and one that recurses without end
/// through the memory that its engine is refused deep down, as after an error, and the engine stays. One that goes on
/// all the same leaves its engine behind: the next macro runs in a fresh one, which the keys cannot stop from loading
/// again what had loaded before. A load replaces the engine only once it has loaded every file; one that is stopped
/// leaves the macros loaded before, or, where there were none, loads again when a macro is next wanted. The files'
/// procedures reach the engine through its `ScriptLibrary` as code comes to use them, and the rest of each file as it
/// loads.
class ScriptingEngine {
public:
    ScriptingEngine(AutomationHost& frame, DatabaseManager& manager);
    ScriptingEngine(const ScriptingEngine&) = delete;
    ScriptingEngine& operator=(const ScriptingEngine&) = delete;
    ~ScriptingEngine();

    /// Watches these folders and loads their files into a new engine. Errors go to the Macro pane.
    void init(MacroFolders folders);
    /// Whether it has reloaded: after a file has changed, or, when `afterStoppedLoad`, after a stop left no engine
    /// that had loaded them all.
    bool reloadIfChanged(bool afterStoppedLoad = true);

    /// Runs the procedure of exactly this name as one undo step. False, after a word in the Macro pane, when there is
    /// none or it failed; what it has changed until then stays.
    bool executeMacro(std::wstring_view name);
    bool isExecuting() const { return m_executing; }
    /// Why the last run failed, on one line as a script's error reads it; empty after one that succeeded.
    const std::wstring& lastFailure() const { return m_lastFailure; }
    /// Ends the running macro as its user's key does; from any thread.
    void stopMacro() { m_fiber.requestStop(); }

    /// The procedures without parameters, in the order in which they were loaded.
    const std::vector<std::wstring>& getMacroNames() const { return m_macroNames; }
    /// The first file that defines the macro, and the line to edit it at. Empty and 0 for an unknown name.
    std::wstring getMacroFile(std::wstring_view name) const;
    int getMacroLine(std::wstring_view name) const;

    /// A running macro holds the calculation, the views and the undo step back in a batch.
    bool isUpdateBatchOpen() const { return m_batch.has_value(); }
    void beginUpdateBatch();
    void endUpdateBatch() { m_batch.reset(); }

    /// Expires with this object, which application objects in the hands of other programs can outlive.
    std::weak_ptr<const void> watch() const { return m_life; }

private:
    bool isScriptActive() const { return m_executing || m_loading; }
    struct RunResult {
        MacroFiber::Outcome outcome = MacroFiber::Outcome::Finished;
        bool succeeded = false;
        std::vector<ScriptError> errors;
    };

    void applyWantedFolders();
    void load(bool stoppable);
    void releaseScript();
    void releaseHost(ComPtr<CScriptHost> host);
    void abandonEngine();
    static std::vector<ScriptError> takeErrors(CScriptHost& host, MacroFiber::Outcome outcome);
    static std::wstring describeStop(MacroFiber::Outcome outcome);
    const ScriptFile* findFileOf(std::wstring_view macro) const;

    bool findAndRun(std::wstring_view name);
    RunResult run(CScriptHost& host, const ScriptProcedure& procedure);
    void endPendingEdit() const;
    void refreshAfterRun() const;
    /// Returns the lines.
    std::vector<std::wstring> writeScriptErrors(const std::vector<ScriptError>& errors,
                                                std::span<const ScriptFile> files) const;

    AutomationHost& m_frame;
    DatabaseManager& m_manager;
    const std::shared_ptr<const void> m_life = std::make_shared<bool>();

    MonitoredFolder m_userFolder;
    MonitoredFolder m_sharedFolder;
    std::optional<MacroFolders> m_wantedFolders;
    bool m_reloadAfterStop = false; ///< the wanted folders are those whose engine a stop left behind
    bool m_loadStopped = false;     ///< the last load was stopped, and no engine had loaded the files before

    MacroFiber m_fiber;
    ForwardedObjects m_forwarded{m_fiber};
    ComPtr<CScriptHost> m_host; ///< called on `m_fiber` only
    std::vector<ScriptFile> m_scriptFiles;
    std::vector<std::wstring> m_macroNames;
    std::map<std::wstring, std::size_t, std::less<>> m_macroFiles; ///< positions in `m_scriptFiles`

    std::optional<ModelChange> m_batch;
    std::wstring m_lastFailure;
    bool m_executing = false;
    bool m_loading = false; ///< a file's own statements run while it is loaded
};
