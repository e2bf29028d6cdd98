// Shows one of several child dialogs in the place of a placeholder control.
#pragma once

#include "vu-ta/win/Window.h"

#include <vector>

/// Sent to a page just after it has become the visible one.
inline const win::RegisteredMessage UpdateCurrentPageMessage{L"CSubDialogFrame::UpdateCurrent"};

/// Subclasses the placeholder. The pages are its siblings and follow its rectangle; it does not own them.
class CSubDialogFrame : public win::Window {
public:
    void addPage(HWND page) { m_pages.emplace_back(page); }
    int current() const { return m_current; }
    /// An index without a page hides them all.
    void setCurrent(int index);
    void layoutPages() const;

protected:
    win::Result onMessage(const win::Message& message) override;

private:
    win::WindowRef currentPage() const;

    std::vector<win::WindowRef> m_pages;
    int m_current = -1;
};

/// Subclasses a tab control so that it does not erase the pages that lie on it.
class CNoBgTabCtrl : public win::Window {
protected:
    win::Result onMessage(const win::Message& message) override
    {
        return message.id == WM_ERASEBKGND ? TRUE : win::Declined;
    }
};
