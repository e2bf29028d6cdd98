// The colours that the program paints with: those the user can configure and those that are fixed.
#pragma once

#include <windows.h>

#include <cstddef>

/// The appearance colours. UiResources keeps a brush and a pen of each.
enum class UiColor {
    Black,
    ListHeaderTop,
    TargetDateViolation,
    ListHeaderBottom,
    TaskFrame,
    CalendarGrid,
    ListGrid,
    MonthHighlight,
    LineHighlight,
    WeakDependency,
    StrongDependency,
    GroupTask,
    Milestone,
    MilestoneMarker,
    TodayMarker,
    TaskText,
    UnassignedTask,
    FinishedTaskBottom,
    FinishedTaskTop,
    MenuBackground,
    CriticalPath,
    SplitterBar,
    TabBackground,
    TabInactive,
    TabActive,
    TabInactiveText,
    TabActiveText,
    ReadOnlyList,
    ReadOnlyListTint, // a lighter ReadOnlyList
    SelectedLine,
    WindowBackground,
    ListText,
    ListTextReadOnly,
    NonWorkingDay,
    AllocatedDay,
    PartiallyAllocatedDay,
    AllocatedByCurrentTask,
    AllocatedByResourceTask,
};

constexpr std::size_t UiColorCount = static_cast<std::size_t>(UiColor::AllocatedByResourceTask) + 1;

/// Colours that no setting changes.
enum class FixedColor {
    Silver = 68,
    PaleGreen,
    RowText,
    PaleBlue,
    WeekendText,
    WeekdayText,
    Grey,
    DarkGrey,
    LightGrey,
    PaleGrey,
    Black,
    PaleRed,
    LightRed,
    White,
    Red,
    DarkRed,
    SlateBlue,
    LightBlue,
    Blue,
    Mint,
};

COLORREF getFixedColor(FixedColor color);

/// The brush is shared and lives until the program ends.
HBRUSH getFixedBrush(FixedColor color);
