// The mouse in a grid: clicks that select and edit, the drag of a divider, and the tip of the cell it rests on.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/editors/TitleTip.h"

#include <optional>

class CGridControl;
struct GridCell;

class GridMouse {
public:
    GridMouse(CGridControl& grid, const UiResources& ui) : m_grid(grid), m_ui(ui), m_tip(ui) {}

    /// Declines what is not about the mouse, and what the grid has to see as well.
    win::Result onMessage(const win::Message& message);
    /// Ends the drag of a divider.
    void cancel();

private:
    struct Press {
        CellPosition cell;
        DWORD time;
    };

    // Points are in content coordinates.
    void onLeftDown(win::Point point);
    void onLeftUp(win::Point point);
    void onDoubleClick(win::Point point);
    void onMove(win::Point point);
    void dragDividerTo(int x);
    int dividerAt(win::Point point) const;
    std::optional<CellPosition> cellAt(win::Point point) const;
    bool editsOnPress(const GridCell& cell, win::Point point) const;
    void takeFocus();

    void onHoverTimer();
    void endHover();

    CGridControl& m_grid;
    const UiResources& m_ui;
    std::optional<Press> m_press;
    int m_dragDivider = NoIndex;
    CellPosition m_hoverCell;
    bool m_hoverTimerRunning = false;
    CTitleTip m_tip;
};
