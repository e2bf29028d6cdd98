// The application object: the running program, as macros and other programs drive it.
#pragma once

#include "comkit/Dispatch.h"
#include "planstore/model/Handles.h"
#include "vu-ta/automation/VutaTypes.h"
#include "vu-ta/resources/Command.h"

#include <memory>
#include <string>
#include <string_view>

class AutomationHost;
class DatabaseManager;
class QuietMessages;
class ScriptingEngine;

/// Every client has its own, and all act on the one main window. Once that is gone they answer E_FAIL.
class CVutaApplication final : public DispatchObject<IVutaApp> {
public:
    CVutaApplication(AutomationHost& frame, DatabaseManager& manager, ScriptingEngine& macros);

    // The program
    STDMETHODIMP Quit() override;
    STDMETHODIMP put_ReturnCode(LONG code) override;
    STDMETHODIMP ExecuteMacro(BSTR macro) override;
    STDMETHODIMP get_Message(BSTR* text) override;
    STDMETHODIMP put_Message(BSTR text) override;

    // The project's file
    STDMETHODIMP Open(BSTR filePath) override;
    STDMETHODIMP Create(BSTR filePath, LONG overwrite) override;
    STDMETHODIMP Save() override;
    STDMETHODIMP SaveAs(BSTR targetFile, LONG overwrite) override;
    STDMETHODIMP Close(LONG saveChanges) override;
    STDMETHODIMP get_CurrentFilePath(BSTR* path) override;
    STDMETHODIMP get_HasChanges(LONG* hasChanges) override;
    STDMETHODIMP WriteHtmlReport(BSTR outputFile, LONG imageWidth, LONG resourceVacations, LONG resourceOverview,
                                 LONG autoScaledSingleTasks, LONG thirtyDaySingleTasks, LONG ninetyDaySingleTasks,
                                 LONG oneYearSingleTasks, LONG autoScaledProject, LONG thirtyDayProject,
                                 LONG ninetyDayProject, LONG oneYearProject) override;

    // The plan
    STDMETHODIMP get_Database(IDispatch** root) override;
    STDMETHODIMP CalculateProject() override;
    STDMETHODIMP CheckDatabase() override;
    STDMETHODIMP Undo() override;
    STDMETHODIMP Redo() override;

    // The current object
    STDMETHODIMP get_SelectedObject(IDispatch** object) override;
    STDMETHODIMP put_SelectedObject(IDispatch* object) override;
    STDMETHODIMP SelectNext() override;
    STDMETHODIMP SelectPrevious() override;
    STDMETHODIMP Copy(LONG additional) override;
    STDMETHODIMP Cut(LONG additional) override;
    STDMETHODIMP Paste() override;
    STDMETHODIMP IncreaseCurrentTaskWork() override
    {
        return sendToCurrentTask(L"IncreaseCurrentTaskWork", Command::IncreaseWork);
    }
    STDMETHODIMP DecreaseCurrentTaskWork() override
    {
        return sendToCurrentTask(L"DecreaseCurrentTaskWork", Command::DecreaseWork);
    }
    STDMETHODIMP MoveCurrentTaskEarlier() override
    {
        return sendToCurrentTask(L"MoveCurrentTaskEarlier", Command::MoveEarlier);
    }
    STDMETHODIMP MoveCurrentTaskLater() override
    {
        return sendToCurrentTask(L"MoveCurrentTaskLater", Command::MoveLater);
    }
    STDMETHODIMP UpgradeCurrentTask() override { return sendToCurrentTask(L"UpgradeCurrentTask", Command::Upgrade); }
    STDMETHODIMP DowngradeCurrentTask() override
    {
        return sendToCurrentTask(L"DowngradeCurrentTask", Command::Downgrade);
    }
    STDMETHODIMP DeleteCurrentObject() override { return sendDeletion(L"DeleteCurrentObject", Command::Delete); }
    STDMETHODIMP DeleteCurrentTaskWithoutChildren() override
    {
        return sendDeletion(L"DeleteCurrentTaskWithoutChildren", Command::DeleteWithoutChildren);
    }

