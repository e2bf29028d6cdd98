/*
 * Shows the rows of the view model as a table with adjustable columns and edits its cells in
 * place. Messages go to the column drag handler first, then to the gestures, then to the list, and
 * what is left goes to RowView. Each change of the columns ends in onColumnsChanged, which lays
 * out and paints anew. Editing starts in beginCellEdit, often through a posted EditItemMessage,
 * and m_editing then owns the editor. After a scroll or a model change keepEditorInPlace moves the
 * editor along or posts a message that closes it.
 */
#include "vu-ta/lists/DataList.h"

#include "vu-ta/controls/CheckPopupMenu.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/editors/ListNotify.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/operations/TaskAttributes.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/DataListPainter.h"
#include "vu-ta/lists/RowMarks.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

/// Posted when the edited cell has gone or left the view, at a moment when the model must not be changed.
const win::RegisteredMessage EditedCellLostMessage{L"CDataList::EditedCellLost"};

// Sent in wParam of EditItemMessage. Without it, arriving at a toggle cell by key does not change
// its value.
constexpr WPARAM ToggleFlag = 1;
/// The double click that made the list appear is not meant for it.
constexpr DWORD DeafMilliseconds = 200;

// At 96 DPI.
constexpr int BorderReach = 4;
constexpr int ExpandButtonSlack = 2;

// The visible columns come first and the hidden ones after them, because showColumnChooser passes
// the chosen index straight to toggleVisible. With three visible and two hidden columns, index 3
// is the first hidden one. The first item is disabled, as the list is still empty when it is made,
// so the tree column cannot be hidden.
std::vector<CheckPopupItem> makeChooserItems(const DataListColumns& columns)
{
    std::vector<CheckPopupItem> items;
    for (const DataListColumn& column : columns.visible())
        items.push_back({.text = std::wstring(getColumnTitle(column.id)), .checked = true, .disabled = items.empty()});
    for (const DataListColumn& column : columns.hidden())
        items.push_back({.text = std::wstring(getColumnTitle(column.id))});
    return items;
}

} // namespace

CDataList::CDataList(const UiResources& ui, DatabaseManager& manager, DataModel& model, RowSide side,
                     std::wstring_view settingName, std::span<const DataListColumn> defaultColumns)
    : RowView(ui, manager, model, side), m_settingName(settingName), m_defaultColumns(defaultColumns)
{}

// The window is destroyed here and not left to the base class: once this destructor is through,
// WM_DESTROY would no longer reach CDataList::onMessage, which saves the columns.
CDataList::~CDataList()
{
    m_editing.cancel();
    destroy();
}

// Columns

void CDataList::loadListSettings()
{
    // An open editor belongs to the old columns, so it goes before they are replaced.
    hideActiveEditor();
    std::vector<DataListColumn> defaults(m_defaultColumns.begin(), m_defaultColumns.end());
    // Default widths are given unscaled. At a scale of 150 % a width of 60 becomes 90, or more if
    // the column needs more at least.
    for (DataListColumn& column : defaults)
        column.width = std::max(getUi().scaleX(column.width), DataListPainter::getLeastColumnWidth(getUi(), column.id));
    m_columns.load(std::move(defaults), *getListSetting(m_settingName), getUi());
    onColumnsChanged();
}

void CDataList::saveListSettings() const
{
    // An export list must not overwrite the user's columns, and a list that has no columns loaded
    // has nothing to store.
    if (!m_isForExport && m_columns.count() > 0) m_columns.store(*getListSetting(m_settingName, true), getUi());
}

void CDataList::setColumnWidth(int column, int width)
{
    // A drag calls this for each movement, so an unchanged width must not cause a new layout and
    // painting.
    if (!m_columns.contains(column) || width == m_columns[column].width) return;
    m_columns.setWidth(column, width);
    onColumnsChanged();
}

void CDataList::moveColumn(int from, int to)
{
    m_columns.move(from, to);
    onColumnsChanged();
}

void CDataList::autoSizeColumn(int column)
{
    // A double click away from any border passes NoColumn, which ends here.
    if (!m_columns.contains(column)) return;
    const win::ClientDc dc(hwnd());
    const win::Selection font(dc, getUi().getFont());

    // The widest text decides. With a text of 80, a row height of 20 and a gap of 3, a column
    // other than the first becomes 80 + 10 + 12 = 102 wide.
    LONG widest = 0;
    for (const RowNode* node : getRows().getRows()) {
        const std::wstring text = getCellText(*node, CachedTask(node->task), m_columns[column].id);
        const int extra = column == 0 ? DataListPainter::getFirstCellExtraWidth(*this, *node) : 0;
        widest = std::max(widest, win::textExtent(dc, text).cx + rowHeight() / 2 + extra);
    }
    // Without rows the widest title of all visible columns counts, so each column would get the
    // same width.
    if (getRows().size() == 0) {
        for (const DataListColumn& any : m_columns.visible())
            widest = std::max(widest, win::textExtent(dc, getColumnTitle(any.id)).cx);
    }
    setColumnWidth(column, widest + 4 * getUi().getGap3());
}

