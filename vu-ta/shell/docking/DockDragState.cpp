#include "vu-ta/shell/docking/DockDragState.h"

#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <utility>
#include <vector>

namespace {

constexpr int FeedbackThickness = 4;
constexpr double EqualShares = 0.5;

DockCursor cursorFor(DropSide side)
{
    switch (side) {
    case DropSide::Left: return DockCursor::Left;
    case DropSide::Right: return DockCursor::Right;
    case DropSide::Top: return DockCursor::Top;
    case DropSide::Bottom: return DockCursor::Bottom;
    default: return DockCursor::Tabbed;
    }
}

} // namespace

void DockMove::perform() const
{
    if (side == DropSide::None) return;
    if (target == source && side == DropSide::Tabbed) {
        source->tabs()->moveTab(tab, position);
        return;
    }

    DockFrame* destination = target;
    std::vector<TabItem> moved;
    if (emptiesSource()) {
        moved = source->parentFrame()->removeChild(*source, destination);
    } else if (const TabItem* const item = source->tabs()->tab(tab)) {
        moved.push_back(*item);
        source->tabs()->removeTab(tab);
    }
    if (side != DropSide::Tabbed) {
        // Without the new frame the panes still get a place, as tabs.
        if (DockFrame* const beside = destination->splitAt(side, EqualShares)) destination = beside;
    }
    int next = position == LastTab ? destination->tabCount() : position;
    for (TabItem& item : moved)
        destination->addPane(std::move(item), next++);
}

DockDragState::DockDragState(DockFrame& root, DockFrame& source, int tab)
    : m_root(root),
      m_move{.source = &source, .tab = tab},
      m_sourceRect(tab == NoTab ? source.windowRect() : source.tabs()->toScreen(source.tabs()->pageRect())),
      m_paneLock(source.tabs()->tabWindow(source.tabs()->activeTab()))
{
    win::setSystemCursor(IDC_HAND);
    showFeedback(m_sourceRect);
}

DockDragState::~DockDragState()
{
    showFeedback({});
    win::setSystemCursor(IDC_ARROW);
}

void DockDragState::moveTo(win::Point point)
{
    m_move = {.source = m_move.source, .tab = m_move.tab};
    for (DockFrame* const leaf : m_root.leaves()) {
        if (const std::optional<win::Rect> zone = aimAt(*leaf, m_root.toScreen(point))) {
            showFeedback(*zone);
            if (m_move.side != DropSide::None) ::SetCursor(getCursor(cursorFor(m_move.side)));
            return;
        }
    }
    showFeedback(m_sourceRect);
    ::SetCursor(getCursor(DockCursor::Tabbed));
}

/// Makes the leaf the target if the point is in it, and then returns the drop zone on the screen.
std::optional<win::Rect> DockDragState::aimAt(DockFrame& leaf, win::Point screen)
{
    const SimpleTabControl& strip = *leaf.tabs();
    const win::Point point = strip.toClient(screen);
    if (!strip.clientRect().contains(point)) return std::nullopt;

    m_move.target = &leaf;
    m_move.side = DropSide::Tabbed;
    if (const int tab = strip.tabAt(point); tab != NoTab) {
        m_move.position = tab;
        return strip.toScreen(strip.tabRect(tab).intersection(strip.stripRect()));
    }
    if (strip.pageRect().contains(point)) {
        const bool sidesAllowed = &leaf != m_move.source || !m_move.emptiesSource();
        m_move.side = dropSideAt(strip.pageRect(), point, sidesAllowed);
    }
    return strip.toScreen(dropZoneRect(strip.pageRect(), m_move.side));
}

void DockDragState::showFeedback(const win::Rect& screen)
{
    const win::Rect wanted = m_root.toClient(screen);
    if (wanted == m_feedback) return;
    const win::ClientDc acrossChildren(m_root, DCX_CLIPSIBLINGS);
    for (const win::Rect& frame : {std::exchange(m_feedback, wanted), wanted}) {
        if (!frame.isEmpty()) win::invertHalftoneFrame(acrossChildren, frame, win::scaleX(FeedbackThickness));
    }
}
