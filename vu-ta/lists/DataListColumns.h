// Which columns a data list shows, in which order and how wide. Positions are pixels from the first column's left edge.
#pragma once

#include "config/AppViewSettings.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/tasks/CellTexts.h"

#include <windows.h>

#include <span>
#include <vector>

constexpr int NoColumn = -1;

struct DataListColumn {
    TaskColumn id = TaskColumn::Name;
    int width = 0; ///< including the grid line at its right edge
    UINT alignment = DT_LEFT;
    bool visible = true; ///< by default
};

/// An index is a position among the visible columns. The first of them shows the tree, whatever its id.
class DataListColumns {
public:
    /// The stored columns in their order, then those that the setting does not name. The Name column is always shown.
    /// The defaults are in pixels; the setting keeps its widths in 96-DPI units, which `ui` scales both ways, so that
    /// a setting means the same at every resolution.
    void load(std::vector<DataListColumn> defaults, const ListSetting& setting, const UiResources& ui);
    void store(ListSetting& setting, const UiResources& ui) const;

    std::span<const DataListColumn> visible() const { return m_visible; }
    std::span<const DataListColumn> hidden() const { return m_hidden; }
    int count() const { return static_cast<int>(m_visible.size()); }
    bool contains(int column) const { return column >= 0 && column < count(); }
    const DataListColumn& operator[](int column) const { return m_visible[column]; }
    /// NoColumn for a hidden one.
    int indexOf(TaskColumn id) const;

    int leftOf(int column) const;
    int totalWidth() const { return leftOf(count()); }
    /// Both give NoColumn for none. Where borders lie within reach of each other, the left one is taken.
    int columnAt(int x) const;
    int borderAt(int x, int reach) const;

    void setWidth(int column, int width);
    void move(int from, int to);
    /// `index` counts through the visible columns and on through the hidden ones. The column goes to the end of the
    /// other group.
    void toggleVisible(int index);
    void sortHiddenByTitle();

private:
    std::vector<DataListColumn> m_visible;
    std::vector<DataListColumn> m_hidden;
    /// For a column that comes back without any width, in 96-DPI units and in pixels.
    static constexpr int RestoredWidth = 20;
    int m_restoredWidth = RestoredWidth;
};
