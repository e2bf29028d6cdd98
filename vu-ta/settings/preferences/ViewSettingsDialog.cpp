#include "vu-ta/settings/preferences/ViewSettingsDialog.h"

#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/document/viewmodel/CellGrid.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Dpi.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int LeftColumnPerMille = 480;
constexpr int Gap = 8;

using enum win::AnchorKind;
// The right-hand groups end just inside the page. Left to the template's dialog units, which round differently at
// each resolution, they would end beyond it, with their frames cut off.
constexpr win::Anchor Anchors[] = {
    {IDC_WORK_TIME_GROUP, RightAtPerMille, win::DialogArea, LeftColumnPerMille},
    {IDC_ZOOM_GROUP, RightToRight, IDC_WORK_TIME_GROUP},
    {IDC_MIN_PIXELS_SPIN, MoveRightToRight, IDC_ZOOM_GROUP, -Gap},
    {IDC_MIN_PIXELS, RightToLeft, IDC_MIN_PIXELS_SPIN},
    {IDC_MAX_PIXELS_SPIN, MoveRightToRight, IDC_ZOOM_GROUP, -Gap},
    {IDC_MAX_PIXELS, RightToLeft, IDC_MAX_PIXELS_SPIN},
    {IDC_CRITICAL_PATH_GROUP, RightToRight, IDC_WORK_TIME_GROUP},

    {IDC_DATE_GROUP, RightToRight, win::DialogArea, -1},
    {IDC_DATE_GROUP, LeftToRight, IDC_WORK_TIME_GROUP, Gap},
    {IDC_SHORT_DATES_LABEL, MoveLeftToLeft, IDC_DATE_GROUP, Gap},
    {IDC_SHORT_DATES, LeftToRight, IDC_SHORT_DATES_LABEL, Gap},
    {IDC_SHORT_DATES, RightToRight, IDC_DATE_GROUP, -Gap},
    {IDC_FULL_DATES_LABEL, MoveLeftToLeft, IDC_DATE_GROUP, Gap},
    {IDC_FULL_DATES, LeftToRight, IDC_FULL_DATES_LABEL, Gap},
    {IDC_FULL_DATES, RightToRight, IDC_DATE_GROUP, -Gap},

    {IDC_GRID_GROUP, RightToRight, win::DialogArea, -1},
    {IDC_GRID_GROUP, LeftToLeft, IDC_DATE_GROUP},
    {IDC_HORIZONTAL_GRID, MoveLeftToLeft, IDC_GRID_GROUP, Gap},
    {IDC_VERTICAL_GRID, MoveLeftToLeft, IDC_GRID_GROUP, Gap},
    {IDC_HIGHLIGHT_MONTHS, MoveLeftToLeft, IDC_GRID_GROUP, Gap},

    {IDC_SPRINT_GROUP, RightToRight, win::DialogArea, -1},
    {IDC_SPRINT_GROUP, LeftToLeft, IDC_DATE_GROUP},
    {IDC_TASK_COLUMNS_LABEL, MoveLeftToLeft, IDC_SPRINT_GROUP, Gap},
    {IDC_TASK_COLUMNS, MoveLeftToRight, IDC_TASK_COLUMNS_LABEL, Gap},
    {IDC_TASK_COLUMNS_SPIN, MoveLeftToRight, IDC_TASK_COLUMNS},

    {IDC_TASK_BAR_GROUP, Widen},
    {IDC_TASK_FORMAT, RightToRight, IDC_TASK_BAR_GROUP, -Gap},
};

constexpr int MostPixelsPerDay = 100;

constexpr std::wstring_view FullDateFormats[] = {L"DD.MM.YYYY", L"D.M.YYYY",   L"DD/MM/YYYY",
                                                 L"D/M/YYYY",   L"DD-MM-YYYY", L"D-M-YYYY"};
constexpr std::wstring_view ShortDateFormats[] = {L"DD.MM.YYYY", L"D.M.YYYY",   L"DD.MM.YY", L"D.M.YY", L"DD.MM",
                                                  L"D.M",        L"DD/MM/YYYY", L"DD/MM/YY", L"DD/MM",  L"D/M",
                                                  L"DD-MM-YYYY", L"D-M-YYYY",   L"D-M"};

/// A control and the setting that it shows.
template <class Value>
struct Binding {
    int control;
    Value& setting;
};

auto switchesOf(AppConfig& config)
{
    Appearance& appearance = *config.appearance;
    return std::to_array<Binding<bool>>({
        {IDC_SHOW_HOURS, config.showHoursAsWorkTime},
        {IDC_DEBUG_MESSAGES, config.showDebugMessages},
        {IDC_HORIZONTAL_GRID, appearance.showCalendarHorizontalGrid},
        {IDC_VERTICAL_GRID, appearance.showCalendarVerticalGrid},
        {IDC_HIGHLIGHT_MONTHS, appearance.showCalendarMonths},
        {IDC_CRITICAL_PATH_MARKER, appearance.criticalPathMarker},
        {IDC_CRITICAL_PATH_COLORING, appearance.criticalPathColoring},
        {IDC_FIXED_START_LIST_MARKER, appearance.fixedStartListMarker},
        {IDC_FIXED_START_CHART_MARKER, appearance.fixedStartChartMarker},
    });
}

auto textsOf(AppConfig& config)
{
    return std::to_array<Binding<std::wstring>>({
        {IDC_SHORT_DATES, config.dateDisplayString},
        {IDC_FULL_DATES, config.fullDateDisplayString},
        {IDC_TASK_FORMAT, config.taskDisplayString},
    });
}

void offer(win::ComboBox box, std::span<const std::wstring_view> formats)
{
    for (const std::wstring_view format : formats)
        box.add(format);
}

