/*
 * Shows one tip for an owner window and remembers its text and point. The tip window is created on
 * first use, and the owner passes its messages to `observe`, which hides the tip on keys,
 * scrolling, loss of focus or when the pointer leaves.
 */
#include "vu-ta/lists/TooltipWindow.h"

#include "vu-ta/controls/drawing/UiResources.h"

namespace {

constexpr int AnchorHeight = 20;

} // namespace

void TooltipWindow::showTooltip(const std::wstring& text, win::Point point)
{
    // Showing the same tip again at the same point does nothing.
    if (m_tip.isVisible() && text == m_text && point == m_point) return;
    // Empty text is tested first, so it hides a visible tip and creates no window.
    if (text.empty() || (!m_tip.hwnd() && !m_tip.create(m_owner))) return hideTooltip();

    m_text = text;
    m_point = point;
    const win::Rect anchor(m_owner.toScreen(point), {0, m_ui.scaleY(AnchorHeight)});
    const win::WindowRef mainWindow = ::GetAncestor(m_owner, GA_ROOT);
    if (m_tip.show(anchor, mainWindow.windowRect(), text))
        m_owner.trackMouseLeave();
    else
        hideTooltip();
}

void TooltipWindow::hideTooltip()
{
    if (m_tip.isVisible()) m_tip.hide();
}

void TooltipWindow::observe(const win::Message& message)
{
    switch (message.id) {
    case WM_DESTROY: return m_tip.destroy();
    case WM_KEYDOWN:
    case WM_KILLFOCUS:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSELEAVE: return hideTooltip();
    }
}
