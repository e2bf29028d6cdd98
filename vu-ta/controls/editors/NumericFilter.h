// Decides what may be typed into the editor of a numeric cell.
#pragma once

#include "vu-ta/controls/editors/ListCellFlag.h"

#include <string>
#include <string_view>

/// True when `text` is a number, or the beginning of one, of the form that `flags` allow.
[[nodiscard]] bool isAcceptedNumberText(std::wstring_view text, ListCellFlag flags);

struct NegatedNumber {
    std::wstring text;
    int caretShift = 0; ///< Keeps the caret at its digit when the sign comes or goes.
};

[[nodiscard]] NegatedNumber negateNumberText(const std::wstring& text, ListCellFlag flags);