/// Wine gives a spin button the width that it has at 96 DPI on every screen, a sliver beside its edit at 192 DPI.
void widenForScreen(win::WindowRef spin)
{
    constexpr int WidthAt96 = 16;
    win::Rect bounds = spin.bounds();
    if (bounds.width() >= win::scaleX(WidthAt96)) return;
    bounds.right = bounds.left + win::scaleX(WidthAt96);
    spin.setBounds(bounds);
}

void showNumber(win::WindowRef edit, win::WindowRef spin, int value, int most)
{
    if (const std::wstring text = std::to_wstring(value); edit.text() != text) edit.setText(text);
    spin.send(UDM_SETRANGE32, 1, most);
    spin.send(UDM_SETPOS32, 0, value);
}

} // namespace

CViewSettingsDialog::Numbers CViewSettingsDialog::Numbers::limited() const
{
    const int minimum = std::clamp(minPixels, 1, MostPixelsPerDay);
    return {minimum, std::clamp(maxPixels, minimum, MostPixelsPerDay),
            std::clamp(taskColumns, 1, CellGrid::MaxColumnsPerGroup)};
}

CViewSettingsDialog::CViewSettingsDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_VIEW_SETTINGS,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_ViewSettings_"),
                       .anchors = Anchors},
                      config)
{}

void CViewSettingsDialog::onInit()
{
    offer(item<win::ComboBox>(IDC_SHORT_DATES), ShortDateFormats);
    offer(item<win::ComboBox>(IDC_FULL_DATES), FullDateFormats);
    for (const auto& [control, setting] : textsOf(config()))
        item(control).setText(setting);
    for (const auto& [control, setting] : switchesOf(config()))
        item<win::Button>(control).setChecked(setting);
    item<win::Button>(IDC_SHOW_DAYS).setChecked(!config().showHoursAsWorkTime);
    for (const int spin : {IDC_MIN_PIXELS_SPIN, IDC_MAX_PIXELS_SPIN, IDC_TASK_COLUMNS_SPIN})
        widenForScreen(item(spin));

    const Appearance& stored = *config().appearance;
    showNumbers(Numbers{stored.minPixelsPerDay, stored.maxPixelsPerDay, stored.sprintTaskColumns}.limited());
}

void CViewSettingsDialog::apply()
{
    for (const auto& [control, setting] : textsOf(config()))
        setting = item(control).text();
    for (const auto& [control, setting] : switchesOf(config()))
        setting = item<win::Button>(control).isChecked();

    const Numbers numbers = readNumbers();
    showNumbers(numbers);
    Appearance& appearance = *config().appearance;
    appearance.minPixelsPerDay = numbers.minPixels;
    appearance.maxPixelsPerDay = numbers.maxPixels;
    appearance.sprintTaskColumns = numbers.taskColumns;
}

win::Result CViewSettingsDialog::onMessage(const win::Message& message)
{
    return message.id == WM_SIZE ? onSize(message) : PreferencesPage::onMessage(message);
}

// A combo box that is resized selects its text, or even completes it to an entry of its list.
win::Result CViewSettingsDialog::onSize(const win::Message& message)
{
    const std::wstring shortFormat = item(IDC_SHORT_DATES).text();
    const std::wstring fullFormat = item(IDC_FULL_DATES).text();
    const win::Result result = PreferencesPage::onMessage(message);
    item(IDC_SHORT_DATES).setText(shortFormat);
    item(IDC_FULL_DATES).setText(fullFormat);
    return result;
}

win::Result CViewSettingsDialog::onCommand(int id, int code)
{
    const bool isNumber = id == IDC_MIN_PIXELS || id == IDC_MAX_PIXELS || id == IDC_TASK_COLUMNS;
    if (!isNumber || code != EN_KILLFOCUS) return win::Declined;
    showNumbers(readNumbers());
    return win::Handled;
}

win::Result CViewSettingsDialog::onNotify(NMHDR& header)
{
    if (header.code != static_cast<UINT>(UDN_DELTAPOS)) return win::Declined;
    onSpin(header.idFrom, reinterpret_cast<NMUPDOWN&>(header).iDelta);
    return TRUE; // the control has its new position already
}

CViewSettingsDialog::Numbers CViewSettingsDialog::readNumbers() const
{
    const auto numberIn = [this](int edit) { return getWindowTextInt(item(edit)); };
    return Numbers{numberIn(IDC_MIN_PIXELS), numberIn(IDC_MAX_PIXELS), numberIn(IDC_TASK_COLUMNS)}.limited();
}

void CViewSettingsDialog::showNumbers(const Numbers& numbers) const
{
    showNumber(item(IDC_MIN_PIXELS), item(IDC_MIN_PIXELS_SPIN), numbers.minPixels, MostPixelsPerDay);
    showNumber(item(IDC_MAX_PIXELS), item(IDC_MAX_PIXELS_SPIN), numbers.maxPixels, MostPixelsPerDay);
    showNumber(item(IDC_TASK_COLUMNS), item(IDC_TASK_COLUMNS_SPIN), numbers.taskColumns, CellGrid::MaxColumnsPerGroup);
}

void CViewSettingsDialog::onSpin(UINT_PTR spin, int step) const
{
    Numbers numbers = readNumbers();
    switch (spin) {
    case IDC_MIN_PIXELS_SPIN: numbers.minPixels = std::min(numbers.minPixels + step, numbers.maxPixels); break;
    case IDC_MAX_PIXELS_SPIN: numbers.maxPixels += step; break;
    case IDC_TASK_COLUMNS_SPIN: numbers.taskColumns += step; break;
    }
    showNumbers(numbers.limited());
}
