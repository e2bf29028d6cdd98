/*
 * Shows one check box per resource in a grid and collects the checked resources when the dialog
 * ends with IDOK. Given a TaskFilter, it adds rows for unassigned tasks, the filter switch and two
 * bulk actions, and writes the outcome to the filter; given a sprint, it only fills the selection.
 * The id of a resource's box is its index in m_resources, so that list must not change order once
 * the rows exist. finish applies the choice at most once.
 */
#include "vu-ta/dialogs/panes/ResourceFilterDialog.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/dialogs/panes/PaneDialogIds.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// At 96 DPI.
constexpr int CheckBoxRoom = 30;
constexpr int TopMargin = 10;

// A grid with one column still gets the width of two.
constexpr int LeastWidthInColumns = 2;
/// What the system does to a modal dialog when its disabled owner is clicked.
constexpr UINT Restacked = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

GridCell makeBox(int id, bool checked, std::wstring label, std::wstring tip, int span = 1)
{
    GridCell cell = GridCell::ofCheckBox(checked, std::move(label), id, span, true);
    cell.tipText = std::move(tip);
    return cell;
}

GridCell makeAction(int id, std::wstring text, std::wstring tip, int span)
{
    GridCell cell = GridCell::ofKind(GridCellKind::ClickAction, std::move(text), id, span);
    cell.tipText = std::move(tip);
    return cell;
}

std::vector<unsigned> evenEdges(unsigned columns)
{
    std::vector<unsigned> edges;
    // Multiplying before dividing keeps rounding errors from adding up, and the last edge is
    // exactly the full width. A width of 1000 in three columns would give 333, 666 and 1000.
    for (unsigned column = 1; column <= columns; ++column)
        edges.push_back(column * GridFullWidth / columns);
    return edges;
}

} // namespace

// Adds columns until the resource rows take up at most half the screen height. With 100 resources,
// a line height of 20 and a screen of 1080, the heights are 2000, 1000, 660 and 500, so four
// columns result. The division rounds down, so a last, partly filled row is not counted.
int countResourceColumns(int resources, int lineHeight, int screenHeight)
{
    int columns = 1;
    while (lineHeight * (resources / columns) > screenHeight / 2)
        ++columns;
    return columns;
}

// The point is where the lower left corner should go. At x 1800 a window 300 wide on a screen of
// 1920 moves left to 1620, and one too tall for the space above stops at the top margin.
win::Rect placeAbove(win::Point point, win::Size window, int screenWidth, int topMargin)
{
    const int x = point.x + window.cx > screenWidth ? std::max<int>(screenWidth - window.cx, 0) : point.x;
    return {{x, std::max<int>(point.y - window.cy, topMargin)}, window};
}

CResourceFilterDialog::CResourceFilterDialog(TaskFilter& filter, win::Point position)
    : CResourceFilterDialog(&filter, filter.getResourceFilter(), position)
{}

// The null filter marks the sprint case for the rest of the class.
CResourceFilterDialog::CResourceFilterDialog(const CITask& sprint, win::Point position)
    : CResourceFilterDialog(nullptr, collectSprintAssignments(sprint), position)
{}

CResourceFilterDialog::CResourceFilterDialog(TaskFilter* filter, std::set<DBUID> checked, win::Point position)
    : AppDialog({.templateId = IDD_RESOURCE_FILTER}),
      m_grid(getUiResources()),
      m_taskFilter(filter),
      m_initiallyChecked(std::move(checked)),
      m_position(position),
      m_resources(collectResources())
{
    // Must precede the building of rows, since ids are indexes into this order. Being stable, the
    // sort keeps resources with equal initials in the order they were collected.
    std::ranges::stable_sort(m_resources, {}, &CIIResource::getInitials);
}

win::Result CResourceFilterDialog::onMessage(const win::Message& message)
{
    if (message.id == WM_WINDOWPOSCHANGING) {
        // A click on the disabled owner thus closes the dialog and keeps the choice. The flags
        // must match exactly, and a window not yet visible is left alone.
        if (message.record<WINDOWPOS>().flags == Restacked && isVisible()) finish(IDOK);
        return win::Handled;
    }
    if (message.id == WM_CLOSE) {
        finish(IDOK); // the close box is the only button there is, so it must not drop the choice
        return win::Handled;
    }
    const win::Result result = AppDialog::onMessage(message);
    if (message.id == WM_INITDIALOG) place(); // after the base has centred it
    return result;
}

