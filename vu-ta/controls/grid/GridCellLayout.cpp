/*
 * Divides the rectangle of a cell among its image, label, value, drop button and editor.
 * layOutGridCell first shifts the cell from content to client coordinates, then takes the image
 * off the left and the button off the right, and leaves the rest to placeTexts. The editor comes
 * last, because it starts where the value landed.
 */
#include "vu-ta/controls/grid/GridCellLayout.h"

#include "vu-ta/controls/grid/GridCell.h"

namespace {

/// Shares the stretch from `left` to `right` between the label and the value; the label comes first.
void placeTexts(GridCellLayout& layout, const GridCellMetrics& metrics, int left, int right)
{
    const auto stretch = [&](int from, int to) {
        return win::Rect{from, layout.cellRect.top, to, layout.cellRect.bottom};
    };
    const int margin = metrics.margin;
    if (layout.labelText.empty()) {
        layout.valueRect = stretch(left + margin, right - margin);
        return;
    }

    // With margin 4, left 0, label width 50 and value width 30, labelRight is 54. At right 100 the
    // room is 46, enough for 30 + 12, so the value runs from 62 to 96. At right 90 the gap shrinks
    // and it runs from 58 to 86. At right 60 the value gets no rectangle, and at right 56 the
    // label is cut off at 52.
    const int labelRight = left + margin + metrics.labelWidth;
    const int room = right - labelRight;
    layout.labelRect = stretch(left + margin, room >= margin ? labelRight : right - margin);
    if (room >= metrics.valueWidth + 3 * margin)
        layout.valueRect = stretch(labelRight + 2 * margin, right - margin);
    else if (room > 2 * margin)
        layout.valueRect = stretch(labelRight + margin, right - margin);
}

} // namespace

GridCellLayout layOutGridCell(const GridCell& cell, const GridCellMetrics& metrics)
{
    GridCellLayout layout;
    layout.cellRect = cell.rect.moved(0, -metrics.scrollY);
    layout.labelText = cell.label;
    layout.valueText = cell.valueText();
    layout.valueFormat = cell.valueFormat();
    layout.imageIndex = metrics.imageIndex;
    layout.hasButton = cell.hasDropButton();

    const win::Rect& outer = layout.cellRect;
    const int margin = metrics.margin;
    const int iconTop = outer.top + (outer.height() - metrics.icon.cy) / 2;
    int left = outer.left;
    int right = outer.right;
    if (layout.imageIndex != NoIndex) {
        layout.imageRect = {left + margin, iconTop, left + margin + metrics.icon.cy, iconTop + metrics.icon.cy};
        left = layout.imageRect.right;
    }
    if (layout.hasButton) {
        const int buttonTop = outer.top + (outer.height() - metrics.button.cy) / 2;
        layout.buttonRect = {right - margin - metrics.button.cx, buttonTop, right - margin,
                             buttonTop + metrics.button.cy};
        right = layout.buttonRect.left;
    }
    placeTexts(layout, metrics, left, right);

    // A value that its label crowds out is still edited within the cell, over the label.
    const int valueLeft = layout.valueRect.isEmpty() ? left + margin : layout.valueRect.left;
    // Reaches to the right edge of the cell, so an open editor also covers the drop button.
    layout.editorRect = {valueLeft - margin / 2, outer.top + 1, outer.right, outer.bottom - 1};
    return layout;
}
