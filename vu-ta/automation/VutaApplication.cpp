/*
 * Carries out the calls that scripts and other programs make on the application object. Each call
 * passes through `serve`, directly or by way of `answer`, which checks the call's rules, closes a
 * running macro's batch where the rules ask for it, runs the body and turns its outcome into an
 * HRESULT. The bodies leave the work to the frame, the document manager and the macro engine.
 * Refusals are worded by the `why...` functions and reach the caller as COM error info, and most
 * go to the Output pane too. Bodies that replace the project test their arguments first, while the
 * old project is still open.
 */
#include "vu-ta/automation/VutaApplication.h"

#include "basekit/DebugMessenger.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "comkit/Bstr.h"
#include "comkit/ErrorInfo.h"
#include "planauto/PlanAuto.h"
#include "planstore/model/Model.h"
#include "planstore/model/Refusals.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/automation/ScriptRunningScope.h"
#include "vu-ta/automation/ScriptingEngine.h"
#include "vu-ta/controls/OutputListView.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/DataList.h"

#include <cstring>
#include <type_traits>

namespace {

// The smallest width that `WriteHtmlReport` accepts, in the unit of its `imageWidth`: 100 is
// refused, 101 passes.
constexpr LONG NarrowestImage = 101;

// The end mark that `dispatchQueuedMessages` posts for itself. Windows hands out the number for
// the name, so it cannot collide with the number of another registered message.
const win::RegisteredMessage PaintFinishedMessage{L"CMainFrame::PaintFinished"};

// Closes the macro's open batch for the length of a scope and begins a new one at its end, also
// when the scope is left by an exception. It must be a named object: a temporary would begin the
// batch again at once. Where no batch is open it does nothing, so a nested suspension leaves the
// reopening to the outer one.
class [[nodiscard]] BatchSuspension {
public:
    BatchSuspension(ScriptingEngine& macros, bool wanted)
        : m_macros(macros), m_suspended(wanted && macros.isUpdateBatchOpen())
    {
        if (m_suspended) m_macros.endUpdateBatch();
    }
    // A copy would begin the batch a second time when it is destroyed.
    BatchSuspension(const BatchSuspension&) = delete;
    BatchSuspension& operator=(const BatchSuspension&) = delete;
    ~BatchSuspension()
    {
        if (m_suspended) m_macros.beginUpdateBatch();
    }

private:
    ScriptingEngine& m_macros;
    bool m_suspended;
};

// Replaces environment variables in a path from a script, so `%TEMP%\a.htm` works as it does in a
// shell. A relative path stays relative here; callers that need a full one pass the result to
// `getFullPath`.
std::wstring expandPath(BSTR text)
{
    FilePathString path(textOf(text));
    path.replaceEnvironmentStrings();
    return path;
}

// Only an existing file stands in the way, and any nonzero `overwrite` from the script lifts that.
bool mayWrite(const std::wstring& path, bool overwrite)
{
    return overwrite || !FileSystem::existsFile(path);
}

// VARIANT_TRUE is -1, all bits set, which a script's bitwise `Not` turns into 0. With 1 for true,
// `Not` would give -2, which counts as true again.
LONG scriptTruth(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// Handles what is in the queue now. The mark that ends it may be taken by a nested loop, so an empty queue does too.
/// A macro's own call paints only: whatever else waits in the queue waits for the macro to end.
void dispatchQueuedMessages(win::WindowRef frame, bool inMacro)
{
    // Messages sent from other threads are delivered inside PeekMessage itself. The loop ends once
    // no window has anything left to paint, so it needs no end mark.
    if (inMacro) {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE);)
            DispatchMessageW(&message);
        return;
    }
    frame.post(PaintFinishedMessage);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != PaintFinishedMessage;) {
        // The quit message has been taken off the queue here, so it is posted again for the
        // program's main loop, which would otherwise never see it and go on running.
        if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
        DispatchMessageW(&message);
    }
}

