#include "vu-ta/win/ScrollBar.h"

#include <algorithm>

namespace win {

int ScrollBar::setPosition(int position) const
{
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
    ::SetScrollInfo(m_window, m_bar, &info, TRUE);
}

SCROLLINFO ScrollBar::read(UINT mask) const
{
    SCROLLINFO info{sizeof info, mask};
    ::GetScrollInfo(m_window, m_bar, &info);
    return info;
}

} // namespace win
