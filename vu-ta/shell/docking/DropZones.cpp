#include "vu-ta/shell/docking/DropZones.h"

DropSide dropSideAt(const win::Rect& page, win::Point point, bool sidesAllowed)
{
    if (!page.contains(point)) return DropSide::None;
    const win::Rect middle = page.deflated(page.width() / 5, page.height() / 5);
    if (middle.inflated(1, 1).contains(point)) return DropSide::Tabbed;
    if (!sidesAllowed) return DropSide::None;
    if (point.x < middle.left) return DropSide::Left;
    if (point.x >= middle.right) return DropSide::Right;
    return point.y < middle.top ? DropSide::Top : DropSide::Bottom;
}

win::Rect dropZoneRect(const win::Rect& page, DropSide side)
{
    const win::Point center = page.center();
    switch (side) {
    case DropSide::Left: return {page.left, page.top, center.x, page.bottom};
    case DropSide::Right: return {center.x, page.top, page.right, page.bottom};
    case DropSide::Top: return {page.left, page.top, page.right, center.y};
    case DropSide::Bottom: return {page.left, center.y, page.right, page.bottom};
    default: return page;
    }
}
