// The order of the rows of a sorted list.
#pragma once

#include "vu-ta/controls/list/ListTypes.h"

/// A strict weak order. Rows that are equal in the sort column are ordered by their other cells.
class ListRowLess {
public:
    explicit ListRowLess(SortOrder order) : m_order(order) {}

    bool operator()(const ListRow& a, const ListRow& b) const;

private:
    SortOrder m_order;
};

/// What a click on the header of `dataIndex` leads to: ascending, then descending, then the insertion order.
SortOrder nextSortOrder(SortOrder order, int dataIndex);
