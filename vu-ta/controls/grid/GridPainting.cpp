/*
 * Measures and paints one grid cell in two steps: measureGridCell gathers text widths, icon and
 * button sizes for layOutGridCell, and drawGridCell paints from the layout that comes out. Both
 * need the same cell state and the grid's font in the device context, or the rectangles will not
 * fit the drawn text. Painting goes from the background over image, button and label to the value,
 * and ends with the frame.
 */
#include "vu-ta/controls/grid/GridPainting.h"

#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/grid/GridCell.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr UINT TextFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

std::optional<Icon> iconOf(const GridCell& cell)
{
    if (cell.kind != GridCellKind::CheckBox) return cell.imageId;
    if (cell.readOnly) return cell.checked ? Icon::CheckedDisabled : Icon::UncheckedDisabled;
    return cell.checked ? Icon::Checked : Icon::Unchecked;
}

void drawBackground(const UiResources& ui, HDC dc, const GridCell& cell, const GridCellLayout& layout)
{
    // Read-only cells get a flat shade; others fade from it to the window colour behind the label.
    // The value part of an editable cell is not filled, so the context must already hold its
    // background.
    const COLORREF shade = ui.getColor(UiColor::ReadOnlyList);
    if (cell.readOnly) {
        win::fillRect(dc, layout.cellRect, shade);
    } else if (!layout.labelRect.isEmpty()) {
        const win::Rect behindLabel = win::Rect::between(layout.cellRect.topLeft(), layout.labelRect.bottomRight());
        fillGradientRect(dc, behindLabel, shade, ui.getColor(UiColor::WindowBackground), GRADIENT_FILL_RECT_H);
    }
}

void drawSwatch(const UiResources& ui, HDC dc, const win::Rect& valueRect, COLORREF colour)
{
    win::Rect swatch = valueRect.deflated(ui.getGap3(), ui.getGap3());
    // The gap stays on three sides only: with a gap of 3, a value from 100 to 160 gives a swatch
    // from 103 to 160.
    swatch.right = valueRect.right;
    win::frameRect(dc, swatch, ui.getColor(UiColor::Black));
    win::fillRect(dc, swatch.deflated(ui.scaleX(1), ui.scaleX(1)), colour);
}

} // namespace

GridCellLayout measureGridCell(const UiResources& ui, HDC dc, const GridCell& cell, int scrollY)
{
    const std::optional<Icon> icon = iconOf(cell);
    const int buttonSide = ui.getMetrics().checkBoxSize;
    const int iconSide = cell.kind == GridCellKind::CheckBox ? buttonSide : ui.getIconSize();
    return layOutGridCell(cell, {.scrollY = scrollY,
                                 .margin = ui.getMetrics().textInsetX / 2,
                                 .icon = win::Size(iconSide, iconSide),
                                 .button = win::Size(buttonSide, buttonSide),
                                 .imageIndex = icon ? ui.getCommandImageIndex2(*icon) : NoIndex,
                                 .labelWidth = win::textExtent(dc, cell.label).cx,
                                 .valueWidth = win::textExtent(dc, cell.valueText()).cx});
}

void drawGridCell(const UiResources& ui, HDC dc, HBRUSH frameBrush, const GridCell& cell, const GridCellLayout& layout)
{
    drawBackground(ui, dc, cell, layout);
    ::SetTextColor(dc, ui.getColor(cell.readOnly ? UiColor::ListTextReadOnly : UiColor::ListText));
    ::SetBkMode(dc, TRANSPARENT);

    // The index means something only in the image list of the cell's kind, so this choice has to
    // match iconOf.
    if (layout.imageIndex != NoIndex)
        ::ImageList_Draw(cell.kind == GridCellKind::CheckBox ? ui.getCheckBoxImageList() : ui.getCommandImageList(),
                         layout.imageIndex, dc, layout.imageRect.left, layout.imageRect.top, ILD_TRANSPARENT);
    if (layout.hasButton) {
        // DrawFrameControl takes a rectangle it may write to, and the layout is const.
        win::Rect button = layout.buttonRect;
        const UINT state = DFCS_SCROLLDOWN | DFCS_FLAT | DFCS_TRANSPARENT | (cell.readOnly ? DFCS_INACTIVE : 0);
        ::DrawFrameControl(dc, &button, DFC_SCROLL, state);
    }
    if (!layout.labelRect.isEmpty()) win::drawText(dc, layout.labelText, layout.labelRect, TextFormat);
    if (!layout.valueRect.isEmpty()) {
        if (cell.kind == GridCellKind::Colour)
            drawSwatch(ui, dc, layout.valueRect, cell.colour);
        else
            win::drawText(dc, layout.valueText, layout.valueRect, layout.valueFormat | TextFormat);
    }
    ::FrameRect(dc, &layout.cellRect, frameBrush);
}
