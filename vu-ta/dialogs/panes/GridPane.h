// The base of the docked dialogs whose control is a grid of three columns.
#pragma once

#include "vu-ta/controls/grid/GridControl.h"
#include "vu-ta/dialogs/panes/ModelPane.h"

/// Stands for "none" among choices, and for an empty list.
inline constexpr wchar_t NothingChosenText[] = L" --- ";

class GridPane : public ModelPane {
public:
    CGridControl& grid() { return m_grid; }
    void updateFont() override { m_grid.updateLayout(); }

protected:
    GridPane(win::Id templateId, win::Id gridId, std::wstring_view windowText = {});

    /// The user has entered a value or set an action off. `cell` is a copy, and the pane is refreshed afterwards.
    virtual void onCellChanged(const GridCell& cell) = 0;
    /// In screen coordinates.
    win::Point cornerOf(const GridCell& cell) const;

private:
    bool attachControl(HWND control) final;
    win::Result onNotify(NMHDR& header) final;

    CGridControl m_grid;
};
