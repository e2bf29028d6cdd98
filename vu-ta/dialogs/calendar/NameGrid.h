// A grid of one column that shows the names of a child list and lets the user rename its items.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/grid/GridControl.h"

#include <algorithm>
#include <utility>

/// A row's number, which is also its cell's id, is the position of its item in the list.
template <class T>
class NameGrid final : public CGridControl {
public:
    NameGrid() : CGridControl(getUiResources(), true) {}

    [[nodiscard]] bool attach(HWND control, ChildList<T> items, bool readOnly)
    {
        m_items = std::move(items);
        m_readOnly = readOnly;
        if (!subclassWindow(control)) return false;
        refill();
        return true;
    }

    const ChildList<T>& items() const { return m_items; }
    /// Empty without a current row.
    sptr<T> currentItem() const { return itemAt(currentCell().row); }

    /// Shows the list as it is now, with this row current, or the last one when there are fewer. Notifies the owner.
    void refillAndSelect(int row)
    {
        refill();
        if (m_items.empty())
            notifyOwner(NotifySelectionChanged, nullptr);
        else
            setCurrentCell(std::min(row, model().rowCount() - 1), 0, true);
    }
    void refillAndSelect(const sptr<T>& item) { refillAndSelect(m_items.indexOf(item)); }

    void editCurrentName()
    {
        setFocus();
        beginEdit(currentCell().row, 0);
    }

    /// For `NotifyEditorCommit`. By then Tab, Up or Down have made another row current, so only the cell tells the
    /// item.
    void storeName(const GridCell& cell) const
    {
        if (const sptr<T> item = itemAt(cell.id)) item->setName(cell.text);
    }

private:
    sptr<T> itemAt(int row) const { return row < 0 ? sptr<T>() : m_items.at(row); }

    void refill()
    {
        clearRows();
        for (int row = 0; std::cmp_less(row, m_items.size()); ++row) {
            const sptr<T> item = itemAt(row);
            GridCell cell = GridCell::ofText(item ? item->getName() : std::wstring(), row);
            cell.readOnly = m_readOnly || !item;
            addRow({std::move(cell)});
        }
        updateLayout();
    }

    ChildList<T> m_items;
    bool m_readOnly = true;
};
