/*
 * Hosts the three-column grid of a pane and turns a committed edit into onCellChanged followed by
 * a refresh.
 */
#include "vu-ta/dialogs/panes/GridPane.h"

#include "vu-ta/controls/drawing/UiResources.h"

GridPane::GridPane(win::Id templateId, win::Id gridId, std::wstring_view windowText)
    : ModelPane(templateId, gridId, windowText), m_grid(getUiResources())
{}

win::Point GridPane::cornerOf(const GridCell& cell) const
{
    return m_grid.toScreen(cell.rect.topLeft() - m_grid.scrollOffset());
}

bool GridPane::attachControl(HWND control)
{
    m_grid.setColumnEdges({GridFullWidth / 3, 2 * GridFullWidth / 3, GridFullWidth});
    return m_grid.subclassWindow(control);
}

win::Result GridPane::onNotify(NMHDR& header)
{
    if (header.hwndFrom != m_grid.hwnd() || header.code != NotifyEditorCommit) return win::Declined;
    // Taken before the call, because handling the change may destroy the pane; refresh would then
    // run on a dead object.
    const win::LifeWatch alive = watch();
    onCellChanged(GridCell(*GridNotify::of(header).cell));
    if (alive) refresh();
    return win::Handled;
}