    // The windows
    STDMETHODIMP ActivateView(ViewType view) override;
    STDMETHODIMP DisableUiUpdates() override;
    STDMETHODIMP EnableUiUpdates() override;
    STDMETHODIMP UpdateWindows() override;
    STDMETHODIMP Trace(BSTR text) override { return TraceObjectMessage(text, nullptr); }
    STDMETHODIMP TraceObjectMessage(BSTR text, IDispatch* object) override;
    STDMETHODIMP ClearOutput() override;
    STDMETHODIMP SelectOutputNext() override { return stepOutput(1); }
    STDMETHODIMP SelectOutputPrevious() override { return stepOutput(-1); }

    // The server
    STDMETHODIMP OpenServerFile(BSTR serverFile, BSTR localFile) override;
    STDMETHODIMP LockItem(IDispatch* object) override;
    STDMETHODIMP UnlockItem(IDispatch* object) override;
    STDMETHODIMP LockFullProject(LONG* succeeded) override;
    STDMETHODIMP UpdateServer(LONG releaseLocks, LONG* succeeded) override;
    STDMETHODIMP UpdateClient() override;
    STDMETHODIMP ReleaseAllLocks() override;

private:
    /// The conditions of a member. One that is not met gives E_FAIL.
    enum Rule : unsigned {
        Anytime = 0,
        NeedsProject = 1,
        NotInMacro = 2,
        /// Calls from other programs also arrive while a modal dialog or a server job is using the project.
        NotWhileBusy = 4,
        /// A macro's changes so far are calculated and become an undo step first, and the rest another.
        SuspendsBatch = 8,

        ReplacesProject = NotWhileBusy | SuspendsBatch,
        ServerJob = ReplacesProject | NeedsProject,
    };

    /// Runs the body of a member, which returns nothing, whether it succeeded, or an HRESULT. Every failure has its
    /// reason, on a line of the Output pane too; a box that the body would show becomes that reason.
    template <class Body>
    HRESULT serve(std::wstring_view member, unsigned rules, Body body);
    /// The same for a member with a result, which the body returns.
    template <class Value, class Body>
    HRESULT answer(std::wstring_view member, Value* result, unsigned rules, Body body);
    /// Empty when the member may run.
    std::wstring whyNotPermitted(std::wstring_view member, unsigned rules) const;

    /// E_FAIL with the reason, which the Output pane shows as well.
    HRESULT fail(std::wstring_view why) const;
    /// With what the program told meanwhile, or else that the member failed.
    HRESULT failed(std::wstring_view member, const QuietMessages& messages) const;
    HRESULT refuseChange(const CIObject& object) const;
    /// S_OK when the current object may be deleted.
    HRESULT refuseDeletion(const CIObject& current) const;
    /// S_OK for a task of a shared project.
    HRESULT refuseLockChange(const CIObject& item) const;
    bool isShared() const;

    HRESULT send(Command command, unsigned rules = Anytime);
    /// Fails where the command's menu item would be grey, saying why.
    HRESULT sendToCurrentTask(std::wstring_view member, Command command);
    /// A deletion that is refused fails with the reason, which a user would see in a box.
    HRESULT sendDeletion(std::wstring_view member, Command command);
    HRESULT stepOutput(int direction);
    /// Undo, or with `redo` Redo.
    HRESULT takeStep(bool redo);
    /// S_OK for a path that the member can take: not empty, no folder and, when it `mustExist`, a file.
    HRESULT refusePath(std::wstring_view member, BSTR filePath, bool mustExist) const;
    /// Commits, and fails with the reason when the changes could not be stored.
    HRESULT storeChanges();
    bool hasChanges() const;

    AutomationHost& m_frame;
    DatabaseManager& m_manager;
    ScriptingEngine& m_macros;
    const std::weak_ptr<const void> m_programLife;
    std::wstring m_message;
};
