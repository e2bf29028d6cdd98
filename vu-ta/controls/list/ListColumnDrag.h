// Reorders the columns of a list by OLE drag and drop within its header.
#pragma once

#include "vu-ta/controls/dragdrop/DragDrop.h"
#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/list/DropArrows.h"

#include <cstdint>

class CListImpl;
class ListModel;
struct ListStyle;

/// The drag carries the window handle of its list, and only that list accepts it.
class ListColumnDrag final : private DropHandler {
public:
    ListColumnDrag(const CListImpl& list, ListModel& model, const ListStyle& style)
        : m_list(list), m_model(model), m_style(style)
    {}

    void registerTarget();
    void revokeTarget() { m_dragDrop.revoke(); }
    /// Returns when the column has been dropped or the drag was cancelled.
    void drag(int column);

private:
    std::uint32_t identity() const;
    DragImage imageOf(int column, win::Size size) const;
    int dropPositionFor(const StorageMedium& medium, win::Point point) const;
    DWORD onDragOver(CLIPFORMAT format, const StorageMedium& medium, win::Point point) override;
    bool onDrop(CLIPFORMAT format, const StorageMedium& medium, win::Point point) override;

    const CListImpl& m_list;
    ListModel& m_model;
    const ListStyle& m_style;
    CDragDrop m_dragDrop;
    CDropArrows m_marker;
    int m_draggedColumn = NoIndex;
};
