#include "vu-ta/controls/dialog/SubDialogFrame.h"

void CSubDialogFrame::setCurrent(int index)
{
    m_current = index;
    const win::WindowRef shown = currentPage();
    for (const win::WindowRef page : m_pages) {
        if (page == shown) continue;
        page.setVisible(false);
        page.setEnabled(false);
    }
    setVisible(false);
    layoutPages();
    shown.setEnabled(true);
    shown.setVisible(true);
    shown.send(UpdateCurrentPageMessage);
}

void CSubDialogFrame::layoutPages() const
{
    for (const win::WindowRef page : m_pages)
        page.setBounds(bounds());
    post(UpdateCurrentPageMessage);
}

win::Result CSubDialogFrame::onMessage(const win::Message& message)
{
    if (message.id == WM_SIZE) {
        layoutPages();
        return win::Handled;
    }
    if (message.id == UpdateCurrentPageMessage) {
        currentPage().invalidateWithChildren();
        return win::Handled;
    }
    if (message.id == WM_DESTROY) m_pages.clear();
    return Window::onMessage(message);
}

win::WindowRef CSubDialogFrame::currentPage() const
{
    return m_current >= 0 && m_current < std::ssize(m_pages) ? m_pages[m_current] : win::WindowRef();
}
