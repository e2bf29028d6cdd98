#include "vu-ta/controls/IconContextMenu.h"

#include "basekit/Text.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int VerticalPadding = 8;
constexpr int HorizontalPadding = 10;

MENUITEMINFOW readItem(HMENU menu, int position)
{
    MENUITEMINFOW item{sizeof item, MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA};
    GetMenuItemInfoW(menu, position, TRUE, &item);
    return item;
}

/// The text stays with the item all along, which also keeps it for screen readers.
void writeItem(HMENU menu, int position, UINT type, ULONG_PTR data)
{
    const MENUITEMINFOW item{.cbSize = sizeof item, .fMask = MIIM_FTYPE | MIIM_DATA, .fType = type, .dwItemData = data};
    SetMenuItemInfoW(menu, position, TRUE, &item);
}

bool isMenuClosing(const win::Message& select)
{
    return HIWORD(select.wParam) == 0xFFFF && select.lParam == 0;
}

// The system does not look for mnemonics in owner-drawn items.
win::Result onMenuChar(win::MenuRef menu, wchar_t typed)
{
    std::vector<int> matches;
    int highlighted = -1;
    for (int position = 0; position < menu.count(); ++position) {
        const wchar_t mnemonic = win::mnemonicOf(menu.textAt(position));
        if (mnemonic && equalsNoCase({&mnemonic, 1}, {&typed, 1})) matches.push_back(position);
        if (readItem(menu, position).fState & MFS_HILITE) highlighted = position;
    }
    if (matches.empty()) return win::Declined;
    const auto next = std::ranges::upper_bound(matches, highlighted);
    return MAKELRESULT(next != matches.end() ? *next : matches.front(), matches.size() == 1 ? MNC_EXECUTE : MNC_SELECT);
}

} // namespace

win::Result CIconContextMenu::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITMENUPOPUP: {
        const bool isWindowMenu = HIWORD(message.lParam);
        if (isWindowMenu) return win::Declined;
        convertItems(reinterpret_cast<HMENU>(message.wParam));
        return win::Handled;
    }
    case WM_MEASUREITEM: return onMeasureItem(message.record<MEASUREITEMSTRUCT>());
    case WM_DRAWITEM: return onDrawItem(message.record<DRAWITEMSTRUCT>());
    case WM_MENUCHAR:
        return m_items.empty() ? win::Declined
                               : onMenuChar(reinterpret_cast<HMENU>(message.lParam), message.character());
    case WM_MENUSELECT:
        if (isMenuClosing(message)) restoreItems();
        return win::Declined;
    default: return win::Declined;
    }
}

void CIconContextMenu::convertItems(win::MenuRef menu)
{
    for (int position = 0; position < menu.count(); ++position) {
        const MENUITEMINFOW item = readItem(menu, position);
        if (item.fType & MFT_OWNERDRAW) continue;
        const OwnerDrawMenuItem look{.text = menu.textAt(position),
                                     .type = item.fType | MFT_OWNERDRAW,
                                     .state = item.fState,
                                     .image = getUiResources().getCommandImageIndex(item.wID)};
        m_items.push_back({look, menu, item.dwItemData});
        writeItem(menu, position, look.type, reinterpret_cast<ULONG_PTR>(&m_items.back()));
    }
}

void CIconContextMenu::restoreItems()
{
    // By its data, since the host may have inserted or removed items while the menu was open.
    for (const ConvertedItem& converted : m_items) {
        for (int position = 0, count = converted.menu.count(); position < count; ++position) {
            const MENUITEMINFOW item = readItem(converted.menu, position);
            if (item.dwItemData != reinterpret_cast<ULONG_PTR>(&converted)) continue;
            writeItem(converted.menu, position, item.fType & ~MFT_OWNERDRAW, converted.formerData);
            break;
        }
    }
    m_items.clear();
}

const OwnerDrawMenuItem* CIconContextMenu::findItem(UINT controlType, ULONG_PTR itemData) const
{
    const auto found = std::ranges::find(m_items, itemData,
                                         [](const ConvertedItem& item) { return reinterpret_cast<ULONG_PTR>(&item); });
    return controlType == ODT_MENU && found != m_items.end() ? &found->look : nullptr;
}

win::Result CIconContextMenu::onMeasureItem(MEASUREITEMSTRUCT& request) const
{
    const OwnerDrawMenuItem* item = findItem(request.CtlType, request.itemData);
    if (!item) return win::Declined;
    if (item->type & MFT_SEPARATOR) {
        request.itemWidth = 0;
        request.itemHeight = GetSystemMetrics(SM_CYMENU) / 2;
        return TRUE;
    }
    const UiResources& ui = getUiResources();
    const win::Size text = win::textExtent(ui.getSystemFont(), item->text.empty() ? L" " : item->text);
    request.itemWidth = 2 * win::iconSize(ui.getCommandImageList()).cx + ui.scaleX(HorizontalPadding) + text.cx;
    request.itemHeight = text.cy + ui.scaleY(VerticalPadding);
    return TRUE;
}

win::Result CIconContextMenu::onDrawItem(const DRAWITEMSTRUCT& request) const
{
    const OwnerDrawMenuItem* item = findItem(request.CtlType, request.itemData);
    if (!item) return win::Declined;
    const UiResources& ui = getUiResources();
    const win::Selection font(request.hDC, ui.getSystemFont());
    drawMenuItem(ui, request, *item, win::iconSize(ui.getCommandImageList()).cx);
    return TRUE;
}
