#include "vu-ta/win/ScrollBar.h"

#include <algorithm>

namespace win {

int ScrollBar::setPosition(int position) const
{
    if (position == this->position()) return position;
    const SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_POS, .nPos = position};
    return ::SetScrollInfo(m_window, m_bar, &info, TRUE);
}

void ScrollBar::setRange(int content, int page, bool keepVisible) const
{
    const SCROLLINFO info{.cbSize = sizeof info,
                          .fMask = static_cast<UINT>(SIF_RANGE | SIF_PAGE | (keepVisible ? SIF_DISABLENOSCROLL : 0)),
                          .nMax = std::max(content - 1, 0),
                          .nPage = static_cast<UINT>(std::max(page, 0))};
    // The system disables a bar that is showing, but does not bring back one that is not.
    if (keepVisible) ::ShowScrollBar(m_window, m_bar, TRUE);
    const SCROLLINFO before = read(SIF_RANGE | SIF_PAGE);
    const bool changed = before.nMax != info.nMax || before.nPage != std::min<UINT>(info.nPage, info.nMax + 1);
    ::SetScrollInfo(m_window, m_bar, &info, changed);
}

SCROLLINFO ScrollBar::read(UINT mask) const
{
    SCROLLINFO info{sizeof info, mask};
    ::GetScrollInfo(m_window, m_bar, &info);
    return info;
}

} // namespace win