void CDataList::showColumnChooser(win::Point point)
{
    if (point.y >= headerHeight()) return;
    const win::LifeWatch alive = watch();
    const win::Point screen = toScreen(point);
    // The menu opens again after each choice, with items made anew because a toggled column
    // changes its group, until nothing is chosen. Messages are handled while it is open and the
    // list may be destroyed by one, so `alive` is asked before a member is touched.
    for (;;) {
        const int chosen = showCheckPopupMenu(makeChooserItems(m_columns), screen, hwnd());
        if (chosen < 0 || !alive) return;
        m_columns.toggleVisible(chosen);
        onColumnsChanged();
    }
}

void CDataList::showSortedColumnChooser(win::Point point)
{
    if (point.y >= headerHeight()) return;
    win::setSystemCursor(IDC_ARROW);
    m_columns.sortHiddenByTitle();
    showColumnChooser(point);
}

void CDataList::onColumnsChanged()
{
    // Columns can change before the window exists; there is nothing to lay out or paint then.
    if (!hwnd()) return;
    invalidate();
    updateLayout();
    // WM_PAINT waits until the queue is empty, so without this a drag in the header would lag
    // behind the pointer.
    paintNow();
}

// Geometry

void CDataList::updateLayout()
{
    setContentWidth(m_columns.totalWidth(), 1);
}

win::Rect CDataList::getCellRect(int row, int column) const
{
    // The cell leaves out one pixel at the left, top and right for the grid. A column from 100 to
    // 180 in a row from 40 to 60, scrolled by 30, gives 71 to 149 across and 41 to 60 down.
    const win::Rect band = getRowRect(row);
    const win::Rect cell(m_columns.leftOf(column) + 1, band.top + 1, m_columns.leftOf(column + 1) - 1, band.bottom);
    return cell.moved(-scrollOffset().x, 0);
}

int CDataList::hitColumnBorder(win::Point point) const
{
    if (point.y < 0 || point.y >= headerHeight()) return NoColumn;
    // The point is in client coordinates and the columns are in those of the content, hence the
    // offset.
    return m_columns.borderAt(point.x + scrollOffset().x, getUi().scaleX(BorderReach));
}

win::Rect CDataList::getExpandButtonRect(int row) const
{
    const RowNode* node = getRows().getNodeAt(row);
    // At level 2, with icons of 16 and a gap of 3, the button starts at x = 35 before scrolling. A
    // row without a node counts as level 0.
    const int indent = (node ? getIndentLevel(*node) : 0) * getUi().getIconDrawSize();
    return getCellMarkerRect(getUi(), {indent + getUi().getGap3() - scrollOffset().x, getRowRect(row).top});
}

/// With `generous`, any point left of the button counts too.
bool CDataList::hitExpandButton(int row, int x, bool generous) const
{
    // The row must exist, so callers rule out NoRow first. A row without children has no button.
    if (getRows().getNodeAt(row)->children.empty() || columnAtX(x) != 0) return false;
    const win::Rect reach = getExpandButtonRect(row).inflated(getUi().scaleX(ExpandButtonSlack), 0);
    return x <= reach.right && (generous || x >= reach.left);
}

void CDataList::ensureColumnVisible(int column)
{
    // The smallest offset that brings the right edge into view. For a column from 300 to 400 in a
    // view 250 wide that is 150. If the column is wider than the view, the minimum below prefers
    // its left edge.
    const int leastOffset = m_columns.leftOf(column + 1) - viewport().width();
    scrollTo(win::Axis::Horizontal, std::min(m_columns.leftOf(column), std::max<int>(scrollOffset().x, leastOffset)));
}

// The current cell

void CDataList::setCurrentColumn(int column)
{
    if (column == m_currentColumn) return;
    m_currentColumn = column;
    // The column is remembered even without a current row; there is just nothing to repaint.
    if (getCurrentRow() == NoRow) return;
    win::InvalidArea area(hwnd());
    invalidateRow(getCurrentRow(), true, area);
}

void CDataList::selectNext()
{
    if (getCurrentRow() + 1 < getRows().size()) setCurrentRow(getCurrentRow() + 1);
}

void CDataList::selectPrevious()
{
    // Without a current row the search starts behind the last one, so five rows give row 4. An
    // empty list stays as it is.
    const int row = getCurrentRow() == NoRow ? getRows().size() : getCurrentRow();
    if (row > 0) setCurrentRow(row - 1);
}

