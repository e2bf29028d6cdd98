// The fonts, metrics, appearance colours and icon lists that every window of the program paints with.
#pragma once

#include "config/Appearance.h"
#include "vu-ta/controls/drawing/CommandIcons.h"
#include "vu-ta/controls/drawing/UiColor.h"
#include "vu-ta/controls/drawing/UiMetrics.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/Handles.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The forms of a week label, shortest first: "07", "07/25", "W 07/25", "Week 07/25".
enum class WeekLabelFormat { Number, NumberAndYear, Abbreviated, Full };

/// Call initForDevice once and updateFromAppearance after it and after every change of the appearance. The handles
/// that the getters return stay owned here; fonts, brushes and pens are valid until the next update.
/// For the UI thread only.
class UiResources {
public:
    static constexpr int DeviceDpi = -1;

    /// Fixes the DPI unless it is known already, and creates the start-up fonts.
    void initForDevice(HDC dc, int dpi = DeviceDpi);
    void updateFromAppearance(const CIAppearance& appearance, HDC dc);

    /// Scales a distance given at 96 DPI. Before initForDevice this fixes the DPI as the screen's.
    int scaleX(int pixels) const;
    int scaleY(int pixels) const;
    /// The other way, for a width that the settings store in 96-DPI units.
    int unscaleX(int pixels) const;

    const UiMetrics& getMetrics() const { return m_metrics; }
    int getLineHeight() const { return m_metrics.lineHeight; }
    int getDoubleLineHeight() const { return m_metrics.doubleLineHeight; }
    int getIconDrawSize() const { return m_metrics.iconDrawSize; }
    int getIconSize() const { return m_metrics.iconSize; }
    int getGap3() const { return m_metrics.gap3; }

    HFONT getFont() const { return m_font.get(); }
    /// The system's menu font.
    HFONT getSystemFont() const { return m_menuFont.get(); }

    COLORREF getColor(UiColor color) const { return slot(color).color; }
    HBRUSH getBrush(UiColor color) const { return slot(color).brush.get(); }
    HPEN getPen(UiColor color) const { return slot(color).pen.get(); }
    /// For outlines: as wide as a stroke at this resolution, and drawn inside the figure where that is wider than one
    /// pixel; otherwise the pen of the colour.
    HPEN getOutlinePen(UiColor color) const { return slot(color).outline ? slot(color).outline.get() : getPen(color); }
    /// The background of the text part of menu items.
    COLORREF getMenuTextAreaColor() const;

    // The command icons at the size that suits the appearance font or the menu font. The lists with a 2 in their name
    // hold the disabled look. A list lives as long as this object.
    HIMAGELIST getCommandImageList() const;
    HIMAGELIST getCommandImageList2() const;
    HIMAGELIST getCommandImageListForSystemFont() const;
    HIMAGELIST getCommandImageList2ForSystemFont() const;
    /// The command icons at the size of check boxes, which follows the DPI as well as the font.
    HIMAGELIST getCheckBoxImageList() const;

    // Indexes into the command icon lists, or -1.
    int getCommandImageIndex(unsigned commandId) const { return findCommandImage(commandId); }
    int getCommandImageIndex(Command command) const { return findCommandImage(idOf(command)); }
    int getCommandImageIndex2(Icon icon) const { return findIconImage(icon); }

    /// The images of ListImage at the icon size; null unless that is 16, 24 or 32.
    HIMAGELIST getBitmapImageList() const;
    /// The images of ListImage at 16 pixels.
    HIMAGELIST getToolbarImageList() const;

    /// The longest name of a weekday (0 is Monday) that fits the width; empty when not even its letter does.
    std::wstring getDayLabel(unsigned weekday, int width) const;
    /// The longest label of a day's week that fits the width; empty when none does.
    std::wstring formatWeekLabel(unsigned day, int width, WeekLabelFormat largest = WeekLabelFormat::Full) const;
    int getLabelWidth(WeekLabelFormat format) const { return m_weekLabelWidths[static_cast<std::size_t>(format)]; }

private:
    struct ColorSlot {
        win::UniqueBrush brush;
        win::UniquePen pen;
        win::UniquePen outline; ///< only where a stroke is wider than a pixel
        COLORREF color = 0;
    };

    const ColorSlot& slot(UiColor color) const { return m_colors[static_cast<std::size_t>(color)]; }
    SIZE dpi() const;
    HIMAGELIST commandImages(int size, IconLook look) const;
    LOGFONTW describeFont(int points, std::wstring_view face) const;
    void createFont(const Appearance& appearance, HDC dc);
    void createColors(const Appearance& appearance);
    void measure(HDC dc);
    void measureLabels(HDC dc);

    mutable std::optional<SIZE> m_dpi;
    UiMetrics m_metrics;
    win::UniqueFont m_font;
    win::UniqueFont m_menuFont;
    std::array<ColorSlot, UiColorCount> m_colors;
    std::array<int, 3> m_dayLabelWidths{};  // letter, three letters, full name
    std::array<int, 4> m_weekLabelWidths{}; // by WeekLabelFormat
    // A list is built when it is first asked for: of the five sizes a run needs one or two.
    mutable std::map<std::pair<int, IconLook>, win::UniqueImageList> m_commandImages;
};

/// The instance of the screen.
UiResources& getUiResources();
