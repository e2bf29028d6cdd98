#include "vu-ta/controls/OutputListView.h"

#include "basekit/Text.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/editors/TitleTip.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/win/Clipboard.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"
#include "vu-ta/win/Menu.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <span>
#include <utility>

namespace {

constexpr UINT Chosen = LVIS_SELECTED | LVIS_FOCUSED;
constexpr COLORREF EmptyColor = RGB(255, 255, 255);
constexpr COLORREF SelectionColor = RGB(140, 150, 180);
constexpr int TextInset = 3;
constexpr int TextMargin = 10;
constexpr int RowTightening = 2;

/// Apart from the control's own timers.
constexpr int BurstTimer = 1000;
constexpr std::chrono::milliseconds BurstInterval{100};
/// So many lines in a row are each painted at once.
constexpr int ShortBurst = 10;

} // namespace

bool COutputListView::attach(HWND listView)
{
    if (!subclass(listView)) return false;
    send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
    send(LVM_SETBKCOLOR, 0, EmptyColor);
    const LVCOLUMNW column{.mask = LVCF_WIDTH};
    send(LVM_INSERTCOLUMNW, 0, win::toLParam(&column));
    updateFont();
    return true;
}

void COutputListView::updateFont()
{
    setFont(getUiResources().getFont());
    // The control asks for the height of its rows only when it believes that it has been resized.
    const win::Rect area = bounds();
    WINDOWPOS resized{m_hwnd, nullptr, area.left, area.top, area.width(), area.height(), SWP_NOMOVE | SWP_NOZORDER};
    send(WM_WINDOWPOSCHANGED, 0, win::toLParam(&resized));
    m_widest = 0;
    measureFrom(0);
    fitColumn();
}

void COutputListView::addLine(OutputLine line, bool takesFocusMark)
{
    if (!m_hwnd || (m_historyMode && followHistory(line.text))) return;
    appendLines({std::move(line)});
    if (takesFocusMark) markLine(lineCount() - 1);

    if (m_linesInBurst++ == 0) setTimer(BurstTimer, BurstInterval);
    if (m_linesInBurst <= ShortBurst || std::chrono::steady_clock::now() - m_lastShown >= BurstInterval) showLastLine();
}

void COutputListView::addLines(std::vector<OutputLine> lines)
{
    if (!m_hwnd || lines.empty()) return;
    appendLines(std::move(lines));
    showLastLine();
}

void COutputListView::clear()
{
    m_lines.clear();
    m_widest = 0;
    send(LVM_DELETEALLITEMS);
    fitColumn();
    invalidate();
}

int COutputListView::selection() const
{
    // The search may visit every line.
    if (send(LVM_GETSELECTEDCOUNT) == 0) return -1;
    return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

const OutputLine* COutputListView::selectedLine() const
{
    const int index = selection();
    return index >= 0 && index < lineCount() ? &m_lines[index] : nullptr;
}

void COutputListView::selectRelative(int direction)
{
    const int target = selection() + std::clamp(direction, -1, 1);
    select(target < -1 ? lineCount() - 1 : target);
    parent().send(ChildSelectMessage, 0, win::toLParam(m_hwnd));
}

void COutputListView::markLine(int index)
{
    setState(index, LVIS_FOCUSED);
    ensureVisible(index);
}

void COutputListView::copyAllToClipboard() const
{
    std::wstring text;
    for (const OutputLine& line : m_lines)
        text.append(line.text).push_back(L'\n');
    if (!text.empty()) text.pop_back();
    if (!win::setClipboardText(m_hwnd, text)) ::MessageBeep(MB_ICONWARNING);
}

void COutputListView::showContextMenu(win::Point client)
{
    const win::Menu menu;
    menu.append(Command::Delete, L"Clear");
    menu.append(Command::Copy, L"Copy");
    const win::LifeWatch alive = watch();
    CTitleTip::hideAll();
    const auto choice = static_cast<Command>(menu.choose(m_hwnd, toScreen(client)));
    if (alive && choice == Command::Delete) clear();
    if (alive && choice == Command::Copy) copyAllToClipboard();
}

win::Result COutputListView::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_KEYDOWN: onKeyDown(message.key()); return win::Declined;
    case WM_RBUTTONDOWN: return win::Handled;
    case WM_RBUTTONUP: showContextMenu(message.point()); return win::Handled;
    // The mouse has been dealt with above, so this comes from the keyboard.
    case WM_CONTEXTMENU: showContextMenu({}); return win::Handled;
    case WM_COPY: copyAllToClipboard(); return win::Handled;
    case WM_SETFOCUS:
        if (m_owner) {
            m_owner->onOutputListFocused(*this);
            getControlHost().setEditFocus(m_hwnd, nullptr);
        }
        return win::Declined;
    case WM_KILLFOCUS: getControlHost().setEditFocus(nullptr, nullptr); return win::Declined;
    case WM_TIMER:
        if (message.timerId() != BurstTimer) return win::Declined;
        endBurst();
        return win::Handled;
    case WM_SIZE:
        defaultProcessing(message);
        fitColumn();
        return win::Handled;
    default: return m_iconMenu.onMessage(message);
    }
}

