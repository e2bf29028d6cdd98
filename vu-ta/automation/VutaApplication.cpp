#include "vu-ta/automation/VutaApplication.h"

#include "basekit/DebugMessenger.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "comkit/Bstr.h"
#include "comkit/ErrorInfo.h"
#include "planauto/PlanAuto.h"
#include "planstore/model/Model.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/automation/ScriptRunningScope.h"
#include "vu-ta/automation/ScriptingEngine.h"
#include "vu-ta/controls/OutputListView.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/DataList.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr LONG NarrowestImage = 101;

const win::RegisteredMessage PaintFinishedMessage{L"CMainFrame::PaintFinished"};

class [[nodiscard]] BatchSuspension {
public:
    BatchSuspension(ScriptingEngine& macros, bool wanted)
        : m_macros(macros), m_suspended(wanted && macros.isUpdateBatchOpen())
    {
        if (m_suspended) m_macros.endUpdateBatch();
    }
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

std::wstring expandPath(BSTR text)
{
    FilePathString path(textOf(text));
    path.replaceEnvironmentStrings();
    return path;
}

bool mayWrite(const std::wstring& path, bool overwrite)
{
    return overwrite || !FileSystem::existsFile(path);
}

LONG scriptTruth(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// Handles what is in the queue now. The mark that ends it may be taken by a nested loop, so an empty queue does too.
void dispatchQueuedMessages(win::WindowRef frame)
{
    frame.post(PaintFinishedMessage);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != PaintFinishedMessage;) {
        if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
        DispatchMessageW(&message);
    }
}

} // namespace

CVutaApplication::CVutaApplication(AutomationHost& frame, DatabaseManager& manager, ScriptingEngine& macros)
    : m_frame(frame), m_manager(manager), m_macros(macros), m_programLife(macros.watch())
{}

bool CVutaApplication::permits(unsigned rules) const
{
    if (m_programLife.expired() || !getMainWindow().exists()) return false;
    if ((rules & NeedsProject) && !m_manager.getDatabase()) return false;
    if ((rules & NotInMacro) && m_macros.isUpdateBatchOpen()) return false;
    return !(rules & NotWhileBusy) || !m_frame.isBusy();
}

