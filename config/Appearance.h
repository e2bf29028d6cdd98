// The font, colours and drawing switches of the lists and charts.
#pragma once

#include "config/ConfigObject.h"

#include <windows.h>

#include <string>

struct CONFIG_API Appearance final : ConfigClass<Appearance, eConfigType::Appearance> {
    std::wstring font = L"Segoe UI";
    int fontSize = 9; ///< points
    int fontWeight = FW_NORMAL;
    bool fontItalic = false;

    int minPixelsPerDay = 1;
    int maxPixelsPerDay = 60;
    int sprintTaskColumns = 3; ///< per status group of the sprint board

    bool showCalendarHorizontalGrid = true;
    bool showCalendarVerticalGrid = true;
    bool showCalendarMonths = true;
    bool criticalPathMarker = true;
    bool criticalPathColoring = true;
    bool fixedStartListMarker = true;
    bool fixedStartChartMarker = true;

    // Colours are written 0xBBGGRR here, as COLORREF has them.
    COLORREF windowBackgroundColor = 0xFFFFFF;
    COLORREF menuBackgroundColor = 0xE2D6CD;
    COLORREF splitterBarColor = 0x9B7559;

    COLORREF listHeaderTopColor = 0xD9C7BB;
    COLORREF listHeaderBottomColor = 0xFFFFFF;
    COLORREF listGridColor = 0xACACAC;
    COLORREF listTextColor = 0x000000;
    COLORREF listTextReadOnlyColor = 0x808080;
    COLORREF readOnlyListColor = 0xE2D6CD;
    COLORREF selectedLineColor = 0xE2D6CD;
    COLORREF lineHighlightColor = 0xFF0000;
    COLORREF criticalPathColor = 0xE0FFC0;
    COLORREF targetDateViolationColor = 0x000090;

    COLORREF calendarGridColor = 0xCFCFCF;
    COLORREF monthHighlightColor = 0xECE3DD;
    COLORREF milestoneMarkerColor = 0xB7B7FF;
    COLORREF todayMarkerColor = 0x4080FF;
    COLORREF weakDependencyColor = 0x929224;
    COLORREF strongDependencyColor = 0x000090;

    COLORREF taskFrameColor = 0x525252;
    COLORREF taskTextColor = 0x000000;
    COLORREF groupTaskColor = 0xA6A6A6;
    COLORREF milestoneColor = 0x0000FF;
    COLORREF unassignedTaskColor = 0xEFEFEF;
    COLORREF finishedTaskTopColor = 0xFFFFFF;
    COLORREF finishedTaskBottomColor = 0xD8D8D8;

    COLORREF nonWorkingDayColor = 0x000080;
    COLORREF allocatedDayColor = 0x60BF00;
    COLORREF partiallyAllocatedDayColor = 0x00FFFF;
    COLORREF allocatedByCurrentTaskColor = 0x0000FF;
    COLORREF resourceAllocationColor = 0xFFC080;

    COLORREF tabBackgroundColor = 0x4080FF;
    COLORREF tabActiveColor = 0xFFFFFF;
    COLORREF tabActiveTextColor = 0x000000;
    COLORREF tabInactiveColor = 0xAB886D;
    COLORREF tabInactiveTextColor = 0x000000;
    COLORREF tabHighlightColor = 0xE2D6CD;
    COLORREF tabHighlightTextColor = 0x000000;
    COLORREF tabShadowColor = 0x808080;

    std::span<const ConfigKey> getKeys() const override;
};
using CIAppearance = sptr<Appearance>;

/// Names one colour, for tables: `(*appearance).*color` reads and writes it, `Appearance::getDefault(color)` is its
/// default.
using AppearanceColor = COLORREF Appearance::*;
