/*
 * Holds the fonts, colours, metrics and icon lists for painting and derives them from the DPI and
 * the appearance. initForDevice settles the DPI and makes start-up fonts; updateFromAppearance
 * then replaces the appearance font and the colour slots and measures again, because the metrics
 * and the label widths depend on the font. The label functions compare a given width with those
 * stored widths and need no device context. Command icon lists are built on demand and cached by
 * size and look, so they outlast a change of appearance.
 */
#include "vu-ta/controls/drawing/UiResources.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <iterator>

namespace {

// Pairs each slot with the member of Appearance that sets it; createColors walks this table and
// then fills Black and ReadOnlyListTint itself.
constexpr std::pair<UiColor, AppearanceColor> ConfiguredColors[] = {
    {UiColor::ListHeaderTop, &Appearance::listHeaderTopColor},
    {UiColor::TargetDateViolation, &Appearance::targetDateViolationColor},
    {UiColor::ListHeaderBottom, &Appearance::listHeaderBottomColor},
    {UiColor::TaskFrame, &Appearance::taskFrameColor},
    {UiColor::CalendarGrid, &Appearance::calendarGridColor},
    {UiColor::ListGrid, &Appearance::listGridColor},
    {UiColor::MonthHighlight, &Appearance::monthHighlightColor},
    {UiColor::LineHighlight, &Appearance::lineHighlightColor},
    {UiColor::WeakDependency, &Appearance::weakDependencyColor},
    {UiColor::StrongDependency, &Appearance::strongDependencyColor},
    {UiColor::GroupTask, &Appearance::groupTaskColor},
    {UiColor::Milestone, &Appearance::milestoneColor},
    {UiColor::MilestoneMarker, &Appearance::milestoneMarkerColor},
    {UiColor::TodayMarker, &Appearance::todayMarkerColor},
    {UiColor::TaskText, &Appearance::taskTextColor},
    {UiColor::UnassignedTask, &Appearance::unassignedTaskColor},
    {UiColor::FinishedTaskBottom, &Appearance::finishedTaskBottomColor},
    {UiColor::FinishedTaskTop, &Appearance::finishedTaskTopColor},
    {UiColor::MenuBackground, &Appearance::menuBackgroundColor},
    {UiColor::CriticalPath, &Appearance::criticalPathColor},
    {UiColor::SplitterBar, &Appearance::splitterBarColor},
    {UiColor::TabBackground, &Appearance::tabBackgroundColor},
    {UiColor::TabInactive, &Appearance::tabInactiveColor},
    {UiColor::TabActive, &Appearance::tabActiveColor},
    {UiColor::TabInactiveText, &Appearance::tabInactiveTextColor},
    {UiColor::TabActiveText, &Appearance::tabActiveTextColor},
    {UiColor::ReadOnlyList, &Appearance::readOnlyListColor},
    {UiColor::SelectedLine, &Appearance::selectedLineColor},
    {UiColor::WindowBackground, &Appearance::windowBackgroundColor},
    {UiColor::ListText, &Appearance::listTextColor},
    {UiColor::ListTextReadOnly, &Appearance::listTextReadOnlyColor},
    {UiColor::NonWorkingDay, &Appearance::nonWorkingDayColor},
    {UiColor::AllocatedDay, &Appearance::allocatedDayColor},
    {UiColor::PartiallyAllocatedDay, &Appearance::partiallyAllocatedDayColor},
    {UiColor::AllocatedByCurrentTask, &Appearance::allocatedByCurrentTaskColor},
    {UiColor::AllocatedByResourceTask, &Appearance::resourceAllocationColor},
};
static_assert(std::size(ConfiguredColors) + 2 == UiColorCount, "all but black and the tint are configured");

constexpr int TintLuminance = 55;
constexpr int MenuTextAreaLuminance = 78;

// A face that scales. "MS Sans Serif" is drawn from bitmaps of a few sizes, so that beyond the largest of them its
// text would stay small at higher resolutions.
constexpr std::wstring_view FallbackFace = L"Microsoft Sans Serif";
constexpr int StartUpPoints = 12;
constexpr int FallbackPoints = 8;
constexpr int PointsPerInch = 72;

using DayName = const wchar_t* (*)(unsigned weekday);
// Shortest form first, an order that getDayLabel relies on when it stops at the first form that is
// too wide.
const DayName DayNames[] = {&Calendar::getDayLetter, &Calendar::getMidDayString, &Calendar::getLongDayString};
constexpr int DayLabelMargin = 2;

// By WeekLabelFormat.
constexpr std::wstring_view WeekLabelPatterns[] = {L"%02u", L"%02u/%02u", L"W %02u/%02u", L"Week %02u/%02u"};

std::wstring weekLabel(std::size_t format, unsigned week, unsigned year)
{
    // The first pattern uses the week alone. The year is cut to two digits, so 2025 gives 25.
    return formatText(WeekLabelPatterns[format], week, year % 100);
}

int CALLBACK continueUnlessFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM face)
{
    // Returning 0 ends the enumeration, so a match yields 0 and any other face lets it go on. The
    // comparison is case-sensitive.
    return *reinterpret_cast<const std::wstring_view*>(face) != font->lfFaceName;
}

