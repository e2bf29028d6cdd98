/*
 * Edits the font and the colours of an Appearance without touching it until apply. The pending
 * colours live in the value cells of the list, the pending font in m_font, because its control
 * only shows a description. Each row carries its ColorEntry, whose member pointer leads to the
 * field it was read from, to its default and to the field it is written to. Whatever changes a
 * colour must be followed by markChangedColors, which brings the stars and the reset buttons up to
 * date.
 */
#include "vu-ta/settings/preferences/AppearanceDialog.h"

#include "basekit/Text.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Dpi.h"

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_FONT_DESCRIPTION, Widen},     {IDC_CHOOSE_FONT, MoveRight},          {IDC_COLOR_LIST, Grow},
    {IDC_SET_DEFAULT, MoveWithCorner}, {IDC_SET_DEFAULT_ALL, MoveWithCorner},
};

constexpr std::wstring_view ListKey = L"Appearance.ColorList";
constexpr int LabelColumn = 0;
constexpr int ValueColumn = 1;
constexpr int PointsPerInch = 72;

// A new colour needs only a line here: the row, its default, the reset and the saving all work
// through the member pointer. The order does not matter to the user, since the list is sorted by
// label.
constexpr ColorEntry ColorEntries[] = {
    {L"Calendar: grid color", &Appearance::calendarGridColor},
    {L"Dependencies: Weak dependency color", &Appearance::weakDependencyColor},
    {L"Dependencies: Strong dependency color", &Appearance::strongDependencyColor},
    {L"Calendar: Month highlight background", &Appearance::monthHighlightColor},
    {L"Task bar: Group task color", &Appearance::groupTaskColor},
    {L"Task bar: Unassigned task color", &Appearance::unassignedTaskColor},
    {L"Task bar: Milestone task color", &Appearance::milestoneColor},
    {L"Calendar: Milestone marker color", &Appearance::milestoneMarkerColor},
    {L"Calendar: Today marker color", &Appearance::todayMarkerColor},
    {L"Task bar: Text color", &Appearance::taskTextColor},
    {L"Task bar: Finished top color", &Appearance::finishedTaskTopColor},
    {L"Task bar: Finished bottom color", &Appearance::finishedTaskBottomColor},
    {L"List: Selected line", &Appearance::selectedLineColor},
    {L"List: Readonly entry background", &Appearance::readOnlyListColor},
    {L"List: Grid color", &Appearance::listGridColor},
    {L"List: Text color", &Appearance::listTextColor},
    {L"List: Read only text color", &Appearance::listTextReadOnlyColor},
    {L"Resource bar: Non working day", &Appearance::nonWorkingDayColor},
    {L"Resource bar: Full allocated day", &Appearance::allocatedDayColor},
    {L"Resource bar: partially allocated day", &Appearance::partiallyAllocatedDayColor},
    {L"Task bar: Task frame color", &Appearance::taskFrameColor},
    {L"List: header top color", &Appearance::listHeaderTopColor},
    {L"List: header bottom color", &Appearance::listHeaderBottomColor},
    {L"Resource bar: Allocated by current task", &Appearance::allocatedByCurrentTaskColor},
    {L"Resource bar: Allocated by resource task", &Appearance::resourceAllocationColor},
    {L"List: Critical path background color", &Appearance::criticalPathColor},
    {L"List: Tasks violating target date", &Appearance::targetDateViolationColor},
};

} // namespace

CAppearanceDialog::CAppearanceDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_APPEARANCE,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_Appearance_"),
                       .anchors = Anchors},
                      config)
{}

void CAppearanceDialog::onInit()
{
    const Appearance& stored = *config().appearance;
    m_font = {stored.font, stored.fontSize, stored.fontWeight, stored.fontItalic};
    item(IDC_FONT_DESCRIPTION).setText(fontDescription());

    // Without its list the page destroys itself. The dialog then skips it on Apply, so the stored
    // colours stay as they are.
    if (!setUpList(m_list, IDC_COLOR_LIST, ListKey, {{L"Color setting", 300}, {L"Value", 150}})) return destroy();
    m_list.setSingleSelection(true);
    for (const ColorEntry& entry : ColorEntries)
        addColorRow(entry);
    // Must come before the sorting, because it is what writes the labels; addColorRow leaves them
    // empty.
    markChangedColors();
    m_list.sortColumn(LabelColumn);
}

void CAppearanceDialog::onDestroy()
{
    // Under the same key from which setUpList restores them when the page is next opened.
    m_list.storeColumns(ListKey);
}

void CAppearanceDialog::apply()
{
    Appearance& appearance = *config().appearance;
    // The rows are in the order of the sorting, not of ColorEntries, so the target comes from the
    // value of the row and never from its index.
    for (int row = 0; row < m_list.getItemCount(); ++row)
        appearance.*m_list.getRowValue(row).color = colorOf(row);
    appearance.font = m_font.name;
    appearance.fontSize = m_font.points;
    appearance.fontWeight = m_font.weight;
    appearance.fontItalic = m_font.italic;
}

