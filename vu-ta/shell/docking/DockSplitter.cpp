#include "vu-ta/shell/docking/DockSplitter.h"

#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/shell/docking/DockFrame.h"

#include <utility>
#include <vector>

namespace {

enum class Side { BeforeBar, BehindBar };

/// What touches a bar on one side.
struct Neighbours {
    /// The outermost first.
    std::vector<win::Splitter*> parallelSplitters;
    /// Between the bar and the nearest parallel one.
    int room = 0;
};

Neighbours findNeighbours(const win::Splitter& splitter, Side side)
{
    const bool before = side == Side::BeforeBar;
    const win::WindowRef pane = before ? splitter.firstPane() : splitter.secondPane();
    const auto* frame = static_cast<const DockFrame*>(win::Window::fromHandle(pane));

    Neighbours found;
    while (frame->splitter() && frame->splitter()->isVertical() == splitter.isVertical()) {
        found.parallelSplitters.push_back(frame->splitter());
        frame = before ? frame->secondChild() : frame->firstChild();
    }
    found.room = splitter.isVertical() ? frame->clientRect().width() : frame->clientRect().height();
    return found;
}

/// The screen coordinate of the position 0.
int originOf(const win::Splitter& splitter)
{
    const win::Point origin = splitter.toScreen(win::Point());
    return splitter.isVertical() ? origin.x : origin.y;
}

} // namespace

win::Splitter::Range DockSplitter::dragRange() const
{
    return {position() - findNeighbours(*this, Side::BeforeBar).room,
            position() + findNeighbours(*this, Side::BehindBar).room};
}

void DockSplitter::onBarDropped(int position)
{
    std::vector<std::pair<win::Splitter*, int>> barsOnScreen;
    for (const Side side : {Side::BeforeBar, Side::BehindBar}) {
        for (win::Splitter* const nested : findNeighbours(*this, side).parallelSplitters)
            barsOnScreen.emplace_back(nested, originOf(*nested) + nested->position());
    }

    const RedrawLock lock(m_hwnd, RedrawLock::Repaint::Children);
    setPosition(position);
    for (const auto& [nested, onScreen] : barsOnScreen)
        nested->setPosition(onScreen - originOf(*nested));
}
