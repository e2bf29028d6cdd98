/*
 * Fills a menu with resource commands: first the recent ones, matched by id against the items,
 * then the full list, split evenly into submenus once it is too long.
 */
#include "vu-ta/shell/menus/ResourceMenu.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr size_t MaxItemsInMenu = 30;

size_t divideRoundingUp(size_t dividend, size_t divisor)
{
    return (dividend + divisor - 1) / divisor;
}

void appendItems(win::MenuRef menu, std::span<const ResourceMenuItem> items)
{
    for (const ResourceMenuItem& item : items)
        menu.append(item.command, item.text);
}

} // namespace

void buildResourceMenu(win::MenuRef menu, std::span<const ResourceMenuItem> items, std::span<const DBUID> recent)
{
    if (!recent.empty()) {
        const win::MenuRef submenu = menu.appendSubmenu(L"Recently used");
        // The ids come oldest first, so the reversal puts the newest on top. An id that matches no
        // item is skipped.
        for (const DBUID& id : recent | std::views::reverse)
            if (const auto item = std::ranges::find(items, id, &ResourceMenuItem::resource); item != items.end())
                submenu.append(item->command, item->text);
    }
    if (items.size() <= MaxItemsInMenu) return appendItems(menu, items);

    // The inner division gives the number of groups, the outer one their size. 61 items need 3
    // groups, so the size is 21 and the groups get 21, 21 and 19; filling groups to 30 would leave
    // a single item in the last.
    const size_t groupSize = divideRoundingUp(items.size(), divideRoundingUp(items.size(), MaxItemsInMenu));
    while (!items.empty()) {
        const auto group = items.first(std::min(groupSize, items.size()));
        appendItems(menu.appendSubmenu(group.front().text + L" -- " + group.back().text), group);
        items = items.subspan(group.size());
    }
}