/// Why an object that a script passes is none of the open project's: empty when it is one, or when it is no object of
/// a project at all. One that has left the project says how.
std::wstring whyObjectIsGone(IDispatch* object, const CIObject& found)
{
    return found ? std::wstring() : whyComObjectIsUnbound(object);
}

} // namespace

// The three references are not owned and may dangle once the program has closed, since a script
// elsewhere can hold this object longer. `m_programLife` expires with the macro engine and has to
// be asked before any of them is used.
CVutaApplication::CVutaApplication(AutomationHost& frame, DatabaseManager& manager, ScriptingEngine& macros)
    : m_frame(frame), m_manager(manager), m_macros(macros), m_programLife(macros.watch())
{}

// Gives the reason why a call may not run now, or an empty string when it may. The order matters:
// the program's life is tested first, because the later tests use the manager, the engine and the
// frame. `NotInMacro` is judged by the open batch.
std::wstring CVutaApplication::whyNotPermitted(std::wstring_view member, unsigned rules) const
{
    if (m_programLife.expired() || !getMainWindow().exists()) return whyProgramIsClosing();
    if ((rules & NeedsProject) && !m_manager.getDatabase()) return whyNoProject();
    if ((rules & NotInMacro) && m_macros.isUpdateBatchOpen()) return whyNotInMacro(member);
    if ((rules & NotWhileBusy) && m_frame.isBusy()) return whyBusy();
    return {};
}

// The common path of the calls. The error info is cleared first, so that a caller cannot take the
// reason of an earlier failure for that of this call.
template <class Body>
HRESULT CVutaApplication::serve(std::wstring_view member, unsigned rules, Body body)
{
    return guardComCall([&]() -> HRESULT {
        clearErrorInfo();
        if (const std::wstring why = whyNotPermitted(member, rules); !why.empty()) return fail(why);
        // Comes after the rules are checked, because `NotInMacro` looks for the very batch that
        // this closes. Being declared before `messages`, it is destroyed after it, so the batch
        // begins again only when the messages are no longer collected.
        const BatchSuspension suspension{m_macros, (rules & SuspendsBatch) != 0};
        // What the program would show in a box is the reason of the call's failure.
        const QuietMessages messages;
        // The body's return type decides. Without a value the call succeeds once the body has run;
        // false fails with the first message collected above; an HRESULT is passed on as it is. A
        // body of the last kind cannot reach this collector, so it opens one of its own where it
        // needs the text.
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return S_OK;
        } else if constexpr (std::is_same_v<decltype(body()), bool>) {
            return body() ? S_OK : failed(member, messages);
        } else {
            return body();
        }
    });
}

HRESULT CVutaApplication::storeChanges()
{
    if (m_manager.commitChanges()) return S_OK;
    return failWith(m_manager.getCommitFailure(), __uuidof(IVutaApp));
}

// Serves a member that gives a value back. The result is emptied before the rules are checked, so
// a refused call leaves the caller a zero, a null pointer or a null string and not what was in its
// variable.
template <class Value, class Body>
HRESULT CVutaApplication::answer(std::wstring_view member, Value* result, unsigned rules, Body body)
{
    if (!result) return E_POINTER;
    *result = {};
    // Making a string for the caller can fail by itself, so the HRESULT of `returnText` becomes
    // that of the call. The other values are simply assigned after the body has run.
    if constexpr (std::is_same_v<Value, BSTR>)
        return serve(member, rules, [&] { return returnText(body(), result); });
    else
        return serve(member, rules, [&] { *result = body(); });
}

// Reports a reason twice: as a line of output for the user, if there still is a main frame, and as
// error info for the calling script.
HRESULT CVutaApplication::fail(std::wstring_view why) const
{
    // The manager goes with the program, which this object can outlive.
    if (DocumentHost* const frame = m_programLife.expired() ? nullptr : m_manager.getMainFrame())
        frame->writeOutput(why);
    return failWith(why, __uuidof(IVutaApp));
}

