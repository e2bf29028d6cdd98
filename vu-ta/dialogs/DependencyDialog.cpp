#include "vu-ta/dialogs/DependencyDialog.h"

#include "basekit/Text.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/dialogs/DependencyDialogIds.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/ToolCloseBox.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int ClientWidth = 250; // at 96 DPI
constexpr int BothColumns = 2;
constexpr UINT OnlyZOrderChanges = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

GridRow heading(std::wstring text, bool shaded)
{
    GridCell cell = GridCell::ofText(std::move(text), GridCell::NoId, BothColumns);
    cell.alignment = DT_CENTER;
    cell.readOnly = shaded;
    return {std::move(cell)};
}

bool isPushedBack(const win::Message& message)
{
    if (message.id == WM_ACTIVATEAPP) return !message.wParam;
    return message.id == WM_WINDOWPOSCHANGING && message.record<WINDOWPOS>().flags == OnlyZOrderChanges;
}

} // namespace

win::Result CDependencyDialog::Grid::onMessage(const win::Message& message)
{
    return message.id == GridEditItemMessage ? win::Handled : CGridControl::onMessage(message);
}

CDependencyDialog::CDependencyDialog(CITask task, win::Point position)
    : AppDialog({.templateId = IDD_DEPENDENCIES}),
      m_task(std::move(task)),
      m_openingPosition(position),
      m_grid(getUiResources())
{}

win::Result CDependencyDialog::onMessage(const win::Message& message)
{
    if (isPushedBack(message) && isVisible()) endDialog(IDOK);
    if (message.id == WM_SIZE) m_grid.setBounds(clientRect());
    const win::Result result = AppDialog::onMessage(message);
    // After the base class, which centres the window.
    if (message.id == WM_INITDIALOG) fitToRows(m_openingPosition);
    return result;
}

void CDependencyDialog::onInit()
{
    if (!m_grid.subclassWindow(item(IDC_DEPENDENCY_GRID))) return endDialog(IDCANCEL);
    setText(formatText(L"Dependencies of \"%s\"", m_task->getName()));
    m_grid.setColumnEdges({GridFullWidth / 2, GridFullWidth});
    fillGrid();
}

win::Result CDependencyDialog::onNotify(NMHDR& header)
{
    switch (header.code) {
    case NotifyEditorCommit: onCellChanged(*GridNotify::of(header).cell); return win::Handled;
    case NotifyDoubleClick: endDialog(IDOK); return TRUE;
    default: return win::Declined;
    }
}

void CDependencyDialog::onCellChanged(const GridCell& cell)
{
    const DatabaseUpdateLock update{AfterUpdate::KeepPosition};
    const CIDependency dependency = m_dependencies.at(cell.id);
    if (cell.kind == GridCellKind::CheckBox) return dependency->setStrong(cell.checked);

    if (const CITask owner{dependency->getParent()}) owner->removeDependency(dependency);
    fillGrid();
    if (m_dependencies.empty()) return endDialog(IDOK);
    fitToRows(windowRect().topLeft());
}

void CDependencyDialog::fillGrid()
{
    m_grid.clearRows();
    m_dependencies.clear();
    for (const CIDependency& incoming : m_task->dependencies()) {
        if (m_dependencies.empty()) m_grid.addRow(heading(L"Incoming dependencies", false));
        addRows(incoming, incoming->getPredecessor());
    }
    const std::size_t incomingCount = m_dependencies.size();
    for (const CIDependency& outgoing : referrersOf<CIIDependency>(m_task)) {
        if (m_dependencies.size() == incomingCount) m_grid.addRow(heading(L"Outgoing dependencies", true));
        addRows(outgoing, CITask{outgoing->getParent()});
    }
    m_grid.updateLayout();
    // The keys act on the current cell, so the popup shows one from the start.
    m_grid.setCurrentCell(0, 0, false);
    if (!m_grid.isCurrentCellEditable() && !m_grid.moveToEditableCell(true)) m_grid.setCurrentCell(0, 0, false);
}

void CDependencyDialog::addRows(const CIDependency& dependency, const CITask& otherTask)
{
    const int id = static_cast<int>(m_dependencies.size());
    m_dependencies.push_back(dependency);

    GridCell strong = GridCell::ofCheckBox(dependency->getStrong(), L"Strong", id);
    GridCell remove = GridCell::ofKind(GridCellKind::ClickAction, L"Delete", id);
    remove.imageId = Icon::Delete;
    strong.readOnly = remove.readOnly = !dependency->isWritable();
    const std::wstring name = otherTask ? otherTask->getName() : std::wstring(L" --- ");
    m_grid.addRow({GridCell::ofText(name, GridCell::NoId, BothColumns)});
    m_grid.addRow({std::move(strong), std::move(remove)});
}

void CDependencyDialog::fitToRows(win::Point position) const
{
    // More rows than the screen can hold scroll, and a title that it cannot hold is cut.
    win::Rect workArea;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&workArea), 0);
    const int width = std::max(win::scaleX(ClientWidth), win::toolTitleClientWidth(*this));
    win::Rect frame(0, 0, width, m_grid.model().rowCount() * m_grid.rowHeight() + 1);
    ::AdjustWindowRectEx(&frame, style(), FALSE, exStyle());
    if (frame.width() > workArea.width()) frame.right = frame.left + workArea.width();
    win::Rect bounds(win::Point(position.x, std::max<int>(position.y, 0)), frame.size());

    if (bounds.height() > workArea.height()) bounds = {bounds.left, workArea.top, bounds.right, workArea.bottom};
    setBounds(bounds);
}
