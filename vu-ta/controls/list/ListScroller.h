// The scroll position and the scroll bars of a list.
#pragma once

#include "vu-ta/controls/list/ListLayout.h"
#include "vu-ta/controls/list/ScrollAnimation.h"
#include "vu-ta/win/ScrollBar.h"
#include "vu-ta/win/WindowRef.h"

#include <optional>

struct ListStyle;

class ListScroller {
public:
    /// Posted to the list by `scheduleUpdate`, which has to answer it with `updateIfScheduled`.
    static constexpr UINT UpdateMessage = WM_USER;

    ListScroller(const win::WindowRef& window, const ListModel& model, const ListStyle& style)
        : m_window(window), m_model(model), m_style(style)
    {}

    /// The geometry as it is now, with the scroll bars up to date.
    ListLayout layout();

    /// Fits the bars and the position to the content, and repaints.
    void updateScrollBars();
    /// The same, but only once for any number of calls and not before the geometry is needed.
    void scheduleUpdate();
    void updateIfScheduled();

    /// Goes to the nearest valid position at once.
    void scrollTo(win::Point position);
    void scrollBy(int dx, int dy) { scrollTo(m_position + win::Point(dx, dy)); }
    void onVerticalScroll(int code);
    void onHorizontalScroll(int code);
    void onWheel(int delta);

    /// How far below their places the rows are shown while a smooth scroll runs.
    int scrollLag() const;
    void stepAnimation();
    void stopAnimation();

    static constexpr int HorizontalLine = 5;

private:
    ListLayout presentLayout() const;
    win::ScrollBar bar(win::Axis axis) const { return {m_window, axis}; }
    void scrollSmoothly(int y);

    const win::WindowRef& m_window;
    const ListModel& m_model;
    const ListStyle& m_style;
    win::Point m_position;
    bool m_updateScheduled = false;
    int m_wheelRest = 0;
    std::optional<ScrollAnimation> m_animation;
    bool m_animatesDown = false;
    /// Only the first request of a run is animated, or holding the button down would crawl.
    bool m_runHasAnimated = false;
};
