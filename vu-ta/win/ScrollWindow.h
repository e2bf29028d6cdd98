// A window that shows part of a larger content and scrolls it by bars, wheel and program.
#pragma once

#include "vu-ta/win/ScrollBar.h"
#include "vu-ta/win/Window.h"

namespace win {

/// What a scroll bar does when the content fits; `AlwaysHidden` scrolls without ever showing one.
enum class BarPolicy { HideWhenUnused, DisableWhenUnused, AlwaysHidden };

/// All distances are pixels. The content point `p` is at the client point `p - scrollOffset() + (0, headerHeight())`;
/// painting is left to the derived class.
class ScrollWindow : public Window {
public:
    Point scrollOffset() const { return {m_horizontal.offset, m_vertical.offset}; }
    Point maxScrollOffset() const { return {maxOffset(Axis::Horizontal), maxOffset(Axis::Vertical)}; }
    /// The client area below the header.
    Rect viewport() const;

    /// Sets the size of the content and keeps the offset as far as it stays valid.
    void setScrollSize(Size content, bool redraw = true);
    /// Jumps to the nearest valid offset without moving any pixels.
    void setScrollOffset(Point offset, bool redraw = true);
    /// A step of 0, the default, is a hundredth of the content for a line and the viewport for a page.
    void setScrollLine(Size step);
    void setScrollPage(Size step);
    void setBarPolicy(Axis axis, BarPolicy policy);

    /// Goes to the nearest valid offset by moving the pixels, so that only the uncovered strip is painted.
    void scrollTo(Axis axis, int offset);
    /// Carries out SB_LINEUP, SB_PAGEDOWN, SB_TOP and the like.
    void scroll(Axis axis, int code);

protected:
    /// Handles the scroll bars, both wheels and WM_SIZE.
    Result onMessage(const Message& message) override;

    /// A band at the top that scrolls sideways with the content but never up or down.
    virtual int headerHeight() const { return 0; }
    /// The offset has changed, for whatever reason.
    virtual void onScrolled(Point /*previousOffset*/) {}

private:
    struct AxisState {
        int content = 0;
        int offset = 0;
        int line = 0;
        int page = 0;
        int wheelRest = 0;
        BarPolicy policy = BarPolicy::HideWhenUnused;
    };

    AxisState& state(Axis axis) { return axis == Axis::Horizontal ? m_horizontal : m_vertical; }
    const AxisState& state(Axis axis) const { return axis == Axis::Horizontal ? m_horizontal : m_vertical; }
    int visibleExtent(Axis axis) const;
    int maxOffset(Axis axis) const;
    int lineStep(Axis axis) const;
    int pageStep(Axis axis) const;
    void updateBars();
    void showOffsetInBar(Axis axis) const;
    void onWheel(Axis axis, int delta);

    AxisState m_horizontal;
    AxisState m_vertical;
};

} // namespace win
