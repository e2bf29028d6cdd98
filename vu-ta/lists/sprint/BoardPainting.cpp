/*
 * Paints from back to front: background, column lines, cards, and the header last, because cards
 * scrolled upwards reach beneath it. All positions come from the `BoardLayout`, so the painting
 * agrees with its hit tests.
 */
#include "vu-ta/lists/sprint/BoardPainting.h"

#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/CellGrid.h"
#include "vu-ta/lists/sprint/BoardLayout.h"
#include "vu-ta/lists/sprint/SprintCard.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <string_view>

namespace {

struct Title {
    BoardColumn column;
    std::wstring_view text;
};

constexpr Title Titles[] = {
    {BoardColumn::Sprints, L"Sprints"}, {BoardColumn::Stories, L"User stories"}, {BoardColumn::Finished, L"Finished"},
    {BoardColumn::Running, L"Running"}, {BoardColumn::Pending, L"Pending"},
};

constexpr int TopRuleHeight = 2;

void drawSeparators(HDC dc, const BoardLayout& layout, int top, int bottom, COLORREF color)
{
    for (const Title& title : Titles) {
        const int x = layout.getTitleRect(title.column).left;
        // The first column begins at the window's edge and needs no line.
        if (title.column != BoardColumn::Sprints) win::drawLine(dc, {x, top}, {x, bottom}, color);
    }
}

void drawCurrentFrame(HDC dc, win::Rect frame, const UiResources& ui)
{
    const int step = ui.scaleX(1);
    // Three outlines, one inside the other. The frame shrinks before each is drawn, so even the
    // outermost keeps a step away from the cell's edge.
    for (const UiColor color : {UiColor::Black, UiColor::Black, UiColor::ListGrid}) {
        frame = frame.deflated(step, step);
        win::frameRect(dc, frame, ui.getColor(color));
    }
}

void drawCells(HDC dc, const win::Rect& area, const CellGrid& grid, const BoardLayout& layout, const UiResources& ui)
{
    // `area.bottom` is exclusive, hence the - 1, and `end` is exclusive too. With a header of 30,
    // rows of 60 and no scrolling, an area from 100 to 210 covers rows 1 and 2, so `end` is 3 *
    // columns. The minimum is needed as `rowAtY` also counts beyond the last row.
    const int end = std::min(layout.rowAtY(area.bottom - 1) + 1, layout.rows) * layout.columns;
    for (int index = layout.rowAtY(area.top) * layout.columns; index < end; ++index) {
        const win::Rect cell = layout.getCellRect(index);
        // The loop picks whole rows, so cells to the left or right of the area are left out here.
        if (!cell.intersects(area)) continue;
        const bool current = index == grid.getCurrentCell();
        if (const BoardCell* card = grid.at(index)) paintSprintCard(dc, *card, cell, ui, current);
        // Drawn after the card, which would cover it, and also on a current cell that has no card.
        if (current) drawCurrentFrame(dc, cell, ui);
    }
}

void drawHeader(HDC dc, const BoardLayout& layout, const UiResources& ui)
{
    // Leaves room for the black rule above and for one pixel of grid line below, the last one of
    // the header.
    const win::Rect band(0, ui.scaleY(TopRuleHeight), layout.client.cx, layout.headerHeight - 1);
    const COLORREF gridColor = ui.getColor(UiColor::ListGrid);
    win::fillRect(dc, {0, 0, band.right, band.top}, ui.getBrush(UiColor::Black));
    fillGradientRect(dc, band, ui.getColor(UiColor::ListHeaderTop), ui.getColor(UiColor::ListHeaderBottom),
                     GRADIENT_FILL_RECT_V);
    win::drawLine(dc, {0, band.bottom}, band.bottomRight(), gridColor);

    constexpr UINT Format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    for (const Title& title : Titles) {
        // A title's rectangle has the header's full height; cut down to the band, its text is
        // centred between the two rules.
        const win::Rect space = layout.getTitleRect(title.column).intersection(band);
        drawShadowedText(dc, title.text, space.deflated(ui.getMetrics().gap2, 0), Format, true);
    }
    drawSeparators(dc, layout, band.top, band.bottom, gridColor);
}

} // namespace

void paintBoard(HDC dc, const win::Rect& area, const CellGrid& grid, const BoardLayout& layout, const UiResources& ui)
{
    win::fillRect(dc, area, ui.getBrush(UiColor::WindowBackground));
    drawSeparators(dc, layout, area.top, area.bottom, ui.getColor(UiColor::Black));
    drawCells(dc, area, grid, layout, ui);
    if (area.top < layout.headerHeight) drawHeader(dc, layout, ui);
}
