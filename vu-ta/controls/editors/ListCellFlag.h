// How a cell is aligned and what its in-place editor accepts.
#pragma once

#include "basekit/EnumFlags.h"

enum class ListCellFlag : unsigned {
    Inherit = 0x0000, ///< A list cell takes the flags of its column.
    None = 0x0001,    ///< No option is set, and nothing is inherited either.
    AlignRight = 0x0002,
    AlignCenter = 0x0004, ///< Wins over AlignRight.
    ReadOnly = 0x0008,
    UpperCase = 0x0010,
    Integer = 0x0020,
    Real = 0x0040,
    SignToggle = 0x0080,          ///< The minus key negates the whole number.
    ComparisonOperators = 0x0100, ///< "<", "=" and ">" may stand in front of the number.
    EditableChoice = 0x0200,
    DateOnly = 0x0400,
    TimeOnly = 0x0800,
    ShowNone = 0x1000, ///< The date editor has a check box for "no date".
    PlainProgress = 0x2000,
    UnsortedChoices = 0x8000,
};

constexpr bool enableFlags(ListCellFlag)
{
    return true;
}
