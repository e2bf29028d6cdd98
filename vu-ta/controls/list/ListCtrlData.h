// The list control with a value of its owner's in every row.
#pragma once

#include "vu-ta/controls/list/ListCtrl.h"

#include <any>
#include <optional>
#include <utility>

/// `T` is the value of a row and `P` that of the whole list, such as the object whose children the rows show.
template <class T, class P = T>
class CListCtrlData : public CListImpl {
public:
    using Item = ListItem<T>;
    using CListImpl::addItem;

    /// Returns the number of the new row.
    int addItem(Item item) { return insertItem(std::move(item), NoIndex); }

    /// Appends for NoIndex. Returns the number of the last row, or NoIndex when `before` is invalid.
    int insertItem(Item item, int before)
    {
        return insertRow({std::move(item.cells), std::move(item.text), std::move(item.value)}, before);
    }

    std::optional<Item> getItem(int row) const
    {
        const ListRow* found = model().row(row);
        if (!found) return std::nullopt;
        return Item{found->cells, found->text, getRowValue(row), found->index};
    }

    /// The default value for an invalid row and for one that was added without a value.
    T getRowValue(int row) const
    {
        const T* value = model().hasRow(row) ? std::any_cast<T>(&model().row(row)->value) : nullptr;
        return value ? *value : T{};
    }

    bool setRowValue(int row, T value)
    {
        ListRow* found = rowAt(row);
        if (found) found->value = std::move(value);
        return found != nullptr;
    }

    const P& getParentValue() const { return m_parentValue; }
    void setParentValue(P value) { m_parentValue = std::move(value); }

private:
    P m_parentValue{};
};

/// The list whose rows stand for numbers, such as commands, check rules or warnings.
using CColorList = CListCtrlData<unsigned>;
