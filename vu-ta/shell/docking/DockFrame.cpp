#include "vu-ta/shell/docking/DockFrame.h"

#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/shell/docking/DockDragState.h"
#include "vu-ta/shell/docking/DockSplitter.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr win::WindowClass DockFrameClass{.name = L"DockFrame"};

} // namespace

DockFrame::DockFrame(TabEdge tabEdge, DockFrame* parentFrame) : m_tabEdge(tabEdge), m_parentFrame(parentFrame) {}

DockFrame::~DockFrame()
{
    // In one go and from the top, so that no frame sees its content half gone.
    destroy();
}

bool DockFrame::create(HWND parent)
{
    return Window::create(DockFrameClass, {.parent = parent});
}

win::Splitter* DockFrame::splitter() const
{
    return m_content.splitter.get();
}

std::vector<DockFrame*> DockFrame::leaves()
{
    if (tabs()) return {this};
    std::vector<DockFrame*> found;
    for (const std::unique_ptr<DockFrame>& child : m_content.children) {
        if (child) std::ranges::copy(child->leaves(), std::back_inserter(found));
    }
    return found;
}

DockFrame* DockFrame::findFrameOfWindow(HWND pane)
{
    for (DockFrame* const leaf : leaves())
        if (leaf->tabs()->findTab(pane) != NoTab) return leaf;
    return nullptr;
}

SimpleTabControl* DockFrame::ensureTabs()
{
    if (!contentWindow()) {
        auto strip = std::make_unique<SimpleTabControl>(m_tabEdge);
        if (strip->create(m_hwnd)) adopt({.tabs = std::move(strip)});
    }
    return tabs();
}

int DockFrame::addPane(TabItem pane, int position)
{
    return ensureTabs() ? tabs()->addTab(std::move(pane), position) : NoTab;
}

bool DockFrame::split(win::Splitter::Orientation orientation, double ratio)
{
    const bool vertical = orientation == win::Splitter::Orientation::Vertical;
    return splitAt(vertical ? DropSide::Right : DropSide::Bottom, ratio) != nullptr;
}

DockFrame* DockFrame::splitAt(DropSide side, double ratio)
{
    using enum win::Splitter::Orientation;
    const bool vertical = side == DropSide::Left || side == DropSide::Right;
    Content parts{.splitter = std::make_unique<DockSplitter>(vertical ? Vertical : Horizontal)};
    if (splitter() || !parts.splitter->create({.parent = m_hwnd, .bounds = clientRect()})) return nullptr;
    for (std::unique_ptr<DockFrame>& child : parts.children) {
        child = std::make_unique<DockFrame>(m_tabEdge, this);
        if (!child->create(*parts.splitter)) return nullptr;
    }
    parts.splitter->setSplitterRatio(ratio);
    parts.splitter->setPanes(*parts.children[0], *parts.children[1]);

    const size_t empty = side == DropSide::Left || side == DropSide::Top ? 0 : 1;
    parts.children[1 - empty]->adopt(std::exchange(m_content, {}));
    adopt(std::move(parts));
    return m_content.children[empty].get();
}

std::vector<TabItem> DockFrame::removeChild(DockFrame& child, DockFrame*& target)
{
    const Content former = std::exchange(m_content, {});
    DockFrame& sibling = *former.children[former.children[0].get() == &child ? 1 : 0];
    if (target == &sibling) target = this;
    adopt(std::exchange(sibling.m_content, {}));
    return child.tabs() ? child.tabs()->takeTabs(m_hwnd) : std::vector<TabItem>();
}

void DockFrame::detachAllPanes(HWND parent)
{
    root().cancelDrag();
    for (DockFrame* const leaf : leaves())
        leaf->tabs()->takeTabs(parent);
    const Content former = std::exchange(m_content, {});
}

bool DockFrame::activatePane(HWND pane, bool restoreFocus)
{
    const DockFrame* const leaf = findFrameOfWindow(pane);
    if (!leaf) return false;
    root().cancelDrag();
    const win::WindowRef focus = ::GetFocus();
    leaf->tabs()->selectTab(leaf->tabs()->findTab(pane));
    if (restoreFocus && focus.isVisible()) focus.setFocus();
    return true;
}

bool DockFrame::handleTabKey(const MSG& message)
{
    const bool isPageKey = message.wParam == VK_PRIOR || message.wParam == VK_NEXT;
    if (message.message != WM_KEYDOWN || !isPageKey || !win::isControlDown()) return false;
    for (const DockFrame* const leaf : leaves()) {
        if (!leaf->containsWindow(::GetFocus())) continue;
        const int wanted = leaf->tabs()->activeTab() + (message.wParam == VK_NEXT ? 1 : -1);
        if (const TabItem* const next = leaf->tabs()->tab(wanted)) activatePane(next->window);
        return true;
    }
    return false;
}

void DockFrame::updateLayout()
{
    contentWindow().setBounds(clientRect());
}

void DockFrame::invalidatePanes()
{
    invalidateWithChildren();
}

win::Result DockFrame::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SIZE: updateLayout(); return win::Handled;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
        const win::PaintDc dc(m_hwnd);
        if (!contentWindow()) win::fillRect(dc, dc.area(), ::GetSysColorBrush(COLOR_APPWORKSPACE));
        return win::Handled;
    }
    case WM_NOTIFY: return onNotify(message);
    case WM_MOUSEMOVE:
        if (m_drag) m_drag->moveTo(message.point());
        return win::Handled;
    case WM_LBUTTONUP: drop(message.point()); return win::Handled;
    case WM_CAPTURECHANGED:
    case WM_DESTROY: cancelDrag(); return win::Handled;
    default: return win::Declined;
    }
}

DockFrame& DockFrame::root()
{
    return m_parentFrame ? m_parentFrame->root() : *this;
}

win::WindowRef DockFrame::contentWindow() const
{
    if (splitter()) return splitter()->hwnd();
    return tabs() ? tabs()->hwnd() : nullptr;
}

/// For a frame without content.
void DockFrame::adopt(Content content)
{
    m_content = std::move(content);
    for (const std::unique_ptr<DockFrame>& child : m_content.children) {
        if (child) child->m_parentFrame = this;
    }
    if (contentWindow() && contentWindow().parent() != m_hwnd) contentWindow().setParent(m_hwnd);
    updateLayout();
}

win::Result DockFrame::onNotify(const win::Message& message)
{
    const NMHDR& header = message.record<NMHDR>();
    const bool fromStrip = tabs() && header.hwndFrom == tabs()->hwnd();
    if (!fromStrip || static_cast<int>(header.code) != TabDragNotification::Code) return win::Declined;
    root().beginDrag(*this, message.record<TabDragNotification>().tab);
    return win::Handled;
}

void DockFrame::beginDrag(DockFrame& source, int tab)
{
    cancelDrag();
    // Whatever is still to be painted would wipe out a part of the feedback frame.
    ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    setCapture();
    m_drag = std::make_unique<DockDragState>(*this, source, tab);
}

void DockFrame::drop(win::Point point)
{
    if (!m_drag) return;
    m_drag->moveTo(point);
    const DockMove move = m_drag->move();
    cancelDrag();
    const RedrawLock lock(m_hwnd, RedrawLock::Repaint::Children);
    move.perform();
}

void DockFrame::cancelDrag()
{
    if (!m_drag) return;
    m_drag.reset();
    releaseCapture();
    invalidatePanes();
}