// Ends a call whose work has failed, with the first collected message as the reason. If there is
// none, it falls back on a general sentence about the member, which goes through `fail` and so
// into the output as well.
HRESULT CVutaApplication::failed(std::wstring_view member, const QuietMessages& messages) const
{
    // The Output pane has that one already.
    if (!messages.first().empty()) return failWith(messages.first(), __uuidof(IVutaApp));
    return fail(whyCallFailed(member));
}

HRESULT CVutaApplication::refuseChange(const CIObject& object) const
{
    return fail(whyChangeIsRefused(object, describeLockHolder(object)));
}

HRESULT CVutaApplication::send(Command command, unsigned rules)
{
    return serve(L"", rules, [&] { m_manager.getMainFrame()->sendCommand(command); });
}

// Sends a command only if the program would offer it now. A disabled command would otherwise look
// like a success to the script, so the reason is worked out here: a task that is not writable is
// reported as a refused change, anything else as a command that does nothing for this object.
HRESULT CVutaApplication::sendToCurrentTask(std::wstring_view member, Command command)
{
    return serve(member, NeedsProject, [&]() -> HRESULT {
        const CIObject current = m_manager.getCurrentObject();
        if (!current) return fail(whyNoCurrentObject());
        if (!m_frame.isCommandEnabled(command)) {
            const CITask task{current};
            if (task && !task->isWritable()) return refuseChange(task);
            return fail(whyCommandDoesNothing(member, current));
        }
        m_manager.getMainFrame()->sendCommand(command);
        return S_OK;
    });
}

// Deletes the current object through the menu command, after testing beforehand what the command
// would silently skip. Without a current object the test for subtasks is passed over, and
// `refuseDeletion` gives the reason.
HRESULT CVutaApplication::sendDeletion(std::wstring_view member, Command command)
{
    return serve(member, NotWhileBusy, [&]() -> HRESULT {
        // Del passes over what may not change without a word, which a script must hear of all the same.
        const CIObject current = m_manager.getCurrentObject();
        const CITask task{current};
        // Its menu item is grey then.
        if (current && command == Command::DeleteWithoutChildren && (!task || task->tasks().empty()))
            return fail(whyNoSubtasks(current));
        if (const HRESULT refused = refuseDeletion(current); FAILED(refused)) return refused;
        if (command == Command::DeleteWithoutChildren) {
            // `task` cannot be empty here: for this command the test above has already turned away
            // whatever is no task or has no subtasks. One child that may not be deleted refuses
            // the whole call before anything has changed.
            for (const CITask& child : task->tasks())
                if (!mayBeDeleted(child)) return refuseChange(child);
        }
        const QuietMessages messages;
        m_manager.getMainFrame()->sendCommand(command);
        return messages.first().empty() ? S_OK : failWith(messages.first(), __uuidof(IVutaApp));
    });
}

HRESULT CVutaApplication::refuseDeletion(const CIObject& current) const
{
    if (!current) return fail(whyNoCurrentObject());
    if (mayBeDeleted(current)) return S_OK;
    // A writable object that still may not be deleted is held by its parent, so the parent is
    // named. For a writable task below a locked one, the script reads who holds the upper one.
    return refuseChange(current->isWritable() ? current->getParent() : current);
}

// A project counts as shared when its root carries a client GUID. Without an open project the
// answer is false.
bool CVutaApplication::isShared() const
{
    const CIRoot root = m_manager.getRoot();
    return root && !root->getClientGuid().empty();
}

// The program

HRESULT CVutaApplication::Quit()
{
    // The exit is posted where other commands are sent, so that this call can return to the script
    // before the program begins to close.
    return serve(L"Quit", ReplacesProject, [&] { m_manager.getMainFrame()->postCommand(Command::Exit); });
}

HRESULT CVutaApplication::put_ReturnCode(LONG code)
{
    return serve(L"ReturnCode", SuspendsBatch, [&] { m_frame.setReturnCode(code); });
}

