// Shows the command icons in the popup menus that a window opens.
#pragma once

#include "vu-ta/controls/drawing/MenuDrawing.h"
#include "vu-ta/win/Menu.h"
#include "vu-ta/win/Message.h"

#include <windows.h>

#include <list>

/// A member of the window, which builds and tracks its menus as usual and offers it the messages that it declines.
/// Items are owner-drawn only while their menu is open.
class CIconContextMenu {
public:
    CIconContextMenu() = default;
    CIconContextMenu(const CIconContextMenu&) = delete;
    CIconContextMenu& operator=(const CIconContextMenu&) = delete;
    ~CIconContextMenu() { restoreItems(); }

    win::Result onMessage(const win::Message& message);

private:
    struct ConvertedItem {
        OwnerDrawMenuItem look;
        win::MenuRef menu;
        ULONG_PTR formerData = 0;
    };

    void convertItems(win::MenuRef menu);
    void restoreItems();
    /// Null for item data that is someone else's.
    const OwnerDrawMenuItem* findItem(UINT controlType, ULONG_PTR itemData) const;
    win::Result onMeasureItem(MEASUREITEMSTRUCT& request) const;
    win::Result onDrawItem(const DRAWITEMSTRUCT& request) const;

    /// The address of an element is its menu item's data.
    std::list<ConvertedItem> m_items;
};
