#include "basekit/Calendar.h"
#include "tests/vu-ta/controls/drawing/DrawingFixture.h"
#include "vu-ta/controls/grid/GridCell.h"
#include "vu-ta/controls/grid/GridCellLayout.h"
#include "vu-ta/controls/grid/GridPainting.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"

#include <vector>

namespace {

using GridScaling = test::DrawingFixture;

/// Cells as the Details and the Task filter panes show them.
std::vector<GridCell> paneCells()
{
    GridCell date = GridCell::ofKind(GridCellKind::Date, L"", 3);
    date.label = L"Start date:";
    date.date = Calendar::getSystemTime(Calendar::getDay({.wYear = 2027, .wMonth = 3, .wDay = 1}));
    GridCell work = GridCell::ofKind(GridCellKind::Decimal, L"", 4);
    work.label = L"Work:";
    work.doubleValue = 12.5;
    return {InfoFieldRow(L"Start type:", L"Dynamic", {L"Dynamic", L"Fixed"}, 1),
            InfoFieldRow(L"Priority:", L"Normal", {L"Low", L"Normal", L"High"}, 2),
            date,
            work,
            GridCell::ofCheckBox(true, L"Dependencies only", 5),
            GridCell::ofCheckBox(false, L"Check target date", 6)};
}

/// Whether the label and the value of the cell have the room of their texts at that width.
bool fits(const UiResources& ui, HDC dc, GridCell cell, int width)
{
    const win::Selection font(dc, ui.getFont());
    cell.rect = {0, 0, width, ui.getLineHeight() + 1};
    const GridCellLayout layout = measureGridCell(ui, dc, cell, 0);
    const auto holds = [&](const win::Rect& rect, const std::wstring& text) {
        return text.empty() || rect.width() >= win::textExtent(dc, text).cx;
    };
    return holds(layout.labelRect, layout.labelText) && holds(layout.valueRect, layout.valueText);
}

// Text is not drawn exactly in proportion to the font's size: at 192 DPI "Start type: Dynamic" with its drop button,
// which scales exactly, needs 4 pixels more than twice its width. So the cell at 96 DPI has three to spare.
TEST_F(GridScaling, ACellThatFitsAt96DpiFitsInItsScaledWidthAtEveryResolution)
{
    for (const int dpi : {120, 144, 192}) {
        UiResources scaled;
        scaled.initForDevice(dc, dpi);
        scaled.updateFromAppearance(appearance, dc);
        for (const GridCell& cell : paneCells()) {
            int width = 1;
            while (!fits(ui, dc, cell, width))
                ++width;
            width += 3;
            EXPECT_TRUE(fits(scaled, dc, cell, win::scaleToDpi(width, dpi)))
                << cell.label << " at " << dpi << " DPI in " << win::scaleToDpi(width, dpi) << " pixels";
        }
    }
}

/// The box of a painted check box cell: the extent of the pixels that differ from the white around them.
win::Rect paintedBox(const UiResources& ui, HDC dc, bool checked)
{
    GridCell cell = GridCell::ofCheckBox(checked, L"", 5);
    cell.rect = {0, 0, 200, ui.getLineHeight() + 1};
    win::fillRect(dc, {0, 0, 200, 60}, RGB(255, 255, 255));
    const GridCellLayout layout = measureGridCell(ui, dc, cell, 0);
    ::ImageList_Draw(ui.getCheckBoxImageList(), layout.imageIndex, dc, layout.imageRect.left, layout.imageRect.top,
                     ILD_TRANSPARENT);
    win::Rect box;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (::GetPixel(dc, x, y) != RGB(255, 255, 255)) box = box.united({x, y, x + 1, y + 1});
    return box;
}

TEST_F(GridScaling, ACheckBoxAndADropButtonGrowWithTheDpi)
{
    const win::Size at96 = paintedBox(ui, dc, true).size();
    ASSERT_GT(at96.cx, 8);
    for (const int dpi : {120, 144, 192}) {
        UiResources scaled;
        scaled.initForDevice(dc, dpi);
        scaled.updateFromAppearance(appearance, dc);
        for (const bool checked : {true, false}) {
            const win::Size box = paintedBox(scaled, dc, checked).size();
            EXPECT_NEAR(box.cx, win::scaleToDpi(at96.cx, dpi), 2) << dpi << " DPI";
            EXPECT_NEAR(box.cy, win::scaleToDpi(at96.cy, dpi), 2) << dpi << " DPI";
        }
        GridCell choice = InfoFieldRow(L"Priority:", L"Normal", {L"Low", L"Normal"}, 2);
        choice.rect = {0, 0, 300, scaled.getLineHeight() + 1};
        const win::Rect button = measureGridCell(scaled, dc, choice, 0).buttonRect;
        EXPECT_EQ(button.size(), win::Size(scaled.getMetrics().checkBoxSize, scaled.getMetrics().checkBoxSize)) << dpi;
        EXPECT_EQ(button.width(), win::scaleToDpi(measureGridCell(ui, dc, choice, 0).buttonRect.width(), dpi)) << dpi;
    }
}

} // namespace