HRESULT CVutaApplication::ExecuteMacro(BSTR macro)
{
    return serve(L"ExecuteMacro", NotInMacro | NotWhileBusy, [&] {
        // The run is one step, which its end commits. A step that cannot be stored for Undo stays in the plan, and the
        // Output pane says so.
        return m_macros.executeMacro(textOf(macro)) ? S_OK : fail(m_macros.lastFailure());
    });
}

HRESULT CVutaApplication::get_Message(BSTR* text)
{
    return answer(L"Message", text, Anytime, [&] { return m_message; });
}

HRESULT CVutaApplication::put_Message(BSTR text)
{
    return serve(L"Message", Anytime, [&] { m_message = textOf(text); });
}

// The project's file

HRESULT CVutaApplication::Open(BSTR filePath)
{
    return serve(L"Open", ReplacesProject, [&]() -> HRESULT {
        // Before the open project closes, so that a wrong path costs nothing.
        if (const HRESULT refused = refusePath(L"Open", filePath, true); FAILED(refused)) return refused;
        const std::wstring path = FileSystem::getFullPath(expandPath(filePath));
        const QuietMessages messages;
        if (m_frame.openProject(path)) return S_OK;
        // No message and a project that is still open mean that closing the old one was cancelled.
        // If there is a message, or no project is left, opening itself has failed.
        return messages.first().empty() && m_manager.getDatabase() ? fail(whyCloseWasCancelled(L"Open"))
                                                                   : failed(L"Open", messages);
    });
}

HRESULT CVutaApplication::Create(BSTR filePath, LONG overwrite)
{
    return serve(L"Create", ReplacesProject, [&]() -> HRESULT {
        // Before the open project closes, so that the refusal costs nothing.
        if (const HRESULT refused = refusePath(L"Create", filePath, false); FAILED(refused)) return refused;
        const std::wstring path = expandPath(filePath);
        if (!mayWrite(path, overwrite)) return fail(whyFileExists(path));
        const QuietMessages messages;
        if (m_frame.createProject(path)) return S_OK;
        return messages.first().empty() && m_manager.getDatabase() ? fail(whyCloseWasCancelled(L"Create"))
                                                                   : failed(L"Create", messages);
    });
}

HRESULT CVutaApplication::Save()
{
    return serve(L"Save", NeedsProject | SuspendsBatch | NotWhileBusy, [&]() -> HRESULT {
        const QuietMessages messages;
        return m_frame.saveProject() ? S_OK : failed(L"Save", messages);
    });
}

HRESULT CVutaApplication::SaveAs(BSTR targetFile, LONG overwrite)
{
    return serve(L"SaveAs", ReplacesProject | NeedsProject, [&]() -> HRESULT {
        if (const HRESULT refused = refusePath(L"SaveAs", targetFile, false); FAILED(refused)) return refused;
        const std::wstring path = expandPath(targetFile);
        if (!mayWrite(path, overwrite)) return fail(whyFileExists(path));
        const QuietMessages messages;
        return m_frame.saveProjectTo(path) ? S_OK : failed(L"SaveAs", messages);
    });
}

// Tests a path without touching the open project. Folders are tested before missing files, so a
// folder given to `Open` is reported as a folder and not as a file that does not exist.
// `mustExist` is false where the file is about to be written; `mayWrite` then deals with one that
// is already there.
HRESULT CVutaApplication::refusePath(std::wstring_view member, BSTR filePath, bool mustExist) const
{
    if (textOf(filePath).empty()) return fail(whyPathIsEmpty(member));
    const std::wstring path = FileSystem::getFullPath(expandPath(filePath));
    if (FileSystem::existsDir(path)) return fail(whyPathIsFolder(path));
    if (mustExist && !FileSystem::existsFile(path)) return fail(whyFileIsMissing(path));
    return S_OK;
}

HRESULT CVutaApplication::Close(LONG saveChanges)
{
    return serve(L"Close", ReplacesProject, [&] {
        finishInplaceEdit();
        // When saving fails the project stays open, and `serve` makes the call's failure out of
        // the false. With `saveChanges` 0 the changes are not saved here.
        if (saveChanges && hasChanges() && !m_frame.saveProject()) return false;
        m_frame.closeProject();
        return true;
    });
}

