// The commands that exchange changes and locks. ServerCommandsFiles.cpp has those that choose files.
#include "vu-ta/shell/server/ServerCommands.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ScopedValue.h"
#include "vu-ta/dialogs/server/ServerLockDialog.h"
#include "vu-ta/dialogs/server/ServerProgressDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/UpdateHelper.h"
#include "vu-ta/shell/project/ProjectFiles.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

using BaseKit::trace;

ServerCommands::ServerCommands(const ProjectSession& session, ProjectFiles& files, DatabaseManager& manager,
                               DocumentHost& host, std::function<bool()> isMacroRunning)
    : m_session(session), m_files(files), m_manager(manager), m_host(host), m_isMacroRunning(std::move(isMacroRunning))
{}

// Runs the job behind a modal progress dialog, with `record` carrying its input and its outcome.
// It neither closes nor opens a project; the callers do that around it.
bool ServerCommands::runJob(ServerJob job, UpdateHelper& record)
{
    // Set for the job alone: the flag has fallen back by the time the caller opens the project.
    const ScopedValue running(m_isJobRunning, true);
    const win::WaitCursor wait;
    const win::FocusKeeper focus;
    // A running macro takes precedence: a call from outside gets No while a macro runs and Timed
    // without one. With neither, it is Yes.
    const Linger linger = m_isMacroRunning() ? Linger::No : m_isCallFromOutside ? Linger::Timed : Linger::Yes;
    const bool succeeded = runServerJobModal(m_host.getMainWindow(), job, record, linger);
    if (job == sendLocalChangesJob)
        trace(BaseKit::eMessageLevel::Debug, L"ServerSendLocalChanges returned %d", record.result.load());
    // Every job ends with this line, which scripts and tests that watch the trace wait for.
    trace(L"Server action finished (ret = %d)", record.result.load());
    return succeeded;
}

// Checks, closes the project, runs the job and opens the project again, whether the job succeeded
// or not. The result is that of the job, so true does not prove that the project is open.
bool ServerCommands::runOnProject(ServerJob job, Ids ids, bool releaseLocks)
{
    // The file of an untitled project does not survive its closing, and only a client file has a server file.
    if (!m_session.isOpen() || m_session.untitled || !m_session.serverBound) return false;
    UpdateHelper record;
    // Taken now, as the session has no database to ask once the project is closed.
    record.localPath = m_session.database->getDocumentFileName();
    record.ids = std::move(ids);
    record.releaseLocks = releaseLocks;
    // Every exchange writes the client file. Refused before the project closes, which would offer to drop the changes.
    if (m_session.readOnly) {
        m_host.showMessage(formatText(L"The local file %s is open read only: it or its folder is write-protected, and "
                                      L"an exchange with the server file has to write it.\n\n"
                                      L"Nothing was exchanged, and the project stays open with its changes. Remove "
                                      L"the write protection, open the local file again, and repeat.",
                                      record.localPath),
                           L"Local file is read only", MB_OK | MB_ICONWARNING);
        return false;
    }
    // A refusal ends the command before the job has touched anything.
    if (!m_files.queryCloseProject()) return false;

    trace(L"Check exit done ... starting action");
    const bool succeeded = runJob(job, record);
    if (!m_files.openProject(record.localPath, OpenMode::ServerReopen))
        trace(L"File open failed! (%s).", record.localPath);
    // Opening clears the output, and what the job left undone has to stay readable.
    for (const std::wstring& alert : record.alerts())
        m_host.writeOutput(alert);
    // A script's call has its failures in the Output pane, which the reopening has cleared as well.
    for (const std::wstring& failure : record.failures())
        QuietMessages::note(failure);
    return succeeded;
}

// The id is read before runOnProject starts, so the object is not needed once the closing begins.
// Without an object or a client id nothing runs.
bool ServerCommands::runOnObject(ServerJob job, const CIObject& object)
{
    return object && !m_session.clientId.isNull() && runOnProject(job, {object->getUID()});
}

bool ServerCommands::updateFromServer()
{
    return runOnProject(updateFromServerJob);
}

bool ServerCommands::lockServerItems(Command command)
{
    const CIRoot root = m_manager.getRoot();
    if (!root) return false;
    // Plain ids outlast the closing and reopening, which the root does not; the check at the end
    // needs them again.
    const DBUID resources = root->getResourceRoot()->getUID();
    const DBUID project = root->getProjectRoot()->getUID();

    Ids ids;
    if (command != Command::LockProjectRoot) ids.push_back(resources);
    if (command != Command::LockResourceRoot) ids.push_back(project);
    trace(L"Lock prepared...");
    // `lockedItems` is read only after the job and the reopening. Locking the project root alone
    // therefore gives false, even after a successful job, unless the resource root is held too.
    return runOnProject(lockItemsJob, ids) && m_session.lockedItems.contains(resources) &&
           m_session.lockedItems.contains(project);
}

void ServerCommands::lockCurrentItem()
{
    const CIObject current = m_manager.getCurrentObject();
    // Other kinds of object are passed over without a message.
    if (CITask{current} || CIResource{current}) lockObjectOnServer(current);
}

bool ServerCommands::lockObjectOnServer(const CIObject& object)
{
    return runOnObject(lockItemsJob, object);
}

bool ServerCommands::unlockObjectOnServer(const CIObject& object)
{
    return runOnObject(removeLocksJob, object);
}