// The search runs on indices, so that the views hear only of the row in which it ends.
bool CDataList::stepCell(int direction, bool editing)
{
    const int columns = m_columns.count();
    if (getCurrentRow() == NoRow || columns == 0) return false;

    // Cells are numbered row by row: with four columns, column 3 of row 1 is cell 7, and the next
    // one, 8, is column 0 of row 2.
    const int lastCell = getRows().size() * columns - 1;
    // The current column may lie past the end after columns were hidden. Going back, it then
    // counts as one behind the last, so the first step lands on the last column of the same row.
    const int start = direction > 0 ? std::min(m_currentColumn, columns - 1) : std::clamp(m_currentColumn, 0, columns);
    int cell = getCurrentRow() * columns + start;
    bool found = false;
    while (!found && cell + direction >= 0 && cell + direction <= lastCell) {
        cell += direction;
        // Without editing the first step is enough. With editing the search goes on to a cell that
        // has an editor, and if there is none it ends at the first or last cell of the list and
        // the result is false.
        found = !editing || getEditorKindAt(cell / columns, cell % columns) != CellEditorKind::None;
    }

    setCurrentColumn(cell % columns);
    setCurrentRow(cell / columns);
    ensureColumnVisible(m_currentColumn);
    return editing && found;
}

// Editing

CellEditorKind CDataList::getEditorKindAt(int row, int column) const
{
    const RowNode* node = getRows().getNodeAt(row);
    // Callers may pass a row or column that does not exist and get None.
    if (!node || !m_columns.contains(column)) return CellEditorKind::None;
    return getCellEditorKind(*node, CachedTask(node->task), m_columns[column].id);
}

void CDataList::beginCellEdit(bool toggle, int column)
{
    // The old editor goes first and the current row is read only afterwards, since closing an
    // editor may have effects on the list.
    hideActiveEditor();
    if (getCurrentRow() == NoRow) return;
    if (column != NoColumn) setCurrentColumn(column);

    const CellEditorKind kind = getEditorKindAt(getCurrentRow(), m_currentColumn);
    // A toggle cell has no editor. Its value changes right here, and only when the caller asks for
    // it.
    if (kind == CellEditorKind::Toggle) {
        if (toggle) toggleMilestone(CITask{getRows().getCurrentObject()}, getManager().getMainFrame());
    } else if (kind != CellEditorKind::None) {
        getTooltip().hideTooltip();
        // Scrolling comes before opening, because the editor is placed over the cell's rectangle
        // as it is at that moment.
        ensureRowVisible(getCurrentRow());
        ensureColumnVisible(m_currentColumn);
        m_editing.open(kind);
    }
}

win::WindowRef CDataList::getActiveEditor()
{
    const InPlaceEditor* editor = m_editing.getActiveEditor();
    return editor ? editor->hwnd() : nullptr;
}

void CDataList::onEditorEnd(const std::wstring&, EditorEndReason reason)
{
    hideActiveEditor();
    switch (reason) {
    case EditorEndReason::NextCell:
    case EditorEndReason::PreviousCell:
        // No further cell can be edited, so no new editor is asked for.
        if (!stepCell(reason == EditorEndReason::NextCell ? 1 : -1, true)) return;
        break;
    case EditorEndReason::NextRow: selectNext(); break;
    case EditorEndReason::PreviousRow: selectPrevious(); break;
    default: return;
    }
    // Posted without ToggleFlag, so a toggle cell reached this way keeps its value.
    post(EditItemMessage);
}

void CDataList::keepEditorInPlace()
{
    if (!m_editing.followCell()) post(EditedCellLostMessage);
}

// Showing the rows

std::wstring CDataList::getCellText(const RowNode& node, const CachedTask& task, TaskColumn column) const
{
    if (node.task) return getTaskCellText(task, column);
    // A row that stands for a resource or for the unassigned tasks has text in the name column
    // only.
    if (column != TaskColumn::Name) return {};
    return node.item ? getNameText(node.item) : std::wstring(UnassignedText);
}

std::wstring CDataList::getTooltipText(win::Point point)
{
    const int row = rowAtY(point.y);
    const RowNode* node = getRows().getNodeAt(row);
    if (!node || getActiveEditor()) return {};

    if (columnAtX(point.x) == 0) {
        const std::vector<RowMark> marks = getRowMarks(node->item, getModel().isServerProject());
        // The marks stand at the right end of the cell and are counted from there. With the cell
        // ending at 200, a gap of 3 and a step of 18, x = 190 gives mark 0 and x = 170 gives mark
        // 1. A point past the last mark gets the text of the task.
        const int fromRight = std::max<int>(getCellRect(row, 0).right - getUi().getGap3() - point.x, 0);
        const int index = fromRight / getRowMarkStep(getUi());
        if (index < std::ssize(marks)) return getRowMarkText(marks[index], node->item);
    }
    return node->task ? buildTaskTooltipText(node->task) : std::wstring();
}

