// The arithmetic of a chart's time axis: positions, zoom steps, and how far to scroll. An x is a content coordinate
// unless it is called otherwise, and a day width is in sixteenths of a pixel.
#pragma once

#include "vu-ta/controls/drawing/TimeScale.h"

#include <optional>
#include <string>

/// A stretch of the axis.
struct XRange {
    int left = 0;
    int right = 0;

    constexpr int width() const { return right - left; }
};

/// Kept within the minute numbers that exist.
unsigned xToMinute(const TimeScale& scale, int x);
int totalWidth(const TimeScale& scale);
/// At least a pixel, and inside the grid lines where there is room.
XRange dayColumn(const TimeScale& scale, unsigned day);
/// How many weeks a header label has to span in order to be `labelWidth` wide: a power of two.
unsigned weeksPerLabel(const TimeScale& scale, int labelWidth);

enum class Zoom { In, Out };

/// Whatever a settings file says, a day is at least a pixel wide and far less wide than would overflow.
unsigned limitDayWidth(long long dayWidth);
/// The next day width; the same one at or beyond the limit, which is given in pixels.
unsigned zoomedDayWidth(unsigned dayWidth, Zoom direction, int limit);
/// Where the time at `x` lies after a change of the day width. It is never on another day.
int rescaledX(const TimeScale& before, const TimeScale& after, int x);

/// The scroll position that brings `wanted` into `view` with a margin, or its start if it is too wide. Nothing when it
/// is in view.
std::optional<int> scrollPosToShow(XRange wanted, XRange view, int margin = 10);
/// How far the view follows a bar that is being dragged in the direction of `travel`: to the right when `dragged.right`
/// is in its last tenth, to the left when `dragged.left` is in its first.
int followDistance(XRange dragged, XRange view, int travel, int limit);

struct EdgeScroll {
    int distance = 0;
    int delayMilliseconds = 0;
};

/// The scroll step of a drag near or beyond a side of the window; the further out, the sooner and longer. Positions and
/// the step are in pixels at 96 DPI.
std::optional<EdgeScroll> edgeScrollAt(int clientX, int clientWidth);

/// As in "10.01.2030 (+3d / +0w)".
std::wstring formatDayAndOffset(unsigned day, unsigned projectStartDay);
/// As in "Thursday, January 10, 2030".
std::wstring formatLongDate(unsigned day);