template <class Body>
HRESULT CVutaApplication::serve(unsigned rules, Body body)
{
    return guardComCall([&]() -> HRESULT {
        clearErrorInfo();
        if (!permits(rules)) return E_FAIL;
        const BatchSuspension suspension{m_macros, (rules & SuspendsBatch) != 0};
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return S_OK;
        } else if constexpr (std::is_same_v<decltype(body()), bool>) {
            return body() ? S_OK : E_FAIL;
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

template <class Value, class Body>
HRESULT CVutaApplication::answer(Value* result, unsigned rules, Body body)
{
    if (!result) return E_POINTER;
    *result = {};
    if constexpr (std::is_same_v<Value, BSTR>)
        return serve(rules, [&] { return returnText(body(), result); });
    else
        return serve(rules, [&] { *result = body(); });
}

HRESULT CVutaApplication::send(Command command, unsigned rules)
{
    return serve(rules, [&] { m_manager.getMainFrame()->sendCommand(command); });
}

HRESULT CVutaApplication::sendDeletion(Command command)
{
    return serve(NotWhileBusy, [&]() -> HRESULT {
        // Del passes over what may not change without a word, which a script must hear of all the same.
        if (const CIObject current = m_manager.getCurrentObject(); current && !mayBeDeleted(current)) return E_FAIL;
        const QuietRefusals refusals;
        m_manager.getMainFrame()->sendCommand(command);
        return refusals.firstRefusal().empty() ? S_OK : failWith(refusals.firstRefusal(), __uuidof(IVutaApp));
    });
}

// The program

HRESULT CVutaApplication::Quit()
{
    return serve(ReplacesProject, [&] { m_manager.getMainFrame()->postCommand(Command::Exit); });
}

HRESULT CVutaApplication::put_ReturnCode(LONG code)
{
    return serve(SuspendsBatch, [&] { m_frame.setReturnCode(code); });
}

HRESULT CVutaApplication::ExecuteMacro(BSTR macro)
{
    return serve(NotInMacro | NotWhileBusy, [&] { return m_macros.executeMacro(textOf(macro)); });
}

HRESULT CVutaApplication::get_Message(BSTR* text)
{
    return answer(text, Anytime, [&] { return m_message; });
}

HRESULT CVutaApplication::put_Message(BSTR text)
{
    return serve(Anytime, [&] { m_message = textOf(text); });
}

// The project's file

HRESULT CVutaApplication::Open(BSTR filePath)
{
    return serve(ReplacesProject, [&] { return m_frame.openProject(expandPath(filePath)); });
}

HRESULT CVutaApplication::Create(BSTR filePath, LONG overwrite)
{
    return serve(ReplacesProject, [&] {
        const std::wstring path = expandPath(filePath);
        return m_frame.queryCloseProject() && mayWrite(path, overwrite) && m_frame.createProject(path);
    });
}

HRESULT CVutaApplication::Save()
{
    return serve(SuspendsBatch | NotWhileBusy, [&] { return m_frame.saveProject(); });
}

HRESULT CVutaApplication::SaveAs(BSTR targetFile, LONG overwrite)
{
    return serve(ReplacesProject, [&] {
        const std::wstring path = expandPath(targetFile);
        return mayWrite(path, overwrite) && m_frame.saveProjectTo(path);
    });
}

HRESULT CVutaApplication::Close(LONG saveChanges)
{
    return serve(ReplacesProject, [&] {
        finishInplaceEdit();
        if (saveChanges && hasChanges() && !m_frame.saveProject()) return false;
        m_frame.closeProject();
        return true;
    });
}

HRESULT CVutaApplication::get_CurrentFilePath(BSTR* path)
{
    return answer(path, SuspendsBatch, [&] {
        const sptr<CIDB> database = m_manager.getDatabase();
        return database ? database->getDocumentFileName() : std::wstring();
    });
}

HRESULT CVutaApplication::get_HasChanges(LONG* changed)
{
    return answer(changed, Anytime, [&] { return hasChanges() ? 1 : 0; });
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
    if (imageWidth < NarrowestImage) return E_FAIL;
    return serve(NeedsProject | NotWhileBusy, [&] {
        BaseKit::trace(L"Starting export macro...");
        const CIHtmlExportCfg settings = getAppConfig()->htmlExportSettings;
        settings->imageWidth = static_cast<unsigned>(imageWidth);
        settings->exportDirectory = expandPath(outputFile);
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
    return answer(root, Anytime, [&] { return getComObject(m_manager.getRoot()).detach(); });
}

HRESULT CVutaApplication::CalculateProject()
{
    return serve(NeedsProject, [] { calculateProjectTimed(); });
}

HRESULT CVutaApplication::CheckDatabase()
{
    return serve(NeedsProject | SuspendsBatch, [&] {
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
    return takeStep(&DatabaseManager::undo);
}

HRESULT CVutaApplication::Redo()
{
    return takeStep(&DatabaseManager::redo);
}

HRESULT CVutaApplication::takeStep(bool (DatabaseManager::*step)())
{
    return serve(SuspendsBatch | NotWhileBusy, [&] {
        finishInplaceEdit();
        if ((m_manager.*step)()) return S_OK;
        // A step is not taken past changes that could not be stored.
        return m_manager.getCommitFailure().empty() ? S_FALSE
                                                    : failWith(m_manager.getCommitFailure(), __uuidof(IVutaApp));
    });
}

// The current object

HRESULT CVutaApplication::get_SelectedObject(IDispatch** object)
{
    return answer(object, Anytime, [&] { return getComObject(m_manager.getCurrentObject()).detach(); });
}

HRESULT CVutaApplication::put_SelectedObject(IDispatch* object)
{
    return serve(Anytime, [&] {
        if (const CIObject wanted = getCiObject(object)) m_manager.showItemById(wanted->getUID());
    });
}

HRESULT CVutaApplication::SelectNext()
{
    return serve(Anytime, [&] {
        m_manager.clearPendingSelection();
        if (CDataList* const list = m_frame.getActiveList()) list->selectNext();
    });
}

HRESULT CVutaApplication::SelectPrevious()
{
    return serve(Anytime, [&] {
        m_manager.clearPendingSelection();
        if (CDataList* const list = m_frame.getActiveList()) list->selectPrevious();
    });
}

HRESULT CVutaApplication::Copy(LONG additional)
{
    return serve(Anytime, [&] {
        const CIObject current = m_manager.getCurrentObject();
        return !current || m_manager.copyToClipboard(current, additional);
    });
}

HRESULT CVutaApplication::Cut(LONG additional)
{
    return serve(NotWhileBusy, [&]() -> HRESULT {
        const CIObject current = m_manager.getCurrentObject();
        if (!current) return S_OK;
        // What cannot be deleted is not put on the clipboard either, as with Ctrl+X.
        if (!mayBeDeleted(current)) return E_FAIL;
        const QuietRefusals refusals;
        if (isHeldByLockedReferrer(current)) return failWith(refusals.firstRefusal(), __uuidof(IVutaApp));
        if (!m_manager.copyToClipboard(current, additional)) return E_FAIL;
        if (const CITask task{current}) deleteItems(task, false);
        if (const CIResource resource{current}) deleteResourceConfirmed(resource);
        m_manager.updateViews(eModelUpdate::All);
        return S_OK;
    });
}

HRESULT CVutaApplication::Paste()
{
    return serve(NotWhileBusy, [&] { m_manager.paste(); });
}

// The windows

HRESULT CVutaApplication::ActivateView(ViewType view)
{
    // A script can pass any number, also one that the enumeration cannot hold.
    int number = 0;
    std::memcpy(&number, &view, sizeof number);
    return serve(Anytime, [&] {
        if (number == ViewType_Project) m_frame.activateProjectView();
        if (number == ViewType_Resource) m_frame.activateResourceView();
        return number == ViewType_Project || number == ViewType_Resource;
    });
}

// The outermost pair brackets one undo step: what was pending before it is a step of its own.
HRESULT CVutaApplication::DisableUiUpdates()
{
    return serve(NotInMacro, [&] {
        const bool isOutermost = !m_manager.areEventsSuspended();
        const HRESULT stored = isOutermost ? storeChanges() : S_OK;
        m_manager.suspendEvents();
        return stored;
    });
}

HRESULT CVutaApplication::EnableUiUpdates()
{
    return serve(NotInMacro, [&] {
        if (!m_manager.resumeEvents() || !m_manager.getDatabase()) return S_OK;
        {
            // Nobody knows what has changed meanwhile.
            const DatabaseUpdateLock update{AfterUpdate::KeepObject};
            m_manager.getProjectCalculation().reloadAvailabilities();
            calculateProjectTimed();
            m_manager.addModelUpdateFlags(eModelUpdate::All);
        }
        return storeChanges();
    });
}

HRESULT CVutaApplication::UpdateWindows()
{
    return serve(SuspendsBatch, [&] {
        const ScriptRunningScope painting{false};
        m_manager.updateViews(eModelUpdate::All);
        const win::WindowRef frame = getMainWindow();
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        dispatchQueuedMessages(frame);
    });
}

HRESULT CVutaApplication::TraceObjectMessage(BSTR text, IDispatch* object)
{
    return serve(Anytime, [&] {
        const CIObject subject = getCiObject(object);
        m_frame.writeMacroOutput(textOf(text), subject ? subject->getUID() : DBUID{});
    });
}

HRESULT CVutaApplication::ClearOutput()
{
    return serve(Anytime, [&] { m_frame.clearMacroOutput(); });
}

HRESULT CVutaApplication::stepOutput(int direction)
{
    return serve(Anytime, [&] {
        m_manager.clearPendingSelection();
        finishInplaceEdit();
        if (COutputListView* const list = m_frame.getCurrentOutputList()) list->selectRelative(direction);
    });
}

// The server

HRESULT CVutaApplication::OpenServerFile(BSTR serverFile, BSTR localFile)
{
    return serve(ReplacesProject, [&] {
        const std::wstring server = expandPath(serverFile);
        return FileSystem::existsFile(server) && m_frame.queryCloseProject() &&
               m_frame.openServerFile(server, expandPath(localFile));
    });
}

HRESULT CVutaApplication::LockItem(IDispatch* object)
{
    return serve(ServerJob, [&] {
        const CIObject item = getCiObject(object);
        return item && m_frame.lockServerTask(CITask{item});
    });
}

HRESULT CVutaApplication::UnlockItem(IDispatch* object)
{
    return serve(ServerJob, [&] {
        const CIObject item = getCiObject(object);
        if (item) m_frame.unlockServerTask(CITask{item});
        return static_cast<bool>(item);
    });
}

HRESULT CVutaApplication::LockFullProject(LONG* succeeded)
{
    return answer(succeeded, ServerJob, [&] {
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Lock full project");
        const bool locked = m_frame.lockFullProject();
        BaseKit::trace(BaseKit::eMessageLevel::Debug, locked ? L"Succeeded" : L"Failed");
        return scriptTruth(locked);
    });
}

HRESULT CVutaApplication::UpdateServer(LONG releaseLocks, LONG* succeeded)
{
    return answer(succeeded, ServerJob, [&] {
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Update server and release locks");
        return scriptTruth(m_frame.sendLocalChanges(releaseLocks));
    });
}

HRESULT CVutaApplication::UpdateClient()
{
    return serve(ServerJob, [&] { return m_frame.updateFromServer(); });
}

HRESULT CVutaApplication::ReleaseAllLocks()
{
    return serve(ServerJob, [&] { m_frame.releaseAllServerLocks(); });
}
