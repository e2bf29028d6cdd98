#include "basekit/Calendar.h"
#include "tests/vu-ta/controls/drawing/DrawingFixture.h"
#include "vu-ta/controls/grid/GridCell.h"
#include "vu-ta/controls/grid/GridCellLayout.h"
#include "vu-ta/controls/grid/GridPainting.h"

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

// Text is not drawn exactly in proportion to the font's size, so the cell at 96 DPI has a pixel to spare.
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
            ++width;
            EXPECT_TRUE(fits(scaled, dc, cell, win::scaleToDpi(width, dpi)))
                << cell.label << " at " << dpi << " DPI in " << win::scaleToDpi(width, dpi) << " pixels";
        }
    }
}

} // namespace
