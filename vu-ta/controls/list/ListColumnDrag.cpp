/*
 * Moves a column by an OLE drag that starts and ends in the same list. drag makes the arrows,
 * notes the column in m_draggedColumn and blocks in doDragDrop, during which onDragOver places the
 * arrows and onDrop reorders the columns. Both ask dropPositionFor, so they agree on which drags
 * count and where they land.
 */
#include "vu-ta/controls/list/ListColumnDrag.h"

#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/controls/list/ListPainter.h"
#include "vu-ta/win/DeviceContext.h"

namespace {

CLIPFORMAT headerFormat()
{
    static const auto format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"HEADERCLIPBOARDFORMAT"));
    return format;
}

} // namespace

void ListColumnDrag::registerTarget()
{
    m_dragDrop.init(m_list, {headerFormat()}, *this);
}

// Window handles have 32 significant bits on every platform.
std::uint32_t ListColumnDrag::identity() const
{
    return HandleToULong(m_list.hwnd());
}

void ListColumnDrag::drag(int column)
{
    const std::optional<win::Rect> header = m_list.layout().getHeaderRect(column);
    if (!header || !m_marker.create(m_list, header->height(), true)) return;
    m_draggedColumn = column;
    m_dragDrop.doDragDrop(headerFormat(), StorageMedium::ofNumber(identity()), imageOf(column, header->size()),
                          DROPEFFECT_MOVE);
    // Only a drag in progress may leave a column here; dropPositionFor refuses everything while it
    // is NoIndex.
    m_draggedColumn = NoIndex;
    m_marker.destroy();
}

DragImage ListColumnDrag::imageOf(int column, win::Size size) const
{
    win::MemoryDc picture(size);
    ListPainter(picture, m_model, m_style, m_list.layout()).paintLiftedHeader(column, {{}, size});
    return {picture.takeBitmap(), m_style.windowColor};
}

int ListColumnDrag::dropPositionFor(const StorageMedium& medium, win::Point point) const
{
    // The format's name is registered system-wide, so another list can offer it; the number tells
    // whose header it is.
    if (m_draggedColumn == NoIndex || medium.number() != identity()) return NoIndex;
    return m_list.layout().dropPositionAt(point, m_draggedColumn);
}

DWORD ListColumnDrag::onDragOver(CLIPFORMAT, const StorageMedium& medium, win::Point point)
{
    const int position = dropPositionFor(medium, point);
    if (position == NoIndex) {
        m_marker.hide();
        return DROPEFFECT_NONE;
    }
    const ListLayout layout = m_list.layout();
    // Column offsets are in content coordinates: a gap at 180 in a list scrolled by 30 is shown at
    // x = 150.
    const win::Point gap(m_model.columns().leftOf(position) - layout.scroll().x, layout.headerBottom() / 2);
    m_marker.show(m_list.toScreen(gap));
    return DROPEFFECT_MOVE;
}

bool ListColumnDrag::onDrop(CLIPFORMAT, const StorageMedium& medium, win::Point point)
{
    const int position = dropPositionFor(medium, point);
    if (position == NoIndex) return false;
    m_model.columns().move(m_draggedColumn, position);
    m_list.invalidate();
    return true;
}
