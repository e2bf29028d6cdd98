// The source side of mouse gestures: turns a window's buttons and moves into `DragInfoMessage`s, and notices when
// the pointer comes to rest.
#pragma once

#include "vu-ta/document/Guards.h"
#include "vu-ta/lists/drag/DragInfo.h"
#include "vu-ta/win/ScrollWindow.h"

#include <memory>
#include <optional>
#include <utility>

/// The timers of the windows that have gestures.
enum class ViewTimer { BarAutoScroll = 0, SmoothScroll = 1, RowAutoScroll = 3, Hover = 5, Hold = 6 };

/// What a window provides in order to be the source of gestures.
class GestureSource {
public:
    /// The pointer has come to rest over the window.
    virtual void showTooltipAt(win::Point client) = 0;
    /// A button went down: the tooltip and any in-place editor have to go.
    virtual void prepareGesture() = 0;

protected:
    ~GestureSource() = default;
};

/// A member of its window, which offers it every message first. All that a drag changes is one undo step.
class ClickAndDragHelper {
public:
    enum class Surface {
        Cells, ///< reports a held button, and pans up and down only
        Chart,
    };

    ClickAndDragHelper(win::ScrollWindow& window, GestureSource& source, Surface surface)
        : m_window(window), m_source(source), m_surface(surface)
    {}

    /// The window may be gone afterwards, unless the message was declined.
    win::Result onMessage(const win::Message& message);

    bool isPressed() const { return m_gesture != nullptr; }
    /// For `DragOver`: scrolls so that what was pressed stays under the pointer.
    void panView(win::Point point);
    /// Ends a gesture, if there is one, with `DragCancel`.
    void cancel();

private:
    struct Gesture {
        Gesture(DragInfo start, win::Point scroll) : info(std::move(start)), scrollAtPress(scroll) {}

        DragInfo info;
        win::Point scrollAtPress;
        std::optional<ModelChangeGuard> undoStep{std::in_place};
    };

    win::Result onButtonDown(win::Point point, DragInfo info);
    win::Result onButtonUp(win::Point point);
    win::Result onMouseMove(win::Point point);
    win::Result onTimer(ViewTimer timer);
    void onPointerRest();
    void onHold();
    std::shared_ptr<Gesture> endGesture();
    win::WindowRef findDropTarget(DragInfo& info, win::Point point) const;

    win::ScrollWindow& m_window;
    GestureSource& m_source;
    Surface m_surface;
    // Shared with each handler that reports it, since the answering window may end it, say by moving the focus.
    std::shared_ptr<Gesture> m_gesture;
};
