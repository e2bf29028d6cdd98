// The columns of a list in display order.
#pragma once

#include "vu-ta/controls/list/ListTypes.h"

#include <span>
#include <vector>

class ListColumnSet {
public:
    /// Appends the column and assigns its data index.
    void add(ListColumn column);
    void clear() { m_columns.clear(); }
    /// False for an invalid position. A column of fixed width keeps it.
    bool setWidth(int position, int width);
    /// Moves a column into the gap in front of `dropPosition`; the column count names the gap behind the last.
    void move(int position, int dropPosition);

    int count() const { return static_cast<int>(m_columns.size()); }
    /// Null for an invalid position.
    const ListColumn* at(int position) const;
    /// 0 for an invalid position.
    int dataIndexAt(int position) const;
    /// The display position of a data index, or NoIndex.
    int find(int dataIndex) const;

    /// The widths of all columns in front of `position`.
    int leftOf(int position) const;
    int totalWidth() const { return leftOf(count()); }
    std::vector<int> widthsByDataIndex() const;

private:
    std::vector<ListColumn> m_columns;
};

/// The stored widths when they fit the list, otherwise the defaults, which end at their first negative entry.
std::vector<int> chooseColumnWidths(std::vector<int> stored, std::span<const int> defaults);