HRESULT CVutaApplication::get_CurrentFilePath(BSTR* path)
{
    return answer(L"CurrentFilePath", path, SuspendsBatch, [&] {
        const sptr<CIDB> database = m_manager.getDatabase();
        return database ? database->getDocumentFileName() : std::wstring();
    });
}

HRESULT CVutaApplication::get_HasChanges(LONG* changed)
{
    return answer(L"HasChanges", changed, Anytime, [&] { return hasChanges() ? 1 : 0; });
}

bool CVutaApplication::hasChanges() const
{
    const sptr<CIDB> database = m_manager.getDatabase();
    return database && database->isModified();
}

HRESULT CVutaApplication::WriteHtmlReport(BSTR outputFile, LONG imageWidth, LONG resourceVacations,
                                          LONG resourceOverview, LONG autoScaledSingleTasks, LONG thirtyDaySingleTasks,
                                          LONG ninetyDaySingleTasks, LONG oneYearSingleTasks, LONG autoScaledProject,
                                          LONG thirtyDayProject, LONG ninetyDayProject, LONG oneYearProject)
{
    // This also keeps negative widths from the conversion to unsigned below, where -1 would become
    // a huge number. The refusal still goes through `serve`, so the error info is cleared and a
    // closing program is reported first.
    if (imageWidth < NarrowestImage)
        return serve(L"WriteHtmlReport", Anytime, [&] { return fail(whyImageIsTooNarrow(imageWidth)); });
    return serve(L"WriteHtmlReport", NeedsProject | NotWhileBusy, [&] {
        BaseKit::trace(L"Starting export macro...");
        const CIHtmlExportCfg settings = getAppConfig()->htmlExportSettings;
        settings->imageWidth = static_cast<unsigned>(imageWidth);
        settings->exportDirectory = expandPath(outputFile);
        // The arguments and the settings use different words: the `...SingleTasks` switches set
        // the `...Resource` ones, and `autoScaledProject` sets `totalProject`. All of them are
        // LONGs passed by position, so a swapped pair would compile unnoticed.
        settings->automaticResource = autoScaledSingleTasks;
        settings->thirtyDayResource = thirtyDaySingleTasks;
        settings->ninetyDayResource = ninetyDaySingleTasks;
        settings->oneYearResource = oneYearSingleTasks;
        settings->totalProject = autoScaledProject;
        settings->thirtyDayProject = thirtyDayProject;
        settings->ninetyDayProject = ninetyDayProject;
        settings->oneYearProject = oneYearProject;
        settings->resourceVacations = resourceVacations;
        settings->resourceLoads = resourceOverview;

        const ScriptRunningScope painting{false};
        return m_frame.writeHtmlReport(settings);
    });
}

// The plan

HRESULT CVutaApplication::get_Database(IDispatch** root)
{
    // `detach` passes the reference on to the caller, who has to release it, as with any COM out
    // parameter.
    return answer(L"Database", root, Anytime, [&] { return getComObject(m_manager.getRoot()).detach(); });
}

HRESULT CVutaApplication::CalculateProject()
{
    return serve(L"CalculateProject", NeedsProject, [] { calculateProjectTimed(); });
}

HRESULT CVutaApplication::CheckDatabase()
{
    return serve(L"CheckDatabase", NeedsProject | SuspendsBatch, [&] {
        // Both checks collect into this one object, the second of them inside a calculation run,
        // and the findings are written together at the end.
        MessageCollector findings;
        ProjectCheck::integrityCheck(m_manager.getDatabase().get(), &findings);
        m_manager.runCalculation([&] {
            ProjectCheck{&findings}.check(m_manager.getProjectCalculation(), m_manager.getRoot(),
                                          m_manager.getReferenceDay());
        });
        m_frame.writeCheckOutput(findings);
    });
}

HRESULT CVutaApplication::Undo()
{
    return takeStep(false);
}

