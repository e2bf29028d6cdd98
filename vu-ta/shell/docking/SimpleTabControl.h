// A row of tabs along one edge, with the window of the active tab in the rest of the area.
#pragma once

#include "vu-ta/win/Window.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

inline constexpr int NoTab = -1;
/// As a position among the tabs: behind all others.
inline constexpr int LastTab = -1;

enum class TabEdge { Top, Bottom };

struct TabItem {
    std::wstring title;
    /// Becomes a child of the strip, but stays its owner's.
    win::WindowRef window;
    /// In the command image list, or -1.
    int image = -1;
};

/// The WM_NOTIFY by which a strip tells its parent that the user has begun to drag.
struct TabDragNotification {
    static constexpr int Code = -571;

    NMHDR header = {};
    /// `NoTab` when the row was grabbed beside the tabs.
    int tab = NoTab;
    win::Point point;
};

/// Two arrows scroll the tabs when they do not fit. The active tab's text is blue while its window has the focus.
class SimpleTabControl : public win::Window {
public:
    explicit SimpleTabControl(TabEdge edge) : m_edge(edge) {}

    [[nodiscard]] bool create(HWND parent);

    /// Leaves the new tab in the background and returns its index.
    int insertTab(TabItem item, int position = LastTab);
    /// Inserts and selects; returns the index of the last tab.
    int addTab(TabItem item, int position = LastTab);
    /// Hides the tab's window and selects the tab that takes its place.
    bool removeTab(int index);
    /// Removes all tabs, whose windows become hidden children of `parent`.
    std::vector<TabItem> takeTabs(HWND parent);
    void moveTab(int from, int to);

    /// Brings a tab to the front; `selectTab` also gives its window the focus.
    void showTab(int index);
    void selectTab(int index);

    int tabCount() const { return static_cast<int>(m_tabs.size()); }
    int activeTab() const { return m_active; }
    /// Null for an index without a tab, as is its window.
    const TabItem* tab(int index) const;
    win::WindowRef tabWindow(int index) const;
    int findTab(HWND window) const;
    int tabAt(win::Point point) const;

    // In client coordinates, and empty for what is not there.
    win::Rect tabRect(int index) const;
    win::Rect stripRect() const;
    win::Rect pageRect() const;
    enum class Arrow { Left, Right };
    win::Rect arrowRect(Arrow arrow) const;

    /// After a change of the tabs, the size or the font.
    void updateLayout();

protected:
    win::Result onMessage(const win::Message& message) override;

private:
    struct Tab {
        TabItem item;
        /// Before scrolling.
        int left = 0;
        int right = 0;
    };

    /// A press that may still turn into a drag.
    struct Press {
        int tab = NoTab;
        win::Point point;
        DWORD time = 0;
    };

    void placeTabs();
    win::Rect scrollArea() const;
    bool canScroll(Arrow arrow) const;
    void scrollTo(int offset);
    void scrollIntoView(int index);
    void scrollStep();

    void onLeftDown(win::Point point);
    void onMouseMove(win::Point point);
    void onTimer(int id);
    void endMouseAction();
    void startDrag();
    void updateFocusMark();

    void paint(HDC dc) const;
    void paintTab(HDC dc, int index) const;
    void paintArrow(HDC dc, Arrow arrow) const;

    TabEdge m_edge;
    std::vector<Tab> m_tabs;
    int m_active = NoTab;
    int m_offset = 0;
    /// 0 while all tabs fit.
    int m_maxOffset = 0;
    bool m_focusInside = false;
    std::optional<Arrow> m_heldArrow;
    std::optional<Press> m_press;
};
