/*
 * Shows the script engine's macros in a modal dialog, where the buttons and double clicks act on
 * the one selected row. The text of the name column is what ties a row to its macro: key lookup,
 * editing and running all start from it. A timer asks the engine for changed files and refills the
 * list while the dialog is open. No macro runs in here: its name goes into the caller's string,
 * and the dialog ends with `Execute`.
 */
#include "vu-ta/automation/MacroDialog.h"

#include "basekit/ErrorText.h"
#include "basekit/Process.h"
#include "basekit/Text.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/automation/MacroDialogIds.h"
#include "vu-ta/automation/ScriptingEngine.h"
#include "vu-ta/controls/CommandShortcuts.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/settings/ShortCutKeyDialog.h"

namespace {

// Both indexes must match the order in which `onInit` adds the columns.
constexpr int NameColumn = 0;
constexpr int KeyColumn = 1;
constexpr int NameWidth = 330;
constexpr int KeyWidth = 120;
constexpr std::wstring_view ColumnsKey = L"Macros.MacroList";

constexpr int ReloadTimer = 0;
constexpr std::chrono::seconds ReloadInterval{1};

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_MACRO_LIST, Grow},           {IDC_MACRO_HELP, MoveDown},          {IDC_MACRO_ASSIGN_KEY, MoveWithCorner},
    {IDC_MACRO_EDIT, MoveWithCorner}, {IDC_MACRO_EXECUTE, MoveWithCorner}, {IDOK, MoveWithCorner},
};

} // namespace

// The button's id, 1134, doubles as the dialog's result, which keeps it distinct from IDOK and
// IDCANCEL.
const int CMacroDialog::Execute = IDC_MACRO_EXECUTE;

// All four arguments are kept as references, so they must outlive the dialog.
CMacroDialog::CMacroDialog(ScriptingEngine& engine, CommandShortcuts& shortcuts, AutomationHost& frame,
                           std::wstring& lastMacroName)
    : AppDialog({.templateId = IDD_MACROS,
                 .positionName = L"Macro",
                 .helpPage = helpPageOf(L"HID_Main_Automation_MacroSetup_"),
                 .anchors = Anchors,
                 .sizeGrip = true}),
      m_engine(engine),
      m_shortcuts(shortcuts),
      m_frame(frame),
      m_lastMacroName(lastMacroName)
{}

win::Result CMacroDialog::onMessage(const win::Message& message)
{
    if (message.id != WM_TIMER) return AppDialog::onMessage(message);
    // Only for changed files: a load that the user stopped is tried again as the dialog opens, not every second.
    if (m_engine.reloadIfChanged(false)) fillMacroList();
    return win::Handled;
}

void CMacroDialog::onInit()
{
    // The result does not matter here, as the list is filled below in either case.
    m_engine.reloadIfChanged();
    if (!m_list.subclassWindow(item(IDC_MACRO_LIST))) return endDialog(IDCANCEL);
    m_list.setSingleSelection(true);
    m_list.setColumnGrowth(win::dialogGrowth(*this));
    const int name = m_list.scaleColumnWidth(NameWidth), key = m_list.scaleColumnWidth(KeyWidth);
    m_list.addColumn(L"Name", name);
    m_list.addColumn(L"Key", key);
    // The columns must exist by now; the scaled widths are handed over along with the key under
    // which `onDestroy` stores the columns.
    m_list.restoreColumns(ColumnsKey, {name, key});
    fillMacroList();
    setTimer(ReloadTimer, ReloadInterval);
}

void CMacroDialog::onDestroy()
{
    m_list.storeColumns(ColumnsKey);
}

win::Result CMacroDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_MACRO_ASSIGN_KEY: onAssignKey(); return win::Handled;
    case IDC_MACRO_EDIT: onEdit(); return win::Handled;
    case IDC_MACRO_EXECUTE: onExecute(); return win::Handled;
    default: return win::Declined;
    }
}

