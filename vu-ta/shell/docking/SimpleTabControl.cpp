#include "vu-ta/shell/docking/SimpleTabControl.h"

#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr win::WindowClass TabControlClass{.name = L"SimpleTabControl", .style = 0};

enum Timer { FocusTimer = 1, ScrollTimer };
constexpr auto FocusInterval = 120ms;
constexpr auto ScrollInterval = 10ms;
constexpr auto LongestClick = 150ms;

constexpr COLORREF PageColor = RGB(255, 255, 255);
constexpr COLORREF TextColor = RGB(0, 0, 0);
constexpr COLORREF FocusedTextColor = RGB(0, 80, 200);
constexpr int TopStripLightening = 85;

int stripHeight()
{
    return getUiResources().getLineHeight() + 2 * getUiResources().scaleY(1);
}

int spacing()
{
    return getUiResources().getMetrics().textInsetX;
}

int arrowWidth()
{
    return stripHeight() / 2;
}

int scrollAreaWidth()
{
    return 2 * arrowWidth() + 3 * spacing();
}

/// With the gap before the text.
int iconWidth(const TabItem& item)
{
    return item.image >= 0 ? getUiResources().getIconSize() + spacing() / 2 : 0;
}

} // namespace

bool SimpleTabControl::create(HWND parent)
{
    if (!Window::create(TabControlClass, {.parent = parent})) return false;
    // The focus moves within the panes without a word to their ancestors.
    setTimer(FocusTimer, FocusInterval);
    return true;
}

int SimpleTabControl::insertTab(TabItem item, int position)
{
    if (position < 0 || position > tabCount()) position = tabCount();
    item.window.setVisible(false);
    if (item.window.parent() != m_hwnd) item.window.setParent(m_hwnd);
    m_tabs.insert(m_tabs.begin() + position, Tab{std::move(item)});
    if (m_active >= position) ++m_active;
    updateLayout();
    return position;
}

int SimpleTabControl::addTab(TabItem item, int position)
{
    selectTab(insertTab(std::move(item), position));
    return tabCount() - 1;
}

bool SimpleTabControl::removeTab(int index)
{
    if (!tab(index)) return false;
    showTab(NoTab);
    m_tabs.erase(m_tabs.begin() + index);
    updateLayout();
    selectTab(std::min(index, tabCount() - 1));
    return true;
}

std::vector<TabItem> SimpleTabControl::takeTabs(HWND parent)
{
    showTab(NoTab);
    std::vector<TabItem> items;
    for (Tab& tab : std::exchange(m_tabs, {})) {
        tab.item.window.setParent(parent);
        items.push_back(std::move(tab.item));
    }
    updateLayout();
    return items;
}

void SimpleTabControl::moveTab(int from, int to)
{
    if (!tab(to)) to = tabCount() - 1;
    if (!tab(from) || from == to) return;
    showTab(from);
    Tab moved = std::move(m_tabs[from]);
    m_tabs.erase(m_tabs.begin() + from);
    m_tabs.insert(m_tabs.begin() + to, std::move(moved));
    m_active = to;
    updateLayout();
    selectTab(to);
}

void SimpleTabControl::showTab(int index)
{
    if (!tab(index)) index = NoTab;
    scrollIntoView(index);
    if (index == m_active) return;
    const win::WindowRef previous = tabWindow(std::exchange(m_active, index));
    // In this order the page never lies bare.
    tabWindow(index).setBounds(pageRect());
    tabWindow(index).setVisible(true);
    previous.setVisible(false);
    invalidate(stripRect(), false);
}

void SimpleTabControl::selectTab(int index)
{
    showTab(index);
    tabWindow(m_active).setFocus();
    updateFocusMark();
}

const TabItem* SimpleTabControl::tab(int index) const
{
    return index >= 0 && index < tabCount() ? &m_tabs[index].item : nullptr;
}

win::WindowRef SimpleTabControl::tabWindow(int index) const
{
    return tab(index) ? tab(index)->window : win::WindowRef();
}

int SimpleTabControl::findTab(HWND window) const
{
    for (int index = 0; index < tabCount(); ++index)
        if (tabWindow(index) == window) return index;
    return NoTab;
}

