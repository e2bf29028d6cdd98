// Painters of rounded progress bars: the task bars of the charts and the percent bars of the sprint views.
// They leave the device context as they found it.
#pragma once

#include <windows.h>

#include <string_view>

class UiResources;

struct BarGradient {
    COLORREF top = 0;
    COLORREF bottom = 0;
};

/// The left `percentDone` of the bar is filled with `done`, the remainder with `rest`. The black outline lies
/// just inside the rectangle.
void drawRoundedProgressBar(HDC dc, const RECT& rect, int percentDone, BarGradient done, BarGradient rest, int radius,
                            int stroke = 1);

struct BarLabel {
    std::wstring_view text;
    COLORREF color = 0;
    int offsetY = 0;
    bool arrow = false; // the marker of a fixed start, before the text
    bool shadow = false;
};

/// A task bar. `bar.left + scrollX` is where it starts in the visible area: the label of a bar that starts left of
/// that area moves into view. Pass 0 when `bar` is in client coordinates already.
void drawBarWithLabel(const UiResources& ui, HDC dc, int scrollX, const RECT& bar, BarGradient rest, int percentDone,
                      const BarLabel& label);

/// A bar that shows its percentage as text, in the current font and text colour.
void drawPercentBar(HDC dc, const RECT& rect, int percent, COLORREF doneBottom);
