// The standard scroll bars of a window, with 32-bit positions.
#pragma once

#include <windows.h>

namespace win {

enum class Axis { Horizontal = SB_HORZ, Vertical = SB_VERT };

/// A bar is drawn again only when it has changed: a themed one takes as long as a window full of rows.
class ScrollBar {
public:
    ScrollBar(HWND window, Axis axis) : m_window(window), m_bar(static_cast<int>(axis)) {}

    int position() const { return read(SIF_POS).nPos; }
    /// Where the user holds the thumb. The position in a scroll message has only 16 bits.
    int trackPosition() const { return read(SIF_TRACKPOS).nTrackPos; }
    /// The system keeps the position within the range; returns what it became.
    int setPosition(int position) const;
    /// `page` of `content` units are in view. When all are, the bar goes, or with `keepVisible` is disabled.
    /// Showing or hiding the bar sends WM_SIZE.
    void setRange(int content, int page, bool keepVisible = false) const;

private:
    SCROLLINFO read(UINT mask) const;

    HWND m_window;
    int m_bar;
};

} // namespace win
