/*
 * Builds the rows of the Server menu, from updating and locking to sending, reverting and storing
 * copies. Every action ends in the ServerCommands of the shell. Commands that differ only in their
 * id share one method there, and small factories make their callbacks with the id bound in. The
 * rules combine serverBound with the write access to the two roots, so that a lock is offered only
 * where it is still lacking.
 */
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/menus/Menus.h"

namespace {

// The test for serverBound comes with the missing write access because a project that is not bound
// to a server has nothing to lock, even if its root is read-only.
bool lacksProjectRoot(const CommandFacts& is)
{
    return is.serverBound && !is.projectRootWritable;
}

// The same rule for the resources. The two roots are judged apart, since one can be writable while
// the other is not.
bool lacksResourceRoot(const CommandFacts& is)
{
    return is.serverBound && !is.resourceRootWritable;
}

} // namespace

CommandRows serverMenu(Shell& shell)
{
    // The callbacks outlive this function, but they may still use this name: it is a reference, so
    // they reach the object inside the shell and not a local variable.
    ServerCommands& server = shell.server;
    // Returns a callback and does not lock anything itself. The inner lambda must copy the
    // command, because the parameter is gone as soon as the factory returns.
    const auto lock = [&](Command command) { return [&server, command] { server.lockServerItems(command); }; };
    // Built like the lock factory. It also serves the two commands for a single item, as
    // revertLocalChanges learns from the id which kind of revert was chosen.
    const auto revert = [&](Command command) { return [&server, command] { server.revertLocalChanges(command); }; };
    const auto send = [&](Command command) {
        // The choice from a context menu arrives as if from a key.
        return [&server, command](CommandCall call) {
            using enum ServerCommands::Preselect;
            // This decides only what is preselected. A call with fromKey true starts with the
            // current item, and a call from the menu bar, where it is false, starts with all.
            server.sendLocalChanges(command, call.fromKey ? CurrentItem : All);
        };
    };
    // LockFullProject is enabled as long as either root is missing: with a writable project root
    // and a read-only resource root it is still offered, while LockProjectRoot is not.
    // SaveAsServerProject wants the opposite of most rows, an open project that is not bound to a
    // server, and it must already have left the untitled state. RevertItemReleaseLock and
    // RevertItemKeepLock have no text and no rule here, unlike the reverts above them, which need
    // locked items.
    return {
        {.id = Command::UpdateFromServer,
         .menuText = L"&Update from server\tCtrl+Shift+U",
         .prompt = L"Update local project with changes from server",
         .tooltip = L"Update from server",
         .keys = {Ctrl + Shift + 'U'},
         .run = [&] { server.updateFromServer(); },
         .enabled = &CommandFacts::serverBound},
        {.id = Command::ServerStatus,
         .menuText = L"Server &status...",
         .prompt = L"Shows the server file status",
         .tooltip = L"Server status....",
         .run = [&] { server.releaseForeignLocks(); },
         .enabled = &CommandFacts::serverBound},
        Separator,
        {.id = Command::LockCurrentItem,
         .menuText = L"Lock &current item",
         .prompt = L"Locks the current item",
         .tooltip = L"Lock current item",
         .run = [&] { server.lockCurrentItem(); },
         .enabled =
             [](const CommandFacts& is) { return is.serverBound && is.isTaskOrResource && !is.currentWritable; }},
        {.id = Command::LockProjectRoot,
         .menuText = L"Lock &project root",
         .prompt = L"Locks the project root (all project tasks)",
         .tooltip = L"Lock project root",
         .run = lock(Command::LockProjectRoot),
         .enabled = lacksProjectRoot},
        {.id = Command::LockResourceRoot,
         .menuText = L"Lock &resource root",
         .prompt = L"Locks the resource root (all resources)",
         .tooltip = L"Lock resource root",
         .run = lock(Command::LockResourceRoot),
         .enabled = lacksResourceRoot},
        {.id = Command::LockFullProject,
         .menuText = L"Lock &full project",
         .prompt = L"Locks the full project",
         .tooltip = L"Lock full project",
         .run = lock(Command::LockFullProject),
         .enabled = [](const CommandFacts& is) { return lacksProjectRoot(is) || lacksResourceRoot(is); }},
        Separator,
        {.id = Command::SendChangesReleaseLocks,
         .menuText = L"Send &local changes (release locks)",
         .prompt = L"Sends local changes and releases locks",
         .tooltip = L"Send local changes (release locks)",
         .run = send(Command::SendChangesReleaseLocks),
         .enabled = &CommandFacts::hasLockedItems},
        {.id = Command::SendChangesKeepLocks,
         .menuText = L"Send l&ocal changes (keep locks)",
         .prompt = L"Sends local changes and keeps locks",
         .tooltip = L"Send local changes (keep locks)",
         .run = send(Command::SendChangesKeepLocks),
         .enabled = &CommandFacts::hasLockedItems},
        Separator,
        {.id = Command::RevertChangesReleaseLocks,
         .menuText = L"Re&vert local changes (release locks)",
         .prompt = L"Reverts local changes and releases locks",
         .tooltip = L"Revert locals (release locks)",
         .run = revert(Command::RevertChangesReleaseLocks),
         .enabled = &CommandFacts::hasLockedItems},
        {.id = Command::RevertChangesKeepLocks,
         .menuText = L"Rev&ert local changes (keep locks)",
         .prompt = L"Reverts local changes but keeps",
         .tooltip = L"Revert locals (keep locks)",
         .run = revert(Command::RevertChangesKeepLocks),
         .enabled = &CommandFacts::hasLockedItems},
        {.id = Command::RevertItemReleaseLock, .run = revert(Command::RevertItemReleaseLock)},
        {.id = Command::RevertItemKeepLock, .run = revert(Command::RevertItemKeepLock)},
        Separator,
        {.id = Command::OpenServerProject,
         .menuText = L"&Open server project...",
         .prompt = L"Opens a server project",
         .tooltip = L"Open server project",
         .run = [&] { server.openServerProject(); }},
        {.id = Command::SaveAsServerProject,
         .menuText = L"Save as server pro&ject...",
         .prompt = L"Saves the current project as new server project",
         .tooltip = L"Save as server project....",
         .run = [&] { server.saveAsServerProject(); },
         .enabled = [](const CommandFacts& is) { return is.open && !is.serverBound && !is.untitled; }},
        {.id = Command::RelocateServerFile,
         .menuText = L"Relocate server f&ile...",
         .prompt = L"Relocates the server file (if faile has been moved / renamed)",
         .tooltip = L"Relocate server file",
         .run = [&] { server.relocateServerFile(); },
         .enabled = &CommandFacts::serverBound},
        {.id = Command::StoreLocalCopy,
         .menuText = L"Store local cop&y...",
         .prompt = L"Stores a server file as local file",
         .tooltip = L"Store local copy...",
         .run = [&] { server.storeLocalCopy(); },
         .enabled = &CommandFacts::serverBound},
    };
}