void CResourceFilterDialog::onInit()
{
    if (!m_grid.subclassWindow(item(IDC_FILTER_GRID))) return endDialog(IDCANCEL);
    const int columns = countResourceColumns(static_cast<int>(m_resources.size()), m_grid.rowHeight(),
                                             ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    m_grid.setColumnEdges(evenEdges(columns));
    m_grid.setAllowColumnResize(false);
    addResourceRows(columns);
    if (m_taskFilter)
        addFilterRows(columns);
    else
        setText(L"Sprint resources");
}

void CResourceFilterDialog::addResourceRows(int columns)
{
    // Fills the unused cells of the last row: seven resources in three columns leave two of them.
    // Their NoId makes onDoubleClick ignore them.
    GridCell filler;
    filler.id = GridCell::NoId;
    for (int first = 0; first < std::ssize(m_resources); first += columns) {
        GridRow row(columns, filler);
        for (int id = first; id < std::min<int>(first + columns, std::ssize(m_resources)); ++id) {
            const CIResource& resource = m_resources[id];
            row[id - first] = makeBox(id, m_initiallyChecked.contains(resource->getUID()), resource->getInitials(),
                                      resource->getName());
        }
        m_grid.addRow(std::move(row));
    }
}

void CResourceFilterDialog::addFilterRows(int columns)
{
    const bool enabled = m_taskFilter->getResourceFilterEnabled();
    // A default id in the set stands for tasks without a resource; apply stores it the same way.
    const bool unassigned = m_initiallyChecked.contains(DBUID{});
    m_grid.addRow({makeBox(Unassigned, unassigned, L"unassigned", L"unassigned tasks", columns)});
    m_grid.addRow({makeBox(FilterEnabled, enabled, L"Filter enabled", L"Enable the task filter", columns)});
    m_grid.addRow({makeAction(ResetAll, L"Reset all ", L"Reset all resources", columns)});
    m_grid.addRow({makeAction(SelectAll, L"Select all ", L"Select all resources", columns)});
}

int CResourceFilterDialog::measureColumn() const
{
    const auto widthOf = [this](std::wstring_view text) -> int { return win::textExtent(m_grid.font(), text).cx; };
    int width = widthOf(L"Deselect all");
    for (const CIResource& resource : m_resources)
        width = std::max(width, widthOf(resource->getInitials()) + getUiResources().scaleX(CheckBoxRoom));
    return width;
}

void CResourceFilterDialog::place()
{
    const int columns = std::max<int>(std::ssize(m_grid.columnEdges()), LeastWidthInColumns);
    // Starts as the client size, so the grid must already have its rows and columns. The frame is
    // added before placing.
    win::Rect outer(0, 0, columns * measureColumn(), m_grid.model().rowCount() * m_grid.rowHeight() + 1);
    ::AdjustWindowRectEx(&outer, style(), FALSE, exStyle());
    setBounds(placeAbove(m_position, outer.size(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         getUiResources().scaleY(TopMargin)));
    m_grid.setBounds(clientRect());
    m_grid.updateLayout();
}

win::Result CResourceFilterDialog::onNotify(NMHDR& header)
{
    const bool isEdit = header.code == NotifyEditorCommit || header.code == NotifyDoubleClick;
    // The boxes of a sprint's resources have no bearing on one another.
    if (header.hwndFrom != m_grid.hwnd() || !isEdit || !m_taskFilter) return win::Declined;

    const int id = GridNotify::of(header).cell->id;
    if (header.code == NotifyDoubleClick) return onDoubleClick(id);
    onCellChanged(id);
    return win::Handled;
}

void CResourceFilterDialog::onCellChanged(int id)
{
    // A click on the switch itself stands as the user made it; the rule below would overrule it.
    if (id == FilterEnabled) return;
    if (id == ResetAll || id == SelectAll) setAllChoices(id == SelectAll);

    const std::vector<int> choices = choiceIds();
    const auto checked = std::ranges::count_if(choices, [this](int choice) { return isChecked(choice); });
    // A filter that lets nothing or everything through is switched off. With five resources and
    // "unassigned" there are six choices, so one to five checked turn it on, and none or six turn
    // it off.
    setChecked(FilterEnabled, checked > 0 && checked < std::ssize(choices));
}

// A shortcut that picks one choice alone and closes. On the switch it closes with the boxes as
// they are. On "Reset all" it clears them, and apply then leaves the filter disabled because the
// set is empty.
bool CResourceFilterDialog::onDoubleClick(int id)
{
    if (id == SelectAll || id == GridCell::NoId) return false;
    if (id != FilterEnabled) {
        setAllChoices(false);
        if (id != ResetAll) setChecked(id, true);
        setChecked(FilterEnabled, true);
    }
    finish(IDOK);
    return true;
}

bool CResourceFilterDialog::isChecked(int id)
{
    const GridCell* const cell = m_grid.findCell(id);
    return cell && cell->checked;
}

void CResourceFilterDialog::setChecked(int id, bool checked)
{
    // The cell must exist, as the result is dereferenced unchecked. The ids other than resource
    // indexes have cells only when there is a task filter.
    GridCell& cell = *m_grid.findCell(id);
    cell.checked = checked;
    m_grid.invalidateCell(cell);
}

std::vector<int> CResourceFilterDialog::choiceIds() const
{
    std::vector<int> ids(m_resources.size());
    std::iota(ids.begin(), ids.end(), 0);
    ids.push_back(Unassigned);
    return ids;
}

void CResourceFilterDialog::setAllChoices(bool checked)
{
    for (const int id : choiceIds())
        setChecked(id, checked);
}

void CResourceFilterDialog::apply()
{
    std::set<DBUID> ids;
    for (int id = 0; id < std::ssize(m_resources); ++id) {
        if (!isChecked(id)) continue;
        // Appends in the sorted order of the list, so running this twice would double the
        // selection.
        m_selection.push_back(m_resources[id]);
        ids.insert(m_resources[id]->getUID());
    }
    if (!m_taskFilter) return;

    if (isChecked(Unassigned)) ids.insert(DBUID{});
    // Worked out before the set is moved from in the next statement. An empty set never enables
    // the filter.
    const bool enabled = !ids.empty() && isChecked(FilterEnabled);
    m_taskFilter->setResourceFilter(std::move(ids));
    m_taskFilter->setResourceFilterEnabled(enabled);
}

// Escape, the one way to cancel, leaves the filter as it was.
void CResourceFilterDialog::finish(int result)
{
    // The flag is set before anything else, so a window message that arrives while the dialog is
    // ending cannot apply the choice again.
    if (std::exchange(m_ended, true)) return;
    if (result == IDOK) apply();
    endDialog(result);
}