int SimpleTabControl::tabAt(win::Point point) const
{
    if (!stripRect().contains(point) || scrollArea().contains(point)) return NoTab;
    for (int index = 0; index < tabCount(); ++index)
        if (tabRect(index).contains(point)) return index;
    return NoTab;
}

win::Rect SimpleTabControl::tabRect(int index) const
{
    if (!tab(index)) return {};
    const win::Rect strip = stripRect();
    return {m_tabs[index].left - m_offset, strip.top, m_tabs[index].right - m_offset, strip.bottom};
}

win::Rect SimpleTabControl::stripRect() const
{
    const win::Rect client = clientRect();
    const int top = m_edge == TabEdge::Top ? 0 : client.bottom - stripHeight();
    return {0, top, client.right, top + stripHeight()};
}

win::Rect SimpleTabControl::pageRect() const
{
    const win::Rect client = clientRect();
    const int top = m_edge == TabEdge::Top ? stripHeight() : 0;
    return {{0, top}, win::Size(client.width(), std::max(client.height() - stripHeight(), 0))};
}

win::Rect SimpleTabControl::arrowRect(Arrow arrow) const
{
    const win::Rect area = scrollArea();
    if (area.isEmpty()) return {};
    const int left = area.left + 2 * spacing() + (arrow == Arrow::Right ? arrowWidth() : 0);
    return {left, area.top + area.height() / 4, left + arrowWidth(), area.top + area.height() * 3 / 4};
}

void SimpleTabControl::updateLayout()
{
    placeTabs();
    const int end = m_tabs.empty() ? 0 : m_tabs.back().right;
    const int overhang = end - clientRect().width();
    m_maxOffset = overhang > 0 ? overhang + scrollAreaWidth() : 0;
    // A strip is built before it has a size, and scrolling it then would hide its first tabs for no reason.
    scrollTo(clientRect().isEmpty() ? 0 : m_offset);
    scrollIntoView(m_active);
    tabWindow(m_active).setBounds(pageRect());
    invalidate(stripRect(), false);
}

win::Result SimpleTabControl::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SIZE:
    case WM_THEMECHANGED:
    case WM_SETTINGCHANGE: updateLayout(); return win::Handled;
    case WM_LBUTTONDOWN: onLeftDown(message.point()); return win::Handled;
    case WM_MOUSEMOVE: onMouseMove(message.point()); return win::Handled;
    case WM_MOUSELEAVE: startDrag(); return win::Handled;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: endMouseAction(); return win::Handled;
    case WM_TIMER: onTimer(message.timerId()); return win::Handled;
    default: return win::paintBuffered(m_hwnd, message, [this](HDC dc, const win::Rect&) { paint(dc); });
    }
}

void SimpleTabControl::placeTabs()
{
    const win::ScreenDc dc;
    const win::Selection font(dc, getUiResources().getFont());
    int x = spacing();
    for (Tab& tab : m_tabs) {
        tab.left = x;
        x += iconWidth(tab.item) + win::textExtent(dc, tab.item.title).cx + 2 * spacing();
        tab.right = x;
    }
}

win::Rect SimpleTabControl::scrollArea() const
{
    if (m_maxOffset == 0) return {};
    win::Rect area = stripRect();
    area.left = area.right - scrollAreaWidth();
    return area;
}

bool SimpleTabControl::canScroll(Arrow arrow) const
{
    return arrow == Arrow::Left ? m_offset > 0 : m_offset < m_maxOffset;
}

void SimpleTabControl::scrollTo(int offset)
{
    offset = std::clamp(offset, 0, m_maxOffset);
    if (std::exchange(m_offset, offset) != offset) invalidate(stripRect(), false);
}

void SimpleTabControl::scrollIntoView(int index)
{
    if (!tab(index) || m_maxOffset == 0 || clientRect().isEmpty()) return;
    const win::Rect shown = tabRect(index);
    const int hidden = shown.right - scrollArea().left;
    if (hidden > 0)
        scrollTo(std::min(m_offset + hidden, m_tabs[index].left));
    else if (shown.left < 0)
        scrollTo(m_tabs[index].left - 4 * spacing());
}

void SimpleTabControl::scrollStep()
{
    if (m_heldArrow) scrollTo(m_offset + (m_heldArrow == Arrow::Left ? -spacing() : spacing()));
}

