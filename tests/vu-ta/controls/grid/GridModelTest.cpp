/*
 * Checks the grid's geometry and navigation without a window: text of decimals, layout of spans,
 * dividers, steps between cells and the split of a cell into label and value.
 */
#include "vu-ta/controls/grid/GridModel.h"
#include "vu-ta/controls/grid/FormatDecimal.h"
#include "vu-ta/controls/grid/GridCellLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned Edges[] = {250, 500, 1000};

GridCell spanning(int span, int id = 0)
{
    return GridCell::ofText(L"", id, span);
}

TEST(FormatDecimal, DropsTrailingZerosUnlessAFormatIsGiven)
{
    const std::pair<double, const wchar_t*> cases[] = {{2.5, L"2.5"}, {2, L"2"}, {100, L"100"}, {0.001, L"0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatDecimal(value), text);
    EXPECT_EQ(formatDecimal(2.5, L"%.2f"), L"2.50");
    EXPECT_EQ(formatDecimal(1e300).size(), 301u);
}

TEST(GridModel, LaysOutSpansAndFindsDividersOnlyBetweenCells)
{
    GridModel model;
    model.addRow({spanning(2, 7), spanning(1)});
    model.addRow({spanning(1), spanning(9, 7), spanning(1)});
    model.layOut(Edges, 400, 20);

    // The edge at 500 thousandths of 400 is 200, and a cell starts one pixel earlier to share its
    // neighbour's border. The span of 9 is cut to the two columns left, and of the two cells with
    // id 7 findCell gives the later.
    EXPECT_EQ(model.cellAt({0, 1})->rect, win::Rect(199, 0, 400, 21));
    EXPECT_EQ(model.findCell(7)->rect, win::Rect(99, 20, 400, 41));
    EXPECT_EQ(model.cellAtPoint({150, 25}), model.findCell(7));
    EXPECT_EQ(model.dividerAt({102, 5}), NoIndex);
    EXPECT_EQ(model.dividerAt({102, 25}), 0);
    EXPECT_EQ(model.dividerAt({399, 25}), NoIndex);

    model.layOut({}, 400, 20);
    EXPECT_EQ(model.cellAtPoint({150, 25}), nullptr);
}

TEST(GridModel, ADraggedEdgeStaysBetweenItsNeighbours)
{
    // 300 * 1000 / 400 = 750. The next two targets stop at the neighbouring edges, and a width of
    // 0 leaves the edge alone.
    EXPECT_EQ(draggedEdge(Edges, 1, 300, 400), 750u);
    EXPECT_EQ(draggedEdge(Edges, 1, -50, 400), 250u);
    EXPECT_EQ(draggedEdge(Edges, 0, 900, 400), 500u);
    EXPECT_EQ(draggedEdge(Edges, 0, 10, 0), 250u);
}

TEST(GridModel, StepsAcrossShortAndEmptyRows)
{
    GridModel model;
    for (const size_t cells : {3, 0, 2})
        model.addRow(GridRow(cells));
    EXPECT_EQ(model.cellAfter({0, 2}), (CellPosition{2, 0}));
    EXPECT_EQ(model.cellBefore({2, 0}), (CellPosition{0, 2}));
    EXPECT_FALSE(model.cellAfter({2, 1}));
    EXPECT_FALSE(model.cellBefore({0, 0}));
    EXPECT_EQ(model.movedByRows({0, 2}, 10), (CellPosition{2, 1}));
}

TEST(GridCellLayout, TheValueGivesWayToTheLabel)
{
    GridCell cell = GridCell::ofText(L"value", 0);
    cell.label = L"label";
    // At 86 the label ends at 4 + 40 = 44, and the value of 30 has 8 pixels before it and 4 after.
    // One pixel less and the gap shrinks to 4; at 52 the value gets no room and the editor starts
    // at the left of the cell.
    const struct {
        int width;
        int labelRight;
        int valueLeft;
        int editorLeft;
    } cases[] = {{86, 44, 52, 50}, {85, 44, 48, 46}, {52, 44, 0, 2}, {40, 36, 0, 2}};
    for (const auto& [width, labelRight, valueLeft, editorLeft] : cases) {
        cell.rect = {0, 100, width, 121};
        const GridCellLayout layout =
            layOutGridCell(cell, {.scrollY = 100, .margin = 4, .labelWidth = 40, .valueWidth = 30});
        EXPECT_EQ(layout.labelRect.right, labelRight) << width;
        EXPECT_EQ(layout.valueRect.left, valueLeft) << width;
        EXPECT_EQ(layout.editorRect, win::Rect(editorLeft, 1, width, 20)) << width;
    }
}

} // namespace
