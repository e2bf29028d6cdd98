// One painting of a data list: the rows and columns that reach into the area, the header and the grid.
#pragma once

#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

class DataListPainter {
public:
    DataListPainter(const CDataList& list, HDC dc, const win::Rect& area);

    /// Leaves its font and colours in the device context.
    void paint() const;

    /// What the tree column needs beside its text.
    static int getFirstCellExtraWidth(const CDataList& list, const RowNode& node);
    /// The narrowest column that cuts neither its title nor, if it holds dates, a date.
    static int getLeastColumnWidth(const UiResources& ui, TaskColumn column);

private:
    /// What the cells of one row have in common.
    struct Row {
        const RowNode& node;
        CachedTask task;
        bool current = false;
        bool selected = false; // current, or the target of a drop
        bool marked = false;
        bool readOnly = false;
        bool late = false;
    };

    Row describeRow(int index) const;
    /// The column's part of a band, without its grid line.
    win::Rect columnPart(const win::Rect& band, int column) const;
    bool isInArea(const win::Rect& cell) const { return cell.left < m_area.right && cell.right >= m_area.left; }

    void drawRow(int index) const;
    void drawCell(const Row& row, int column, const win::Rect& cell) const;
    [[nodiscard]] win::Rect drawTreeParts(const Row& row, const win::Rect& cell) const;
    void drawChildCheckCorner(const win::Rect& cell) const;
    [[nodiscard]] int drawStatusIcons(const Row& row, const win::Rect& space) const;
    void drawHeader() const;
    void drawGrid() const;
    void drawCurrentCellFrame() const;

    const CDataList& m_list;
    const UiResources& m_ui;
    const DataListColumns& m_columns;
    HDC m_dc;
    win::Rect m_area;
    unsigned m_referenceDay;
    bool m_serverProject;
    bool m_criticalPathColoring;
    bool m_criticalPathMarker;
};