HRESULT CVutaApplication::Redo()
{
    return takeStep(true);
}

// Takes one step back or forward. When that fails, the reasons are tried from the most specific to
// the most general: changes that could not be stored, a message shown on the way, an empty step
// list, and last a general sentence.
HRESULT CVutaApplication::takeStep(bool redo)
{
    return serve(redo ? L"Redo" : L"Undo", NeedsProject | SuspendsBatch | NotWhileBusy, [&] {
        // An edit still open in a cell is ended first, so that the step is not taken underneath
        // it.
        finishInplaceEdit();
        const QuietMessages messages;
        if (redo ? m_manager.redo() : m_manager.undo()) return S_OK;
        // A step is not taken past changes that could not be stored.
        if (const std::wstring& failure = m_manager.getCommitFailure(); !failure.empty())
            return failWith(failure, __uuidof(IVutaApp));
        // Nor one whose blocks the working copy cannot give back; the Output pane has that already.
        if (!messages.first().empty()) return failWith(messages.first(), __uuidof(IVutaApp));
        const sptr<CIDB> database = m_manager.getDatabase();
        if ((redo ? database->getRedoCount() : database->getUndoCount()) == 0) return fail(whyNoStepIsLeft(redo));
        return fail(whyCallFailed(redo ? L"Redo" : L"Undo"));
    });
}

// The current object

HRESULT CVutaApplication::get_SelectedObject(IDispatch** object)
{
    return answer(L"SelectedObject", object, Anytime,
                  [&] { return getComObject(m_manager.getCurrentObject()).detach(); });
}

HRESULT CVutaApplication::put_SelectedObject(IDispatch* object)
{
    return serve(L"SelectedObject", NeedsProject, [&] {
        const CIObject wanted = getCiObject(object);
        if (const std::wstring gone = whyObjectIsGone(object, wanted); !gone.empty()) return fail(gone);
        // The object is looked up by its id. Both an argument that is no project object and one
        // that cannot be shown end in the same refusal.
        return wanted && m_manager.showItemById(wanted->getUID()) ? S_OK : fail(whyNotSelectable(L"SelectedObject"));
    });
}

HRESULT CVutaApplication::SelectNext()
{
    return serve(L"SelectNext", Anytime, [&] {
        m_manager.clearPendingSelection();
        // Without an active list nothing moves, and the call still succeeds.
        if (CDataList* const list = m_frame.getActiveList()) list->selectNext();
    });
}

HRESULT CVutaApplication::SelectPrevious()
{
    return serve(L"SelectPrevious", Anytime, [&] {
        m_manager.clearPendingSelection();
        if (CDataList* const list = m_frame.getActiveList()) list->selectPrevious();
    });
}

HRESULT CVutaApplication::Copy(LONG additional)
{
    return serve(L"Copy", NeedsProject, [&] {
        const CIObject current = m_manager.getCurrentObject();
        if (!current) return fail(whyNoCurrentObject());
        const QuietMessages messages;
        return m_manager.copyToClipboard(current, additional) ? S_OK : failed(L"Copy", messages);
    });
}

HRESULT CVutaApplication::Cut(LONG additional)
{
    return serve(L"Cut", NotWhileBusy, [&]() -> HRESULT {
        const CIObject current = m_manager.getCurrentObject();
        // What cannot be deleted is not put on the clipboard either, as with Ctrl+X.
        if (const HRESULT refused = refuseDeletion(current); FAILED(refused)) return refused;
        const QuietMessages messages;
        // The collector is already open, so a message from this check becomes the reason of the
        // failure.
        if (isHeldByLockedReferrer(current)) return failed(L"Cut", messages);
        // The copy comes before the deletion: if the clipboard cannot be filled, the plan stays as
        // it was.
        if (!m_manager.copyToClipboard(current, additional)) return failed(L"Cut", messages);
        // The conversion gives an empty handle for an object of another kind, so each line acts
        // only on its own.
        if (const CITask task{current}) deleteItems(task, false);
        if (const CIResource resource{current}) deleteResourceConfirmed(resource);
        m_manager.updateViews(eModelUpdate::All);
        return S_OK;
    });
}

