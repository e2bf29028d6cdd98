/*
 * Builds the rows of the Edit menu, pairing each command with its texts, its action and, for many
 * of them, a rule over CommandFacts that says when it can be used. Building only stores callbacks;
 * nothing is done to the shell until a row is run. Most actions go to shell.edit, while Macros and
 * Find go to shell.automation and shell.find. The rules look only at the facts passed to them, so
 * they hold no state, and the two named ones cover cases that need several facts at once.
 */
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/menus/Menus.h"

namespace {

// Shared by Cut, Delete and, with the further demand for child tasks, by DeleteWithoutChildren.
// Taking an item away also changes its parent, so write access to the item alone is not enough:
// with currentWritable true and parentWritable false the result is false.
bool canDelete(const CommandFacts& f)
{
    return f.isTaskOrResource && f.currentWritable && f.parentWritable;
}

// One of three ways is enough: a writable current item, a writable parent, or an empty writable
// project, where there may be no current item at all. A read-only current item under a writable
// parent therefore still allows a new task.
bool canCreateTask(const CommandFacts& f)
{
    return (f.isTaskOrResource && f.currentWritable) || f.parentWritable || f.emptyWritableProject;
}

} // namespace

CommandRows editMenu(Shell& shell)
{
    // The shortcut in menuText and the entries in keys are separate values, so a change to one has
    // to be made in the other too. They need not match one to one: Redo also lists Ctrl+Backspace,
    // which its text does not show. The designated initializers must stay in the order in which
    // CommandRow declares its members.
    return {
        {.id = Command::Undo,
         .menuText = L"&Undo\tCtrl+Z",
         .prompt = L"Undo the last action",
         .tooltip = L"Undo",
         .keys = {Ctrl + 'Z'},
         .run = [&] { shell.edit.onUndo(); },
         .enabled = &CommandFacts::canUndo},
        {.id = Command::Redo,
         .menuText = L"&Redo\tCtrl+Y",
         .prompt = L"Redo the previously undone action",
         .tooltip = L"Redo",
         .keys = {Ctrl + 'Y', Ctrl + VK_BACK},
         .run = [&] { shell.edit.onRedo(); },
         .enabled = &CommandFacts::canRedo},
        Separator,
        {.id = Command::Cut,
         .menuText = L"Cu&t\tCtrl+X",
         .prompt = L"Cut the selection and put it on the Clipboard",
         .tooltip = L"Cut",
         .keys = {Ctrl + 'X', Ctrl + Shift + 'X', Shift + VK_DELETE},
         .run = [&] { shell.edit.onCut(); },
         .enabled = canDelete},
        {.id = Command::Copy,
         .menuText = L"&Copy\tCtrl+C",
         .prompt = L"Copy the selection and put it on the Clipboard",
         .tooltip = L"Copy",
         .keys = {Ctrl + 'C', Ctrl + Shift + 'C', Ctrl + Alt + Shift + 'C', Ctrl + VK_INSERT},
         .run = [&] { shell.edit.onCopy(); },
         .enabled = [](const CommandFacts& f) { return static_cast<bool>(f.current); }},
        {.id = Command::Paste,
         .menuText = L"&Paste\tCtrl+V",
         .prompt = L"Insert Clipboard contents",
         .tooltip = L"Paste",
         .keys = {Ctrl + 'V', Shift + VK_INSERT},
         .run = [&] { shell.edit.onPaste(); },
         .enabled = [](const CommandFacts& f) { return f.parentWritable || f.emptyWritableProject; }},
        {.id = Command::Delete,
         .menuText = L"Delete\tDel",
         .prompt = L"Delete selected item",
         .tooltip = L"Delete",
         .run = [&] { shell.edit.onDeleteItem(); },
         .enabled = canDelete},
        {.id = Command::DeleteWithoutChildren,
         .menuText = L"Delete &without children\tCtrl+Del",
         .prompt = L"Delete the selected item but preserve children",
         .tooltip = L"Delete preserve children",
         .keys = {Ctrl + VK_DELETE},
         .run = [&] { shell.edit.onDeleteKeepChildren(); },
         .enabled = [](const CommandFacts& f) { return canDelete(f) && f.hasChildTasks; }},
        Separator,
        {.id = Command::Macros,
         .menuText = L"&Macros...\tCtrl+M",
         .prompt = L"Opens the macro dialog",
         .tooltip = L"Open macro dialog",
         .keys = {Ctrl + 'M'},
         .run = [&] { shell.automation.onMacros(); }},
        {.id = Command::Find,
         .menuText = L"&Find...\tCtrl+F",
         .prompt = L"Find the specified text",
         .tooltip = L"Find",
         .keys = {Ctrl + 'F'},
         .run = [&] { shell.find.onEditFind(); },
         .enabled = &CommandFacts::open},
        Separator,
        {.id = Command::CreateTask,
         .menuText = L"Create &task\tCtrl+T",
         .prompt = L"Create a new task at the current location",
         .tooltip = L"Create new task",
         .keys = {Ctrl + 'T'},
         .run = [&] { shell.edit.onCreateTask(); },
         .enabled = canCreateTask},
        {.id = Command::CreateChildTask, .run = [&] { shell.edit.onCreateChildTask(); }},
        {.id = Command::CreateResource,
         .menuText = L"Create &resource\tCtrl+R",
         .prompt = L"Create new resource",
         .tooltip = L"Create new resource",
         .keys = {Ctrl + 'R'},
         .run = [&] { shell.edit.onCreateResource(); },
         .enabled = &CommandFacts::resourceRootWritable},
    };
}