win::Result CAppearanceDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_CHOOSE_FONT: chooseFont(); break;
    case IDC_SET_DEFAULT: onSetDefault(); break;
    case IDC_SET_DEFAULT_ALL: onSetDefaultAll(); break;
    default: return win::Declined;
    }
    return win::Handled;
}

win::Result CAppearanceDialog::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_COLOR_LIST) return win::Declined;
    ListNotify& notify = ListNotify::of(header);
    // A double click anywhere in a selected row opens the editor of its value cell, so that the
    // label serves as well as the colour itself.
    if (header.code == NotifyDoubleClick && m_list.isSelected(notify.row)) {
        notify.veto = true;
        m_list.editItem(notify.row, m_list.findColumn(ValueColumn));
    }
    // The list does not report a chosen colour as such, but it does report the click that led to it.
    markChangedColors();
    return win::Handled;
}

std::wstring CAppearanceDialog::fontDescription() const
{
    return formatText(L"%s, %d pt (%d%s)", m_font.name, m_font.points, m_font.weight,
                      m_font.italic ? L" / italic " : L"");
}

void CAppearanceDialog::chooseFont()
{
    // A negative height asks Windows for the character height without internal leading, which is
    // what a point size means. 10 points at 96 DPI give 10 * 96 / 72 = 13.3, rounded to -13.
    LOGFONTW shown{.lfHeight = -MulDiv(m_font.points, win::screenDpi().cy, PointsPerInch),
                   .lfWeight = m_font.weight,
                   .lfItalic = m_font.italic,
                   .lfCharSet = DEFAULT_CHARSET};
    // Copies at most 31 characters. The initializer has zeroed the rest of the array, so the name
    // stays terminated even when it is cut off.
    m_font.name.copy(shown.lfFaceName, LF_FACESIZE - 1);

    const std::optional<win::FontChoice> choice = win::chooseFont(getModalOwner(), shown);
    // Cancelled: the pending font and its description stay as they were.
    if (!choice) return;
    // The size comes back in tenths of a point and loses its fraction here: 105 becomes 10 points.
    m_font = {choice->font.lfFaceName, choice->tenthsOfPoint / 10, choice->font.lfWeight, choice->font.lfItalic != 0};
    item(IDC_FONT_DESCRIPTION).setText(fontDescription());
}

void CAppearanceDialog::addColorRow(const ColorEntry& entry)
{
    const auto color = static_cast<int>((*config().appearance).*entry.color);
    // The label cell stays empty until markChangedColors fills it in. The colour travels as an
    // int, the type of a cell value, and colorOf casts it back.
    m_list.addItem({.cells = {{}, {.type = ListCellType::CellColor, .value = color}}, .value = entry});
}

COLORREF CAppearanceDialog::colorOf(int row) const
{
    return static_cast<COLORREF>(m_list.getCell(row, ValueColumn)->value);
}

COLORREF CAppearanceDialog::defaultOf(int row) const
{
    return Appearance::getDefault(m_list.getRowValue(row).color);
}

// Changes the cell alone. The caller has to run markChangedColors once all its rows are done, and
// the configuration learns of it only in apply.
void CAppearanceDialog::resetRow(int row)
{
    m_list.setItemValue(row, ValueColumn, static_cast<int>(defaultOf(row)));
}

void CAppearanceDialog::onSetDefault()
{
    for (const int row : m_list.getSelectedItems())
        resetRow(row);
    markChangedColors();
}

void CAppearanceDialog::onSetDefaultAll()
{
    // Rows that already have their default are simply written again with the same value.
    for (int row = 0; row < m_list.getItemCount(); ++row)
        resetRow(row);
    markChangedColors();
}

void CAppearanceDialog::markChangedColors()
{
    bool anyChanged = false;
    bool selectedChanged = false;
    for (int row = 0; row < m_list.getItemCount(); ++row) {
        const bool changed = !isRowDefault(row);
        // The text is built from the label in the entry, not from what the cell shows, so repeated
        // calls do not pile up stars.
        m_list.setItemText(row, LabelColumn, std::wstring(m_list.getRowValue(row).label) + (changed ? L" *" : L""));
        anyChanged |= changed;
        // Depends on the selection as well as the colours, so a mere change of selection calls for
        // another run too; onNotify sees to that.
        selectedChanged |= changed && m_list.isSelected(row);
    }
    m_list.invalidate();
    enableButton(IDC_SET_DEFAULT, selectedChanged);
    enableButton(IDC_SET_DEFAULT_ALL, anyChanged);
}
