/*
 * Checks selection, sorting, type-ahead, geometry and scroll steps without a window. Small models
 * are built from texts and column widths, and layouts are computed from a model, a client size, a
 * row height and a scroll offset, so the expected numbers can be worked out by hand. Several tests
 * take one object through a chain of steps in which each expectation depends on the steps before
 * it.
 */
#include "vu-ta/controls/list/ListModel.h"
#include "vu-ta/controls/list/ListLayout.h"
#include "vu-ta/controls/list/ScrollAnimation.h"
#include "vu-ta/controls/list/TypeAhead.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::set<int>;
using Texts = std::vector<std::wstring>;

void append(ListModel& model, std::vector<ListCell> cells)
{
    // A failure ends only this helper; the calling test goes on without the row.
    ASSERT_TRUE(model.insertRow({std::move(cells)}, model.rowCount()));
}

ListModel modelOf(const Texts& texts, std::initializer_list<int> widths = {100})
{
    ListModel model;
    for (const int width : widths)
        model.columns().add({.width = width});
    for (const std::wstring& text : texts)
        append(model, {{text}});
    return model;
}

Texts textsOf(const ListModel& model, int dataIndex = 0)
{
    Texts texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(model.cellText(row, dataIndex));
    return texts;
}

TEST(ListSelection, FollowsTheModifierKeys)
{
    ListSelection selection;
    // The clicks act on one selection in turn. Shift spans from the anchor: 2 to 4, then 2 to 1,
    // which drops 3 and 4. Ctrl on 6 moves the anchor, so Ctrl+Shift on 7 adds that stretch. Ctrl
    // on 2 takes the row out again, hence joined is false.
    const struct {
        int row;
        unsigned keys;
        bool single;
        Rows expected;
        bool joined;
    } clicks[] = {
        {2, 0, false, {2}, true},
        {2, 0, false, {2}, false},
        {4, MK_SHIFT, false, {2, 3, 4}, true},
        {1, MK_SHIFT, false, {1, 2}, true},
        {6, MK_CONTROL, false, {1, 2, 6}, true},
        {7, MK_CONTROL | MK_SHIFT, false, {1, 2, 6, 7}, true},
        {2, MK_CONTROL, false, {1, 6, 7}, false},
        {5, MK_SHIFT, true, {5}, true},
        {5, MK_CONTROL, true, {5}, true},
    };
    for (const auto& [row, keys, single, expected, joined] : clicks) {
        EXPECT_EQ(selection.select({row, 1}, selectionModeOf(keys, single)), joined);
        EXPECT_EQ(selection.rows(), expected);
        // The current cell has a column only while fewer than two rows are selected.
        EXPECT_EQ(selection.current(), (CellPosition{row, expected.size() < 2 ? 1 : NoIndex}));
    }
}

TEST(ListModel, SelectionCurrentCellAndAnchorFollowTheirRows)
{
    ListModel model = modelOf({L"a", L"b", L"c", L"d"});
    ListSelection& selection = model.selection();
    selection.select({3, 0}, SelectionMode::Replace);

    // d moves up from row 3 to 2 and the anchor with it, so the range to row 1 covers 1 and 2.
    ASSERT_TRUE(model.deleteRow(0));
    EXPECT_EQ(selection.current().row, 2);
    selection.select({1, 0}, SelectionMode::Range);
    EXPECT_EQ(selection.rows(), (Rows{1, 2}));

    ASSERT_TRUE(model.insertRow({{{L"x"}}}, 2));
    EXPECT_EQ(selection.rows(), (Rows{1, 3}));
    ASSERT_TRUE(model.moveRow(3, 0));
    EXPECT_EQ(textsOf(model), (Texts{L"d", L"b", L"c", L"x"}));
    EXPECT_EQ(selection.rows(), (Rows{0, 2}));

    // Row 2 is c, the current row, so no cell is current afterwards.
    ASSERT_TRUE(model.deleteRow(2));
    EXPECT_EQ(selection.current(), CellPosition{});
    // Unsorted restores the order in which rows were added: x came last, and the move of d to the
    // top is undone.
    model.sort({0, SortState::Unsorted});
    EXPECT_EQ(textsOf(model), (Texts{L"b", L"d", L"x"}));
    EXPECT_FALSE(model.deleteRow(3));
    EXPECT_FALSE(model.insertRow({}, 4));
}