// The project is saved before runOnProject takes over, because the job works on the closed file
// and not on the objects in memory.
bool ServerCommands::sendLocalChanges(Command command, Preselect preselect)
{
    const bool release = command == Command::SendChangesReleaseLocks;
    const std::optional<Ids> ids =
        chooseLocks({.title = release ? L"Send local changes - release locks" : L"Send local changes - keep locks",
                     .okText = L"Send",
                     .ownLocksOnly = true,
                     .selection = preselection(preselect)},
                    IDOK);
    if (!ids) return false;
    // Checking nothing counts as success while locks are held, since the user then chose to send
    // none; with no lock at all it counts as failure.
    if (ids->empty()) {
        if (!m_session.lockedItems.empty()) return true;
        // As for a script, whose dialog sends every lock of its own.
        m_host.showMessage(L"This local file holds no locks, so it has no changes to send: nothing was exchanged.\n\n"
                           L"Lock what you change first (Server > Lock current item), and send then. Server > Update "
                           L"from server takes in what the others have sent.",
                           L"Nothing to send", MB_OK | MB_ICONINFORMATION);
        return false;
    }

    // What cannot be saved cannot be sent. The user of a write-protected file hears why before anything closes.
    if (!m_session.readOnly && !m_files.saveProject()) return false;
    return runOnProject(sendLocalChangesJob, *ids, release);
}

void ServerCommands::revertLocalChanges(Command command)
{
    // One command carries two independent choices: RevertItemReleaseLock sets both flags,
    // RevertItemKeepLock only the second, RevertChangesReleaseLocks only the first, and other
    // commands neither.
    const bool release = command == Command::RevertChangesReleaseLocks || command == Command::RevertItemReleaseLock;
    const bool isForItem = command == Command::RevertItemReleaseLock || command == Command::RevertItemKeepLock;
    const std::optional<Ids> ids =
        chooseLocks({.title = release ? L"Revert local changes - release locks" : L"Revert local changes - keep locks",
                     .okText = L"Revert",
                     .ownLocksOnly = true,
                     .selection = preselection(isForItem ? Preselect::CurrentItem : Preselect::All)},
                    IDOK);
    if (!ids || ids->empty()) return;
    // The second button, No, is the default, so that a hasty Enter reverts nothing.
    if (confirm(release ? L"Revert local changes and release locks?" : L"Revert local changes?", L"Revert changes?",
                MB_ICONQUESTION | MB_DEFBUTTON2))
        runOnProject(revertLocalsJob, *ids, release);
}

void ServerCommands::releaseForeignLocks()
{
    constexpr UINT GraveQuestion = MB_ICONERROR | MB_DEFBUTTON2;
    // Only the dialog's remove button yields a selection; any other ending but Update leaves the
    // command without one.
    const std::optional<Ids> ids = chooseLocks({}, IDC_REMOVE_LOCKS);
    if (!ids || ids->empty()) return;

    // The database can be dereferenced because chooseLocks gives a selection only while a project
    // is open.
    const Ids own = listOwnLocks(*m_session.database);
    // One foreign lock is enough for the extra warning: with own locks A and B, choosing A and C
    // leads to two questions, choosing A alone just to the second.
    const bool areAllOwn = std::ranges::all_of(*ids, [&](const DBUID& id) { return std::ranges::count(own, id) != 0; });
    if (!areAllOwn &&
        !confirm(L"You are about to release foreign locks!\nThis can cause loss of data (local changes of "
                 L"the affected users can not be integrated).\n\nConfirm (with yes) to remove foreign locks.",
                 L"Release foreign locks", GraveQuestion))
        return;
    if (confirm(L"Release locks and revert changes?\n\nConfirm (with yes) to release locks.", L"Release locks",
                GraveQuestion))
        runOnProject(removeLocksJob, *ids);
}

// Asks nothing before it drops the changes. A lock in `lockedItems` has to imply an open project,
// on which the access to the database relies.
void ServerCommands::releaseOwnLocks()
{
    if (!m_session.lockedItems.empty()) runOnProject(removeLocksJob, listOwnLocks(*m_session.database));
}

/// Shows the lock dialog, and again after each Update. Nothing unless it ends with this button and a project is open.
std::optional<ServerCommands::Ids> ServerCommands::chooseLocks(LockQuery query, int confirmButton)
{
    finishInplaceEdit();
    const win::FocusKeeper focus;
    query.confirmsItself = m_isMacroRunning();
    // Each Update closes and reopens the project; if the reopening fails, the loop ends without a
    // selection.
    while (m_session.isOpen()) {
        // Built anew in each round, since the root of the former round did not survive the update.
        CServerLockDialog dialog(m_manager.getRoot(), query);
        const int button = dialog.doModal(m_host.getMainWindow());
        // Asked again because the dialog serves messages while it is up, and the project may have
        // been closed in the meantime.
        if (button == confirmButton && m_session.isOpen()) return dialog.selection();
        if (button != IDC_UPDATE_LOCKS) break;
        // Carries the user's checks over into the next round; the query for foreign locks starts
        // afresh.
        if (query.ownLocksOnly) query.selection = dialog.selection();
        updateFromServer();
    }
    return {};
}

// An empty list stands for all locks, and CurrentItem gives the same when there is no current
// object.
ServerCommands::Ids ServerCommands::preselection(Preselect preselect) const
{
    const CIObject current = m_manager.getCurrentObject();
    return preselect == Preselect::CurrentItem && current ? Ids{current->getUID()} : Ids{};
}

bool ServerCommands::confirm(std::wstring_view text, std::wstring_view caption, UINT flags) const
{
    return m_host.showMessage(text, caption, MB_YESNO | flags) == IDYES;
}
