// The in-place editors of a data list, from opening one over a cell to the commit of its value.
#pragma once

#include "basekit/DBUID.h"
#include "vu-ta/controls/editors/InPlaceEditors.h"
#include "vu-ta/lists/TaskCells.h"

#include <optional>

class CDataList;
struct ListNotify;

class CellEditing {
public:
    explicit CellEditing(CDataList& list) : m_list(list) {}

    /// Null while no cell is being edited.
    InPlaceEditor* getActiveEditor() { return m_editors.active(); }

    /// Over the list's current cell, which has an editor of that kind.
    void open(CellEditorKind kind);
    /// Both do nothing without an open editor.
    void finish() { m_editors.finish(); }
    void cancel();
    /// Keeps the editor over its object's cell. False when that cell is gone or out of view.
    [[nodiscard]] bool followCell();

    void onEditorValue(const ListNotify& notify);

private:
    /// The rows can be rebuilt while the editor is open, so it goes by the object and not by the row.
    struct Edit {
        DBUID object;
        TaskColumn column;
        CellEditorKind kind;
        CellInput opened;
    };

    [[nodiscard]] bool createEditor(const Edit& edit, const win::Rect& cell);
    win::Rect getEditorBounds(CellEditorKind kind, const win::Rect& cell) const;
    bool moveOn(UINT key);

    CDataList& m_list;
    InPlaceEditors m_editors;
    std::optional<Edit> m_edit;
};
