// A dialog whose pages lie under a tab control. It remembers its tab and leaves help to the page on show.
#pragma once

#include "basekit/UniqueHandle.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/dialog/SubDialogFrame.h"
#include "vu-ta/win/Controls.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class TabbedDialog : public AppDialog {
public:
    /// `placeholder` is the control whose rectangle the pages take.
    TabbedDialog(const DialogDescription& description, win::Id tabControl, win::Id placeholder);

    int currentPage() const { return m_frame.current(); }
    void selectPage(int index);
    bool showHelp() override;

protected:
    struct Page {
        std::wstring_view title;
        AppDialog& dialog;
    };

    /// For `onInit`: creates the pages, which are members of the derived class, and selects the stored tab.
    void createPages(std::initializer_list<Page> pages);

    win::Result onMessage(const win::Message& message) override;

private:
    win::TabControl tabs() const { return m_tabControl.hwnd(); }
    int storedTab() const;
    void storeTab() const;
    /// Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up to the one before, as in every tabbed
    /// dialog. The modal loop of the system hands these keys to nobody, so a message filter takes them first.
    bool switchesPage(const MSG& message);
    static LRESULT CALLBACK onFilteredMessage(int code, WPARAM wParam, LPARAM lParam);

    win::Id m_tabControlId;
    win::Id m_placeholderId;
    CNoBgTabCtrl m_tabControl;
    CSubDialogFrame m_frame;
    std::vector<AppDialog*> m_pages;
    UniqueHandle<HHOOK, &::UnhookWindowsHookEx> m_keyFilter;
};
