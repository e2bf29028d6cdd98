// The two background layers of every chart: the time-scale header and the day columns behind a row.
// Both are painted into cached bitmaps, in content coordinates, and only where they are not painted yet.
#pragma once

#include "vu-ta/controls/drawing/TimeScale.h"

#include <windows.h>

class UiResources;

/// The horizontal stretch of a cached bitmap that is painted already.
struct PaintedRange {
    int from = 0;
    int to = 0;

    bool empty() const { return from >= to; }
    bool operator==(const PaintedRange&) const = default;
};

/// Extends `painted` to take in `wanted` and returns the stretch that must be painted for that, which may be empty.
PaintedRange extendPaintedRange(PaintedRange& painted, PaintedRange wanted);

/// Week labels above day cells, two lines high, for the stretch that `client` shows when scrolled by `scroll`.
void drawTimeScaleHeader(const UiResources& ui, HDC dc, PaintedRange& painted, const TimeScale& scale,
                         const RECT& client, POINT scroll, unsigned weeksPerLabel);

/// The months and the grid of one row, as the application's appearance asks for them. Returns whether anything was
/// painted.
bool drawDayColumns(const UiResources& ui, HDC dc, PaintedRange& painted, const TimeScale& scale, const RECT& client,
                    POINT scroll, bool selected);
