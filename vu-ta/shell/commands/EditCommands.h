// The commands of the Edit menu: creating and deleting items, the clipboard, undo and redo.
#pragma once

#include <windows.h>

class DatabaseManager;
class DocumentHost;
class PaneManager;

/// Each acts on the current object, and does nothing when that is missing or of the wrong kind.
class EditCommands {
public:
    EditCommands(DatabaseManager& manager, DocumentHost& host, const PaneManager& panes)
        : m_manager(manager), m_host(host), m_panes(panes)
    {}

    // The name of the new item opens for editing.
    void onCreateTask();
    void onCreateChildTask();
    void onCreateResource();

    void onDeleteItem();
    void onDeleteKeepChildren();

    // An editor that has the focus gets these instead. With Shift held, the item is added to what was copied before.
    void onCut();
    void onCopy();
    void onPaste();

    /// -1 when a step was taken and otherwise 0, which is how scripts get the answer.
    int onUndo();
    int onRedo();

private:
    bool forwardToEditor(UINT message) const;
    bool copyCurrentObject();
    void editNewItem() const;

    DatabaseManager& m_manager;
    DocumentHost& m_host;
    const PaneManager& m_panes;
};
