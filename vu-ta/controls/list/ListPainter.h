// Paints a list: its background, the visible rows, the selection band and the header.
#pragma once

#include "vu-ta/controls/list/ListLayout.h"
#include "vu-ta/controls/list/ListModel.h"
#include "vu-ta/controls/list/ListStyle.h"

#include <optional>

/// At 96 DPI: the room that a column title leaves for the arrow of the sort order.
inline constexpr int SortArrowSpace = 15;

/// What shows in a list for the moment only.
struct ListHighlights {
    bool focused = false;
    bool editing = false;
    int pressedHeaderColumn = NoIndex;
    int hotHeaderColumn = NoIndex;
    CellPosition hotCell;
    std::optional<win::Rect> band; ///< In content coordinates.
    int scrollLag = 0;             ///< How far below their places the rows are during a smooth scroll.
};

class ListPainter {
public:
    ListPainter(HDC dc, const ListModel& model, const ListStyle& style, const ListLayout& layout,
                const ListHighlights& highlights = {});

    void paint(const win::Rect& area) const;
    /// The picture of a header cell that is being dragged.
    void paintLiftedHeader(int column, const win::Rect& rect) const;

private:
    struct Cell {
        CellPosition position;
        int dataIndex;
        const ListCell& data;
        ListCellType type;
        ListCellFlag flags;
        win::Rect rect;
        bool current;
    };

    bool isThemed() const { return m_model.settings().themedLook && m_style.headerTheme; }

    void paintBackground(const win::Rect& area) const;
    void paintRows(const win::Rect& area) const;
    void paintRow(int row, const win::Rect& rect, const win::Rect& area) const;
    void paintCellBackground(const Cell& cell) const;
    void paintCellContent(const Cell& cell) const;
    void paintCellText(const Cell& cell, const win::Rect& rect) const;
    void paintProgress(const Cell& cell) const;
    void paintBand(const win::Rect& band) const;
    void paintHeader(const win::Rect& area) const;
    void paintHeaderBackground(int column, const win::Rect& rect) const;
    void paintHeaderContent(int column, const win::Rect& rect, bool withSortArrow) const;
    void paintRaisedFrame(const win::Rect& rect) const;
    /// Returns what is left of `content` for the text.
    win::Rect paintImage(int image, bool hasText, const win::Rect& cell, win::Rect content) const;
    void paintText(std::wstring_view text, const win::Rect& rect, HFONT font, COLORREF color, ListCellFlag flags) const;

    HDC m_dc;
    const ListModel& m_model;
    const ListStyle& m_style;
    ListLayout m_layout;
    ListHighlights m_highlights;
};
