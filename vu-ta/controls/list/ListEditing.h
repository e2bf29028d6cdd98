// Opens the editor that suits a list cell and stores what comes back from it.
#pragma once

#include "vu-ta/controls/editors/CustomControlParent.h"
#include "vu-ta/controls/editors/InPlaceEditors.h"

#include <memory>

class CListImpl;
class CustomCellEditor;
class ListModel;
struct ListNotify;

/// The columns of all cells here are display positions.
class ListEditing final : private CustomControlParent {
public:
    ListEditing(CListImpl& list, const ListModel& model) : m_list(list), m_model(model) {}

    bool isEditing() { return m_editors.active() || m_custom; }
    bool begin(CellPosition cell);
    /// Ends any editor and stores its value.
    void finish();
    /// Ends a custom editor and stores its text.
    void commitEdit();
    /// Discards an edit in this row or below it, whose row number is about to become wrong.
    void cancelFrom(int row);
    void destroyEditors();

    win::Result onNotify(NMHDR& header);

private:
    bool openEditor(CellPosition cell, const win::Rect& rect);
    void openCustomEditor(CellPosition cell, const win::Rect& rect);
    void closeCustomEditor();
    bool editColor(int row, int dataIndex);
    void onEditorNotify(const ListNotify& notify);
    void continueAfterTab(CellPosition edited);
    void onEditorEnd(const std::wstring& text, EditorEndReason reason) override;

    CListImpl& m_list;
    const ListModel& m_model;
    InPlaceEditors m_editors;
    std::shared_ptr<CustomCellEditor> m_custom; ///< Set while it is open.
    CellPosition m_customCell;
};