bool hasFace(HDC dc, std::wstring_view face)
{
    LOGFONTW everyFamily{.lfCharSet = ANSI_CHARSET};
    // The function returns the last value of the callback, hence 0 means that the face was found.
    return ::EnumFontFamiliesExW(dc, &everyFamily, &continueUnlessFace, reinterpret_cast<LPARAM>(&face), 0) == 0;
}

TEXTMETRICW metricsOf(HDC dc, HFONT font)
{
    const win::Selection selected(dc, font);
    return win::textMetrics(dc);
}

} // namespace

UiResources& getUiResources()
{
    static UiResources resources;
    return resources;
}

void UiResources::initForDevice(HDC dc, int dpi)
{
    // A DPI that is already known wins, then the argument, then the device. This must come before
    // the fonts, because describeFont asks for dpi(), which would otherwise fix the screen's
    // value.
    if (!m_dpi && dpi > 0) m_dpi = SIZE{dpi, dpi};
    if (!m_dpi && dc) m_dpi = SIZE{::GetDeviceCaps(dc, LOGPIXELSX), ::GetDeviceCaps(dc, LOGPIXELSY)};
    m_font = win::makeFont(describeFont(StartUpPoints, FallbackFace));
    m_menuFont = win::makeFont(win::nonClientMetrics().lfMenuFont);
    measure(dc);
}

void UiResources::updateFromAppearance(const CIAppearance& appearance, HDC dc)
{
    // The font comes first: both measuring steps select it into the context.
    createFont(*appearance, dc);
    createColors(*appearance);
    measure(dc);
    measureLabels(dc);
}

SIZE UiResources::dpi() const
{
    if (!m_dpi) m_dpi = win::screenDpi();
    return *m_dpi;
}

int UiResources::scaleX(int pixels) const
{
    return ::MulDiv(pixels, dpi().cx, win::DesignDpi);
}

int UiResources::scaleY(int pixels) const
{
    return ::MulDiv(pixels, dpi().cy, win::DesignDpi);
}

int UiResources::unscaleX(int pixels) const
{
    return win::unscaleFromDpi(pixels, dpi().cx);
}