void SimpleTabControl::onLeftDown(win::Point point)
{
    for (const Arrow arrow : {Arrow::Left, Arrow::Right}) {
        if (!arrowRect(arrow).contains(point)) continue;
        if (!canScroll(arrow)) return;
        setCapture();
        m_heldArrow = arrow;
        scrollStep();
        setTimer(ScrollTimer, ScrollInterval);
        return;
    }
    const int index = tabAt(point);
    if (index != NoTab) selectTab(index);
    setCapture();
    trackMouseLeave();
    m_press = Press{index, point, ::GetTickCount()};
}

void SimpleTabControl::onMouseMove(win::Point point)
{
    if (!m_press || point == m_press->point) return;
    // WM_MOUSELEAVE cannot be relied on while the mouse is captured.
    const std::chrono::milliseconds held(::GetTickCount() - m_press->time);
    if (held > LongestClick || !stripRect().contains(point)) startDrag();
}

void SimpleTabControl::onTimer(int id)
{
    if (id == FocusTimer) updateFocusMark();
    if (id == ScrollTimer) scrollStep();
}

void SimpleTabControl::endMouseAction()
{
    m_press.reset();
    m_heldArrow.reset();
    killTimer(ScrollTimer);
    releaseCapture();
}

void SimpleTabControl::startDrag()
{
    if (!m_press) return;
    TabDragNotification notification{.tab = m_press->tab, .point = m_press->point};
    endMouseAction();
    updateFocusMark();
    notifyParent(notification.header, TabDragNotification::Code);
}

void SimpleTabControl::updateFocusMark()
{
    const bool inside = tabWindow(m_active).containsWindow(::GetFocus());
    if (std::exchange(m_focusInside, inside) != inside) invalidate(tabRect(m_active), false);
}

void SimpleTabControl::paint(HDC dc) const
{
    const UiResources& ui = getUiResources();
    const COLORREF active = ui.getColor(UiColor::TabActive);
    const COLORREF inactive = ui.getColor(UiColor::TabInactive);
    const auto fillStrip = [&](const win::Rect& area) {
        if (m_edge == TabEdge::Bottom)
            fillGradientRect(dc, area, active, inactive, GRADIENT_FILL_RECT_V);
        else
            win::fillRect(dc, area, lightenColor(inactive, TopStripLightening));
    };
    const win::Rect strip = stripRect();

    const win::SavedDc saved(dc);
    ::SelectObject(dc, ui.getFont());
    ::SetBkMode(dc, TRANSPARENT);
    win::fillRect(dc, pageRect(), PageColor);
    fillStrip(strip);
    if (tab(m_active)) win::fillRect(dc, tabRect(m_active).deflated(0, 1), active);
    for (int index = 0; index < tabCount(); ++index)
        paintTab(dc, index);
    if (m_maxOffset > 0) {
        fillStrip(scrollArea());
        paintArrow(dc, Arrow::Left);
        paintArrow(dc, Arrow::Right);
    }
    win::drawLine(dc, strip.topLeft(), {strip.right, strip.top}, inactive);
}

void SimpleTabControl::paintTab(HDC dc, int index) const
{
    const UiResources& ui = getUiResources();
    const TabItem& item = *tab(index);
    const win::Rect area = tabRect(index);
    for (const int x : {area.left, area.right})
        win::drawLine(dc, {x, area.top + ui.scaleY(2)}, {x, area.bottom - 1}, ui.getColor(UiColor::TabInactive));

    win::Rect text = area.deflated(spacing(), 0);
    if (item.image >= 0) {
        const int top = area.top + (area.height() - ui.getIconSize()) / 2;
        ::ImageList_Draw(ui.getCommandImageList(), item.image, dc, text.left, top, ILD_TRANSPARENT);
    }
    text.left += iconWidth(item);
    ::SetTextColor(dc, index == m_active && m_focusInside ? FocusedTextColor : TextColor);
    win::drawText(dc, item.title, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void SimpleTabControl::paintArrow(HDC dc, Arrow arrow) const
{
    const win::Selection pen(dc, ::GetStockObject(BLACK_PEN));
    const win::Selection brush(dc, ::GetStockObject(BLACK_BRUSH));
    drawArrowPolygon(getUiResources(), dc, arrowRect(arrow),
                     {.pointLeft = arrow == Arrow::Left, .filled = canScroll(arrow)});
}
