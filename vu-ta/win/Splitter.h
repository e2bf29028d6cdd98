// A window that shares its area between two panes, with a bar that the user drags.
#pragma once

#include "vu-ta/win/Window.h"

#include <array>
#include <optional>

namespace win {

/// The first pane keeps its share when the splitter is resized. During a drag a ghost bar follows the mouse or the
/// arrow keys, and the panes move at the end; Escape cancels, and a double click centres the bar.
/// Notifications of the panes go on to the splitter's parent.
class Splitter : public Window {
public:
    /// The direction of the bar: a vertical one has the panes side by side.
    enum class Orientation { Vertical, Horizontal };

    explicit Splitter(Orientation orientation) : m_orientation(orientation) {}

    [[nodiscard]] bool create(const CreateParams& params);

    bool isVertical() const { return m_orientation == Orientation::Vertical; }
    /// Both are children of the splitter; the first is the left or the upper one.
    void setPanes(HWND first, HWND second);
    WindowRef firstPane() const { return m_panes[0]; }
    WindowRef secondPane() const { return m_panes[1]; }

    /// The width or height of the first pane.
    int position() const { return m_position; }
    void setPosition(int position);
    /// The share of the first pane, 0 to 1 in steps of 1/10000. It can be set before the splitter has a size.
    double splitterRatio() const;
    void setSplitterRatio(double ratio);

    /// Across the bar: a width for a vertical one, a height for a horizontal one.
    static int barThickness(Orientation orientation);
    int barThickness() const { return barThickness(m_orientation); }
    Rect barRect() const { return barRectAt(m_position); }
    /// What the two panes have between them.
    int usableExtent() const;

protected:
    struct Range {
        int min = 0;
        int max = 0;
    };

    Result onMessage(const Message& message) override;

    virtual HBRUSH barBrush() const { return ::GetSysColorBrush(COLOR_BTNFACE); }
    /// The positions that a drag may reach; asked when it starts.
    virtual Range dragRange() const { return {0, usableExtent()}; }
    /// The user has moved the bar. An override can prepare the panes before it calls this.
    virtual void onBarDropped(int position) { setPosition(position); }

private:
    struct Drag {
        Range range;
        int grabOffset = 0;
        int position = 0;
        HWND previousFocus = nullptr;
    };
    static constexpr int ShareScale = 10000;

    int along(Point point) const { return isVertical() ? point.x : point.y; }
    Rect band(int from, int to) const;
    Rect barRectAt(int position) const { return band(position, position + barThickness()); }
    void applyShare();
    void layoutPanes();
    void paint(HDC dc) const;
    Result onSetCursor(const Message& message) const;
    void onSetFocus() const;
    void rememberClickedPane();
    Result onDragKey(UINT key);
    void beginDrag(Point point);
    void dragTo(Drag& drag, int position);
    void endDrag(bool drop);
    void invertGhostBar(int position) const;

    Orientation m_orientation;
    std::array<WindowRef, 2> m_panes;
    size_t m_activePane = 0;
    int m_position = 0;
    int m_share = ShareScale / 2;
    std::optional<Drag> m_drag;
};

} // namespace win