TEST(ListModel, SortsMixedAndMissingCellsAndBreaksTiesByTheOtherColumns)
{
    const auto dated = [](WORD year) { return ListCell{.text = L"z", .type = ListCellType::CellDate, .date = {year}}; };
    ListModel model;
    append(model, {{L"lower"}, {L"a"}});
    append(model, {{L"late"}, dated(2030)});
    append(model, {{L"nine 2"}, {L"9"}});
    append(model, {{L"missing"}});
    append(model, {{L"upper"}, {L"B"}});
    append(model, {{L"nine 1"}, {L"9"}});
    append(model, {{L"ten"}, {L"10"}});
    append(model, {{L"soon"}, dated(2020)});

    // Dates come first, by year and not by their text z, then the missing cell, then texts by
    // character code: 10 before 9, B before a. Column 0 decides between the two cells with 9.
    Texts expected{L"soon", L"late", L"missing", L"ten", L"nine 1", L"nine 2", L"upper", L"lower"};
    model.sort({1, SortState::Ascending});
    EXPECT_EQ(textsOf(model), expected);
    model.sort({1, SortState::Descending});
    std::ranges::reverse(expected);
    EXPECT_EQ(textsOf(model), expected);
}

TEST(ListModel, CellsInheritFromTheirColumnAndToggle)
{
    ListModel model;
    model.columns().add({.type = ListCellType::CellTriState, .flags = ListCellFlag::ReadOnly});
    append(model, {{L"-1"}});
    // The column's ReadOnly does not reach a cell without Inherit, so the cell toggles until that
    // flag is set below.
    for (const wchar_t* expected : {L"0", L"1", L"-1"}) {
        EXPECT_TRUE(model.toggleCell(0, 0));
        EXPECT_EQ(model.cellText(0, 0), expected);
    }
    model.cell(0, 0)->flags = ListCellFlag::Inherit;
    EXPECT_FALSE(model.toggleCell(0, 0));
    EXPECT_FALSE(model.toggleCell(0, 1));
}

TEST(ListModel, UsesStoredWidthsOnlyWhenTheyFit)
{
    // The -1 ends the defaults, leaving two columns. Stored widths need the same count and at
    // least one that is not 0.
    const std::vector<int> defaults{300, 150, -1};
    const std::vector<int> fallback{300, 150};
    EXPECT_EQ(chooseColumnWidths({0, 20}, defaults), (std::vector{0, 20}));
    EXPECT_EQ(chooseColumnWidths({0, 0}, defaults), fallback);
    EXPECT_EQ(chooseColumnWidths({1, 2, 3}, defaults), fallback);
}

TEST(TypeAhead, SearchesTheSortColumnWhereverItWasDragged)
{
    ListModel model = modelOf({}, {50, 50});
    for (const wchar_t* name : {L"aardvark", L"abbey", L"bee"})
        append(model, {{L"-"}, {name}});
    model.sort({1, SortState::Ascending});
    // The sorted data column 1 now stands at position 0. A search in data column 0 would meet
    // nothing but dashes.
    model.columns().move(1, 0);

    TypeAhead search;
    // Repeating A steps from aardvark to abbey and wraps round. B 100 ticks later continues the
    // word and finds abbey; after a pause of 800 it starts a new one and finds bee.
    const struct {
        wchar_t letter;
        DWORD tick;
        int row;
    } strokes[] = {{L'A', 1000, 0},       {L'A', 1100, 1},       {L'A', 1200, 0}, {L'B', 1300, 1},
                   {L'B', 1400, NoIndex}, {L'Z', 1500, NoIndex}, {L'B', 2300, 2}};
    for (const auto& [letter, tick, row] : strokes) {
        EXPECT_EQ(search.type(letter, tick, model), row) << tick;
        if (row != NoIndex) model.selection().select({row, 0}, SelectionMode::Replace);
    }
}