LOGFONTW UiResources::describeFont(int points, std::wstring_view face) const
{
    // A negative height asks for the size of the characters without internal leading. 12 points at
    // 96 DPI give 12 * 96 / 72 = 16, so -16.
    LOGFONTW font{
        .lfHeight = -::MulDiv(points, dpi().cy, PointsPerInch), .lfWeight = FW_NORMAL, .lfCharSet = DEFAULT_CHARSET};
    // Copies at most 31 characters; the rest of the structure is zero, so the name stays
    // terminated.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

void UiResources::createFont(const Appearance& appearance, HDC dc)
{
    const auto createWithFace = [&](std::wstring_view face) {
        LOGFONTW font = describeFont(appearance.fontSize != 0 ? appearance.fontSize : FallbackPoints, face);
        font.lfWeight = appearance.fontWeight;
        font.lfItalic = appearance.fontItalic;
        return win::makeFont(font);
    };
    // The face is looked up first because GDI silently substitutes another font for a missing one
    // and still returns a handle. The fallback face keeps the configured size, weight and slant.
    m_font = hasFace(dc, appearance.font) ? createWithFace(appearance.font) : win::UniqueFont();
    if (!m_font) m_font = createWithFace(FallbackFace);
}

void UiResources::createColors(const Appearance& appearance)
{
    // MulDiv rounds to the nearest pixel: 120 DPI still gives 1 and no outline pen, 144 DPI gives
    // 2. getOutlinePen then falls back to the plain pen where there is none.
    const int stroke = scaleX(1);
    const auto fill = [&](UiColor name, COLORREF color) {
        // Assigning the slot deletes its previous brush and pens, so handles fetched before an
        // update must not be used after it.
        m_colors[static_cast<std::size_t>(name)] = {
            win::makeBrush(color), win::makePen(color),
            stroke > 1 ? win::makePen(color, stroke, PS_INSIDEFRAME) : win::UniquePen(), color};
    };
    for (const auto& [name, setting] : ConfiguredColors)
        fill(name, appearance.*setting);
    fill(UiColor::Black, getFixedColor(FixedColor::Black));
    fill(UiColor::ReadOnlyListTint, adjustColor(appearance.readOnlyListColor, TintLuminance, 0));
}

void UiResources::measure(HDC dc)
{
    m_metrics = deriveMetrics(metricsOf(dc, getFont()), metricsOf(dc, getSystemFont()), dpi().cx);
}

void UiResources::measureLabels(HDC dc)
{
    const win::Selection font(dc, getFont());
    const auto widthOf = [dc](std::wstring_view text) -> int { return win::textExtent(dc, text).cx; };

    // Takes the widest of the seven names for each form, so that at a given column width every
    // weekday is shown in the same form.
    for (std::size_t form = 0; form < m_dayLabelWidths.size(); ++form) {
        int widest = 0;
        for (unsigned weekday = 0; weekday < DaysPerWeek; ++weekday)
            widest = std::max(widest, widthOf(DayNames[form](weekday)));
        m_dayLabelWidths[form] = widest + scaleX(DayLabelMargin);
    }
    for (std::size_t format = 0; format < m_weekLabelWidths.size(); ++format)
        m_weekLabelWidths[format] = widthOf(weekLabel(format, 0, 0)) + widthOf(L"  ");
}

COLORREF UiResources::getMenuTextAreaColor() const
{
    return adjustColor(getColor(UiColor::MenuBackground), MenuTextAreaLuminance, 0);
}

HIMAGELIST UiResources::commandImages(int size, IconLook look) const
{
    // Looking up a missing key inserts an empty entry, filled below. Callers that ask for the same
    // size and look share one list, for example check boxes and command icons when both are 16.
    win::UniqueImageList& images = m_commandImages[{size, look}];
    if (!images) images = createCommandImageList(size, look);
    return images.get();
}

HIMAGELIST UiResources::getCommandImageList() const
{
    return commandImages(m_metrics.iconSize, IconLook::Normal);
}

HIMAGELIST UiResources::getCommandImageList2() const
{
    return commandImages(m_metrics.iconSize, IconLook::Disabled);
}

HIMAGELIST UiResources::getCommandImageListForSystemFont() const
{
    return commandImages(m_metrics.menuIconSize, IconLook::Normal);
}

HIMAGELIST UiResources::getCommandImageList2ForSystemFont() const
{
    return commandImages(m_metrics.menuIconSize, IconLook::Disabled);
}

HIMAGELIST UiResources::getCheckBoxImageList() const
{
    return commandImages(m_metrics.checkBoxSize, IconLook::Normal);
}

HIMAGELIST UiResources::getBitmapImageList() const
{
    switch (m_metrics.iconSize) {
    case 16: return getImageStrip(ImageStrip::List16);
    case 24: return getImageStrip(ImageStrip::List24);
    case 32: return getImageStrip(ImageStrip::List32);
    default: return nullptr;
    }
}

HIMAGELIST UiResources::getToolbarImageList() const
{
    return getImageStrip(ImageStrip::List16);
}

std::wstring UiResources::getDayLabel(unsigned weekday, int width) const
{
    std::wstring label;
    // With stored widths of 10, 24 and 60, a width of 30 passes the first two tests and returns
    // the three-letter name.
    for (std::size_t form = 0; form < m_dayLabelWidths.size() && width >= m_dayLabelWidths[form]; ++form)
        label = DayNames[form](weekday);
    return label;
}

std::wstring UiResources::formatWeekLabel(unsigned day, int width, WeekLabelFormat largest) const
{
    // Also protects the loop below: the width now exceeds that of format 0, so the index can't run
    // below zero.
    if (width <= getLabelWidth(WeekLabelFormat::Number)) return {};
    auto format = static_cast<std::size_t>(largest);
    // Steps down from the largest allowed form. With widths of 20, 40, 50 and 75, a width of 45
    // rejects 75 and 50 and ends at NumberAndYear.
    while (width < m_weekLabelWidths[format])
        --format;
    unsigned year = 0;
    const unsigned week = Calendar::getWeekOfYear(day, &year);
    return weekLabel(format, week, year);
}
