// The in-place editors of the sprint board, from opening one over a part of a card to the commit of its value.
#pragma once

#include "basekit/DBUID.h"
#include "vu-ta/controls/editors/InPlaceEditors.h"
#include "vu-ta/lists/TaskCells.h"

#include <optional>
#include <vector>

class CSprintTaskView;
struct ListNotify;

/// A member of the board, which offers it every message.
class CardEditing {
public:
    explicit CardEditing(CSprintTaskView& board) : m_board(board) {}

    win::Result onMessage(const win::Message& message);

    /// Null while nothing is being edited.
    InPlaceEditor* getActiveEditor() { return m_editors.active(); }

    /// Does nothing for an empty cell, and for the resource of a task that cannot be given one.
    void startEditing(int index, TaskColumn part);
    /// Selects the task's card and starts editing once the present message, and the update it brings, is over.
    void postEditItem(const CITask& task, TaskColumn part);
    /// Both do nothing without an open editor.
    void finish() { m_editors.finish(); }
    void cancel();
    /// Keeps the editor over its task's card.
    void followCard();

private:
    /// The grid can be rebuilt at any time, so a field goes by its task and not by its cell.
    struct Field {
        DBUID task;
        TaskColumn part;
    };

    CITask taskOf(const Field& field) const;
    win::Rect getEditorBounds(int index, TaskColumn part) const;
    [[nodiscard]] bool createEditor(int index, const CITask& task, TaskColumn part);
    void onEditItem();
    void onEditorValue(const ListNotify& notify);
    void commitChoice(const CITask& task, int choice) const;
    void postNeighbour(const CITask& task, TaskColumn part, int direction);

    CSprintTaskView& m_board;
    InPlaceEditors m_editors;
    std::optional<Field> m_edited;
    CellInput m_opened;
    /// The resources on offer, after the null id for none. Their initials may be equal, or empty.
    std::vector<DBUID> m_choices;
    int m_openedChoice = NoIndex;
    std::optional<Field> m_requested;
};