TEST(ListLayout, HitsCellsDividersAndDropPlaces)
{
    const ListModel model = modelOf(Texts(10), {100, 0, 100, 100});
    // The offset of 45 counts in whole rows, 45 / 20 = 2, so row 2 stands right below the header.
    // Sideways it is exact: x = 95 is 105 in the content, inside position 2, as the hidden column
    // is counted.
    const ListLayout layout(model, {250, 100}, 20, {10, 45});

    EXPECT_EQ(layout.hitTestCell({95, 25}), (CellPosition{2, 2}));
    EXPECT_FALSE(layout.hitTestCell({90, 25}));
    EXPECT_FALSE(layout.hitTestCell({50, 19}));
    // Left is 100 - 10 = 90, top is 20 + (3 - 2) * 20 = 40. Row 6 would start at 100, the lower
    // edge, and has no rectangle.
    EXPECT_EQ(layout.getItemRect({3, 2}), win::Rect(90, 40, 190, 60));
    EXPECT_FALSE(layout.getItemRect({6, 0}));

    // Columns 0 and 1 both end at x = 90. The divider left of it belongs to column 0, right of it
    // to the hidden one.
    EXPECT_EQ(layout.hitTestHeader({88, 5})->column, 0);
    EXPECT_EQ(layout.hitTestHeader({92, 5})->column, 1) << "the hidden column";
    EXPECT_FALSE(layout.hitTestHeader({95, 5})->onDivider);

    // x = 150 is 160 in the content, past the middle of position 2, so the gap is the one before
    // 3. Column 3 would not move there, which counts as no drop.
    EXPECT_EQ(layout.dropPositionAt({150, 5}, 0), 3);
    EXPECT_EQ(layout.dropPositionAt({150, 5}, 3), NoIndex);
    EXPECT_EQ(layout.dropPositionAt({150, 50}, 0), NoIndex);
}

TEST(ListLayout, CanScrollToEveryCellWithAndWithoutAHeader)
{
    ListModel model = modelOf(Texts(10), {100, 100, 100});
    model.settings().cellFocus = true;
    for (const bool headerVisible : {true, false}) {
        model.settings().headerVisible = headerVisible;
        const ListLayout top(model, {250, 95}, 20, {});
        const win::Point end(top.horizontalRange().lastPosition(), top.verticalRange().lastPosition());
        const ListLayout bottom(model, top.client(), 20, end);
        EXPECT_TRUE(bottom.isCellVisible({9, 2}, false));
        EXPECT_EQ(top.scrollToShow({9, 2}), bottom.contentOffset());
        EXPECT_EQ(bottom.scrollToShow({0, 0}), win::Point());
    }
    // The header is still off from the last round, so 10 rows of 20 and three columns of 100 fill
    // 300 by 200 exactly and nothing scrolls.
    const ListLayout roomy(model, {300, 200}, 20, {});
    EXPECT_EQ(roomy.verticalRange().maximum + roomy.horizontalRange().maximum, 0);
}

TEST(ScrollAnimation, StridesAndThenCreepsOntoTheTarget)
{
    ScrollAnimation animation(1, 20);
    std::vector<int> remaining;
    // Strides of 4 lead from 20 to 4, single steps from there to 0. The step that arrives still
    // returns true, so 0 is recorded as well.
    while (animation.step())
        remaining.push_back(animation.remaining());
    EXPECT_EQ(remaining, (std::vector{16, 12, 8, 4, 3, 2, 1, 0}));
}

} // namespace