HRESULT CVutaApplication::Paste()
{
    return serve(L"Paste", NeedsProject | NotWhileBusy,
                 [&] { return m_manager.paste() ? S_OK : fail(whyNothingToPaste()); });
}

// The windows

HRESULT CVutaApplication::ActivateView(ViewType view)
{
    // A script can pass any number, also one that the enumeration cannot hold.
    int number = 0;
    std::memcpy(&number, &view, sizeof number);
    return serve(L"ActivateView", Anytime, [&] {
        if (number == ViewType_Project) m_frame.activateProjectView();
        if (number == ViewType_Resource) m_frame.activateResourceView();
        return number == ViewType_Project || number == ViewType_Resource ? S_OK : fail(whyViewIsUnknown(number));
    });
}

// The outermost pair brackets one undo step: what was pending before it is a step of its own.
HRESULT CVutaApplication::DisableUiUpdates()
{
    return serve(L"DisableUiUpdates", NotInMacro, [&] {
        // A batch that failed to begin is not left open by a script that stops at the failure.
        if (!m_manager.areEventsSuspended())
            if (const HRESULT stored = storeChanges(); FAILED(stored)) return stored;
        // Calls nest, and each one suspends once more. In Disable, Disable, Enable, Enable only
        // the first Disable stores what was pending, and only the last Enable gets past
        // `resumeEvents` to calculate and commit.
        m_manager.suspendEvents();
        return S_OK;
    });
}

HRESULT CVutaApplication::EnableUiUpdates()
{
    return serve(L"EnableUiUpdates", NotInMacro, [&] {
        if (!m_manager.areEventsSuspended()) return fail(whyNoBatchIsOpen());
        // An inner pair ends here, and so does a batch during which the project was closed, as
        // there is nothing left to calculate.
        if (!m_manager.resumeEvents() || !m_manager.getDatabase()) return S_OK;
        {
            // Nobody knows what has changed meanwhile.
            const DatabaseUpdateLock update{AfterUpdate::KeepObject};
            m_manager.getProjectCalculation().reloadAvailabilities();
            calculateProjectTimed();
            m_manager.addModelUpdateFlags(eModelUpdate::All);
        }
        // The batch is in the plan either way; what cannot be stored for Undo the Output pane tells.
        (void)m_manager.commitChanges();
        return S_OK;
    });
}

HRESULT CVutaApplication::UpdateWindows()
{
    return serve(L"UpdateWindows", SuspendsBatch, [&] {
        const ScriptRunningScope painting{false};
        m_manager.updateViews(eModelUpdate::All);
        const win::WindowRef frame = getMainWindow();
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The engine is asked whether a macro runs, not whether a batch is open: this call has
        // suspended the batch, so that answer would be no even within a macro.
        dispatchQueuedMessages(frame, m_macros.isExecuting());
    });
}

HRESULT CVutaApplication::TraceObjectMessage(BSTR text, IDispatch* object)
{
    return serve(L"TraceObjectMessage", Anytime, [&] {
        const CIObject subject = getCiObject(object);
        // The object is optional. Without one the line is written with an empty id.
        m_frame.writeMacroOutput(textOf(text), subject ? subject->getUID() : DBUID{});
    });
}

HRESULT CVutaApplication::ClearOutput()
{
    return serve(L"ClearOutput", Anytime, [&] { m_frame.clearMacroOutput(); });
}

HRESULT CVutaApplication::stepOutput(int direction)
{
    return serve(L"", Anytime, [&] {
        m_manager.clearPendingSelection();
        finishInplaceEdit();
        if (COutputListView* const list = m_frame.getCurrentOutputList()) list->selectRelative(direction);
    });
}

// The server

