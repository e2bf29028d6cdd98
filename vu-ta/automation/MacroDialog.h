// The "Macros" dialog: lists the macros with their keys, and lets the user bind, edit or choose one.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/list/ListCtrl.h"

#include <optional>
#include <string>

class AutomationHost;
class CommandShortcuts;
class ScriptingEngine;

/// A key is in force as soon as it is assigned, however the dialog ends.
class CMacroDialog final : public AppDialog {
public:
    /// What `doModal` returns when a macro is to be run.
    static const int Execute;

    /// `lastMacroName` is selected at first, and becomes the name of the macro that is to be run.
    CMacroDialog(ScriptingEngine& engine, CommandShortcuts& shortcuts, AutomationHost& frame,
                 std::wstring& lastMacroName);

private:
    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    void onDestroy() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;

    void onSelectionChanged() const;
    void onListDoubleClick(int row, int column);
    void onAssignKey();
    void onEdit() const;
    void onExecute();

    void fillMacroList();
    void showKeys();
    std::optional<std::wstring> selectedMacro() const;

    ScriptingEngine& m_engine;
    CommandShortcuts& m_shortcuts;
    AutomationHost& m_frame;
    std::wstring& m_lastMacroName;
    CListImpl m_list;
};
