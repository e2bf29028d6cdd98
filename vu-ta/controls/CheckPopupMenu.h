// A popup menu that offers a list of texts with check marks, as the column choosers do.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <span>
#include <string>

struct CheckPopupItem {
    std::wstring text;
    bool checked = false;
    bool disabled = false;
};

/// The index of the chosen item, or -1 when the menu was dismissed.
[[nodiscard]] int showCheckPopupMenu(std::span<const CheckPopupItem> items, win::Point screen, HWND owner);