HRESULT CVutaApplication::OpenServerFile(BSTR serverFile, BSTR localFile)
{
    return serve(L"OpenServerFile", ReplacesProject, [&]() -> HRESULT {
        const std::wstring server = expandPath(serverFile);
        if (!FileSystem::existsFile(server)) return fail(whyFileIsMissing(server));
        const QuietMessages messages;
        // The server file was tested before this, so a wrong path does not close the project. If
        // the user keeps the project open, the second call is not made.
        const bool opened = m_frame.queryCloseProject() && m_frame.openServerFile(server, expandPath(localFile));
        return opened ? S_OK : failed(L"OpenServerFile", messages);
    });
}

HRESULT CVutaApplication::LockItem(IDispatch* object)
{
    return serve(L"LockItem", ServerJob, [&]() -> HRESULT {
        const CIObject item = getCiObject(object);
        if (const std::wstring gone = whyObjectIsGone(object, item); !gone.empty()) return fail(gone);
        // From here on `item` is known to be a task of a shared project. An argument that is no
        // project object at all passes the test above and is refused here as not being a task.
        if (const HRESULT refused = refuseLockChange(item); FAILED(refused)) return refused;
        const CITask task{item};
        // The exchange reopens the project, so what the client file knows is read first.
        const std::wstring holder = describeLockHolder(task);
        const std::wstring name = describeObject(task);
        const QuietMessages messages;
        if (m_frame.lockServerTask(task)) return S_OK;
        return fail(whyLockIsRefused(name, holder, messages.first()));
    });
}

HRESULT CVutaApplication::UnlockItem(IDispatch* object)
{
    return serve(L"UnlockItem", ServerJob, [&]() -> HRESULT {
        const CIObject item = getCiObject(object);
        if (const std::wstring gone = whyObjectIsGone(object, item); !gone.empty()) return fail(gone);
        if (const HRESULT refused = refuseLockChange(item); FAILED(refused)) return refused;
        m_frame.unlockServerTask(CITask{item});
        return S_OK;
    });
}

HRESULT CVutaApplication::LockFullProject(LONG* succeeded)
{
    // A lock that is not obtained is no failed call: the HRESULT is S_OK and `succeeded` holds 0.
    // Only a broken rule makes the call itself fail.
    return answer(L"LockFullProject", succeeded, ServerJob, [&] {
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Lock full project");
        const bool locked = m_frame.lockFullProject();
        BaseKit::trace(BaseKit::eMessageLevel::Debug, locked ? L"Succeeded" : L"Failed");
        return scriptTruth(locked);
    });
}

HRESULT CVutaApplication::UpdateServer(LONG releaseLocks, LONG* succeeded)
{
    // Does by hand what `answer` does for others, because this body needs both an HRESULT for the
    // refusal and a value for the result.
    if (!succeeded) return E_POINTER;
    *succeeded = {};
    return serve(L"UpdateServer", ServerJob, [&]() -> HRESULT {
        // Without a server file the send dialog would wait for one, and hold the script until somebody answered.
        if (!isShared()) return fail(whyNotShared());
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Update server and release locks");
        *succeeded = scriptTruth(m_frame.sendLocalChanges(releaseLocks));
        return S_OK;
    });
}

HRESULT CVutaApplication::UpdateClient()
{
    return serve(L"UpdateClient", ServerJob, [&]() -> HRESULT {
        if (!isShared()) return fail(whyNotShared());
        const QuietMessages messages;
        return m_frame.updateFromServer() ? S_OK : failed(L"UpdateClient", messages);
    });
}

HRESULT CVutaApplication::ReleaseAllLocks()
{
    return serve(L"ReleaseAllLocks", ServerJob, [&]() -> HRESULT {
        if (!isShared()) return fail(whyNotShared());
        m_frame.releaseAllServerLocks();
        return S_OK;
    });
}

// The conditions that locking and unlocking share: the object must be a task, and the project must
// be shared. The object is tested first, so its fault is the one reported when both fail.
HRESULT CVutaApplication::refuseLockChange(const CIObject& item) const
{
    if (!CITask{item}) return fail(whyNotATask(item));
    return isShared() ? S_OK : fail(whyNotShared());
}