void CDataList::paint(HDC dc, const win::Rect& area)
{
    DataListPainter(*this, dc, area).paint();
}

void CDataList::refresh()
{
    invalidate();
    updateLayout();
    showRowOfInterest();
}

void CDataList::onListChanged(eViewUpdate changes, const IdSet& changedObjects)
{
    RowView::onListChanged(changes, changedObjects);
    if (hasAny(changes, eViewUpdate::RelayoutBars | eViewUpdate::ProjectSettingsChanged)) invalidate();
    // The rows may have been rebuilt, so the edited cell can stand elsewhere or be gone.
    keepEditorInPlace();
}

void CDataList::onScrolled(win::Point previousOffset)
{
    keepEditorInPlace();
    RowView::onScrolled(previousOffset);
}

// The mouse

void CDataList::onCellClick(win::Point point, bool leftButton, bool mayToggle)
{
    const int row = rowAtY(point.y);
    // The column is set for any button and also below the last row, before the checks that end the
    // method.
    setCurrentColumn(columnAtX(point.x));
    if (row == NoRow || !leftButton) return;

    if (hitExpandButton(row, point.x, false)) {
        const win::WaitCursor waiting;
        toggleRowExpanded(row);
    } else if (mayToggle && getEditorKindAt(row, m_currentColumn) == CellEditorKind::Toggle) {
        // Only the box itself toggles, not the rest of the cell. With the cell at 100, a gap of 3
        // and a box of 13, that is x from 103 to 115. beginCellEdit works on the current row, so
        // the clicked one has to be current by now.
        const int intoBox = point.x - getCellRect(row, m_currentColumn).left - getUi().getGap3();
        if (intoBox >= 0 && intoBox < getUi().getMetrics().checkBoxSize) beginCellEdit(true);
    }
}

void CDataList::onContextClick(win::Point point)
{
    if (point.y < headerHeight())
        showSortedColumnChooser(point);
    else
        showItemMenu(toScreen(point));
}

void CDataList::onDoubleClick(win::Point point)
{
    // The unsigned difference stays right when the tick count wraps around.
    if (::GetTickCount() - m_createdTick < DeafMilliseconds) return;
    const int row = rowAtY(point.y);
    const int column = columnAtX(point.x);
    if (column != NoColumn) setCurrentColumn(column);

    if (row == NoRow)
        autoSizeColumn(hitColumnBorder(point));
    else if (column != NoColumn && !hitExpandButton(row, point.x, true))
        beginCellEdit(true);
}

win::Result CDataList::onMouseWheel(const win::Message& message)
{
    hideActiveEditor();
    // The wheel message carries screen coordinates, unlike the button messages. That is also why
    // it can be posted to the partner window unchanged.
    const bool isForChart = message.keys().control() || toClient(message.point()).y < headerHeight();
    if (!isForChart || !getPartnerWindow()) return RowView::onMessage(message);
    getPartnerWindow().post(message.id, message.wParam, message.lParam);
    return win::Handled;
}

win::Result CDataList::onMessage(const win::Message& message)
{
    // The order matters: a press in the header must be taken before the gestures can see it.
    if (const win::Result result = m_columnDrag.onMessage(message)) return result;
    if (const win::Result result = m_gestures.onMessage(message)) return result;

    switch (message.id) {
    case WM_CREATE: loadListSettings(); break;
    case WM_DESTROY:
        // The editor is given up without a commit while the window still exists, and the columns
        // are stored before they are lost.
        m_editing.cancel();
        saveListSettings();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: hideActiveEditor(); break;
    case WM_MOUSEWHEEL: return onMouseWheel(message);
    case WM_LBUTTONDBLCLK: onDoubleClick(message.point()); return win::Handled;
    case WM_KEYDOWN: return onKeyDown(message);
    case WM_KEYUP:
        if (message.key() != VK_APPS) break;
        onContextKey();
        return win::Handled;
    case WM_NOTIFY:
        // Other notifications go on to RowView.
        if (message.record<NMHDR>().code != NotifyEditorCommit) break;
        m_editing.onEditorValue(message.record<ListNotify>());
        return win::Handled;
    }

    // A registered message gets its number at run time and so cannot be a case label. For a lost
    // cell followCell is asked once more, because the cell may be back in view or the editor
    // closed since the message was posted.
    if (message.id == EditItemMessage)
        beginCellEdit(message.wParam & ToggleFlag);
    else if (message.id == EditedCellLostMessage && !m_editing.followCell())
        hideActiveEditor();
    else
        return RowView::onMessage(message);
    return win::Handled;
}
