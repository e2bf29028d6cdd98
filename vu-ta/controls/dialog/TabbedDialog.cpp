#include "vu-ta/controls/dialog/TabbedDialog.h"

#include "vu-ta/controls/WindowPositions.h"
#include "vu-ta/win/Input.h"

#include <uxtheme.h>

namespace {

void placeAmongSiblings(HWND window, HWND after)
{
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

/// The tabbed dialogs that are open on this thread, the innermost last.
thread_local std::vector<TabbedDialog*> t_openDialogs;

} // namespace

TabbedDialog::TabbedDialog(const DialogDescription& description, win::Id tabControl, win::Id placeholder)
    : AppDialog(description), m_tabControlId(tabControl), m_placeholderId(placeholder)
{}

void TabbedDialog::selectPage(int index)
{
    tabs().select(index);
    m_frame.setCurrent(index);
}

bool TabbedDialog::showHelp()
{
    const int index = currentPage();
    return (index >= 0 && index < std::ssize(m_pages) && m_pages[index]->showHelp()) || AppDialog::showHelp();
}

void TabbedDialog::createPages(std::initializer_list<Page> pages)
{
    if (!m_tabControl.subclass(item(m_tabControlId)) || !m_frame.subclass(item(m_placeholderId))) return;
    // Behind the pages the tab control cannot paint over them, and the Tab key goes round: page, buttons, tabs.
    m_tabControl.modifyStyle(0, WS_CLIPSIBLINGS);
    placeAmongSiblings(m_tabControl, HWND_BOTTOM);
    // It erases nothing itself, so the dialog has to fill the space beside the tabs.
    m_tabControl.modifyExStyle(0, WS_EX_TRANSPARENT);
    m_pages.clear();
    for (const Page& page : pages) {
        if (!page.dialog.create(hwnd())) continue;
        EnableThemeDialogTexture(page.dialog, ETDT_ENABLETAB);
        placeAmongSiblings(page.dialog, HWND_TOP);
        tabs().add(page.title);
        m_frame.addPage(page.dialog);
        m_pages.push_back(&page.dialog);
    }
    selectPage(storedTab());
    t_openDialogs.push_back(this);
    m_keyFilter.reset(::SetWindowsHookExW(WH_MSGFILTER, &onFilteredMessage, nullptr, ::GetCurrentThreadId()));
}

bool TabbedDialog::switchesPage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !win::isControlDown() || !containsWindow(message.hwnd)) return false;
    int step = 0;
    if (message.wParam == VK_TAB)
        step = win::isShiftDown() ? -1 : 1;
    else if (message.wParam == VK_NEXT)
        step = 1;
    else if (message.wParam == VK_PRIOR)
        step = -1;
    const int count = static_cast<int>(m_pages.size());
    if (step == 0 || count < 2) return false;
    selectPage((currentPage() + step + count) % count);
    tabs().setFocus();
    return true;
}

LRESULT CALLBACK TabbedDialog::onFilteredMessage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_DIALOGBOX && !t_openDialogs.empty() &&
        t_openDialogs.back()->switchesPage(*reinterpret_cast<const MSG*>(lParam)))
        return TRUE;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

win::Result TabbedDialog::onMessage(const win::Message& message)
{
    if (message.id == WM_DESTROY) {
        storeTab();
        m_keyFilter.reset();
        std::erase(t_openDialogs, this);
    }
    if (message.id == WM_NOTIFY) {
        const NMHDR& header = message.record<NMHDR>();
        if (header.hwndFrom == m_tabControl && header.code == static_cast<UINT>(TCN_SELCHANGE)) {
            m_frame.setCurrent(tabs().selection());
            return win::Handled;
        }
    }
    return AppDialog::onMessage(message);
}

int TabbedDialog::storedTab() const
{
    if (description().positionName.empty()) return 0;
    const int stored = getWindowPosition(description().positionName)->activeTab;
    return stored >= 0 && stored < std::ssize(m_pages) ? stored : 0;
}

void TabbedDialog::storeTab() const
{
    if (!description().positionName.empty()) getWindowPosition(description().positionName)->activeTab = currentPage();
}