win::Result CMacroDialog::onNotify(NMHDR& header)
{
    // The sender is checked before the header is read as a `ListNotify`, since another control's
    // notification may carry a different structure.
    if (header.idFrom != IDC_MACRO_LIST) return win::Declined;
    const ListNotify& notice = ListNotify::of(header);
    switch (header.code) {
    case NotifySelectionChanged: onSelectionChanged(); return win::Handled;
    case NotifyDoubleClick: onListDoubleClick(notice.row, notice.column); return win::Handled;
    default: return win::Declined;
    }
}

void CMacroDialog::onSelectionChanged() const
{
    // Each of them acts on the one selected macro, and would do nothing without it.
    for (const int button : {IDC_MACRO_EXECUTE, IDC_MACRO_ASSIGN_KEY, IDC_MACRO_EDIT})
        item(button).setEnabled(selectedMacro().has_value());
}

void CMacroDialog::onListDoubleClick(int row, int column)
{
    // The actions below take the selected macro, not `row`, so a double click that is not on a
    // selected row must end here.
    if (!m_list.isSelected(row)) return;
    if (column == NameColumn) onExecute();
    if (column == KeyColumn) onAssignKey();
}

void CMacroDialog::onAssignKey()
{
    // The list may be refilled while the other dialog is open.
    const std::optional<std::wstring> macro = selectedMacro();
    CShortCutKeyDialog dialog;
    if (!macro || dialog.doModal(hwnd()) != IDOK) return;
    m_shortcuts.setCommandShortcut(commandOfMacro(*macro), dialog.keyText());
    showKeys();
}

void CMacroDialog::onEdit() const
{
    const std::optional<std::wstring> macro = selectedMacro();
    if (!macro) return;
    // The engine may have no file for the name, and then no editor is started.
    const std::wstring file = m_engine.getMacroFile(*macro);
    if (file.empty()) return;

    const std::wstring editor = getAppConfig()->editorPath;
    if (startProcess({}, formatText(L"\"%s\" \"%s\" -n%d", editor, file, m_engine.getMacroLine(*macro)))) return;
    m_frame.writeMacroOutput(formatText(L"The editor \"%s\" could not be started: %s", editor, lastErrorText()));
}

void CMacroDialog::onExecute()
{
    const std::optional<std::wstring> macro = selectedMacro();
    if (!macro) return;
    // Writes through to the caller's string, which has to hold the name before the dialog returns.
    m_lastMacroName = *macro;
    endDialog(Execute);
}

// A refill drops the user's selection and goes back to the macro last chosen to run, if it is
// still listed. The rows come before `showKeys`, which reads the names from them.
void CMacroDialog::fillMacroList()
{
    m_list.deleteAllItems();
    int lastUsed = NoIndex;
    for (const std::wstring& name : m_engine.getMacroNames()) {
        const int row = m_list.addItem(name);
        if (name == m_lastMacroName) lastUsed = row;
    }
    showKeys();
    if (lastUsed != NoIndex) m_list.selectItem(lastUsed);
    // Called directly so that the buttons are also disabled when no row was selected, as with an
    // empty list.
    onSelectionChanged();
}

/// All rows, since a key that is given to one macro is taken from another.
void CMacroDialog::showKeys()
{
    for (int row = 0; row < m_list.getItemCount(); ++row) {
        // The same mapping from name to command as in `onAssignKey`, so a key just assigned is
        // found again.
        const std::wstring command = commandOfMacro(m_list.getItemText(row, NameColumn));
        m_list.setItemText(row, KeyColumn, m_shortcuts.getCommandShortcut(command));
    }
    m_list.invalidate();
}

// Returns a copy of the name, which stays valid when the list is refilled; empty unless exactly
// one row is selected.
std::optional<std::wstring> CMacroDialog::selectedMacro() const
{
    const std::vector<int> rows = m_list.getSelectedItems();
    if (rows.size() != 1) return std::nullopt;
    return m_list.getItemText(rows.front(), NameColumn);
}
