// Opens the editor that suits a grid cell and stores what comes back from it.
#pragma once

#include "vu-ta/controls/editors/InPlaceEditors.h"
#include "vu-ta/controls/grid/GridCell.h"

class CGridControl;
class UiResources;
struct ListNotify;

class GridEditing {
public:
    GridEditing(CGridControl& grid, const UiResources& ui) : m_grid(grid), m_ui(ui) {}

    void begin(CellPosition position, bool openDropDown);
    void finish() { m_editors.finish(); }
    void cancel();
    win::Result onNotify(NMHDR& header);

private:
    void openEditor(const GridCell& cell, bool openDropDown);
    [[nodiscard]] bool createEditor(const GridCell& cell);
    void chooseColour(const GridCell& cell);
    void onEditorNotify(const ListNotify& notify);
    /// The owner may refill the grid in any notification, so a cell is looked up anew after each.
    GridCell* findAgain(CellPosition position, int id) const;

    CGridControl& m_grid;
    const UiResources& m_ui;
    InPlaceEditors m_editors;
    int m_editedId = GridCell::NoId;
};