win::Result COutputListView::onReflected(const win::Message& message)
{
    switch (message.id) {
    case WM_DRAWITEM: drawLine(message.record<DRAWITEMSTRUCT>()); return TRUE;
    case WM_MEASUREITEM: measureLine(message.record<MEASUREITEMSTRUCT>()); return TRUE;
    default: return win::Declined;
    }
}

/// True when the history has the text already. Otherwise it has been cut off behind the selected line.
bool COutputListView::followHistory(const std::wstring& text)
{
    const int current = selection();
    if (current < 0) return false;
    if (equalsNoCase(text, m_lines[current].text)) return true;
    if (current + 1 < lineCount() && equalsNoCase(text, m_lines[current + 1].text)) {
        select(current + 1);
        ensureVisible(lineCount() - 1);
        return true;
    }
    m_lines.resize(current + 1);
    return false;
}

void COutputListView::appendLines(std::vector<OutputLine> lines)
{
    setState(selection(), 0);
    const size_t first = m_lines.size();
    std::ranges::move(lines, std::back_inserter(m_lines));
    measureFrom(first);
    m_hasNewLines = true;
}

/// Put off for as long as possible, since it repaints the scroll bars.
void COutputListView::announceNewLines()
{
    if (!std::exchange(m_hasNewLines, false)) return;
    send(LVM_SETITEMCOUNT, m_lines.size(), LVSICF_NOSCROLL);
    fitColumn();
}

void COutputListView::showLastLine()
{
    announceNewLines();
    ensureVisible(lineCount() - 1);
    updateNow();
    m_lastShown = std::chrono::steady_clock::now();
}

void COutputListView::endBurst()
{
    killTimer(BurstTimer);
    m_linesInBurst = 0;
    if (m_hasNewLines) showLastLine();
}

void COutputListView::measureFrom(size_t first)
{
    for (const OutputLine& line : std::span(m_lines).subspan(first))
        m_widest = std::max(m_widest, lineWidth(line.text));
}

int COutputListView::lineWidth(std::wstring_view text)
{
    const win::ScreenDc dc;
    const win::Selection font(dc, getUiResources().getFont());
    return win::textExtent(dc, text).cx + getUiResources().scaleX(TextMargin);
}

void COutputListView::fitColumn()
{
    const int width = m_lines.empty() ? 0 : std::max(m_widest, clientRect().width());
    // The control takes the width as a signed 16-bit number.
    const int possible = std::min(width, SHRT_MAX);
    if (send(LVM_GETCOLUMNWIDTH, 0) != possible) send(LVM_SETCOLUMNWIDTH, 0, possible);
}

void COutputListView::setState(int index, UINT state)
{
    if (index < 0 || index >= lineCount()) return;
    announceNewLines();
    const LVITEMW item{.state = state, .stateMask = Chosen};
    send(LVM_SETITEMSTATE, index, win::toLParam(&item));
}

void COutputListView::select(int index)
{
    setState(selection(), 0);
    setState(index, Chosen);
    ensureVisible(index);
}

void COutputListView::ensureVisible(int index)
{
    if (index >= 0 && index < lineCount()) send(LVM_ENSUREVISIBLE, index, FALSE);
}

void COutputListView::onKeyDown(UINT key)
{
    if (key != VK_F4 && key != VK_RETURN) return;
    selectRelative(key == VK_RETURN ? 0 : win::isShiftDown() ? -1 : 1);
    setFocus();
}

void COutputListView::drawLine(const DRAWITEMSTRUCT& request) const
{
    if (request.itemID >= m_lines.size()) return;
    const OutputLine& line = m_lines[request.itemID];
    const bool selected = request.itemState & ODS_SELECTED;
    const HDC dc = request.hDC;
    win::Rect row = request.rcItem;

    const win::SavedDc saved(dc);
    win::fillRect(dc, row, selected ? SelectionColor : line.background);
    ::SelectObject(dc, getUiResources().getFont());
    ::SetTextColor(dc, selected ? line.background : line.textColor);
    ::SetBkMode(dc, TRANSPARENT);
    row.left += getUiResources().scaleX(TextInset);
    win::drawText(dc, line.text, row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void COutputListView::measureLine(MEASUREITEMSTRUCT& request) const
{
    request.itemWidth = std::max(clientRect().width(), m_widest);
    const UiResources& ui = getUiResources();
    request.itemHeight = std::max(ui.getLineHeight() - ui.scaleY(RowTightening), 1);
}
