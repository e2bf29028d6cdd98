/*
 * Builds grid cells that can be edited and turns a cell's value into display text. The named
 * constructors and InfoFieldRow all go through ofKind and then fill in the fields that their kind
 * needs. valueText and valueFormat choose by kind which field is shown and how it is aligned.
 */
#include "vu-ta/controls/grid/GridCell.h"

#include "basekit/Calendar.h"
#include "vu-ta/controls/grid/FormatDecimal.h"

#include <utility>

GridCell GridCell::ofKind(GridCellKind kind, std::wstring text, int id, int span, bool editOnClick)
{
    GridCell cell;
    cell.kind = kind;
    cell.text = std::move(text);
    cell.id = id;
    cell.span = span;
    cell.editOnClick = editOnClick;
    // Cells start out read-only, so without this line isEditable would refuse every cell made
    // here, whatever its id.
    cell.readOnly = false;
    return cell;
}

GridCell GridCell::ofText(std::wstring text, int id, int span, bool editOnClick)
{
    return ofKind(GridCellKind::Text, std::move(text), id, span, editOnClick);
}

GridCell GridCell::ofNumber(int value, int id, int span, bool editOnClick)
{
    GridCell cell = ofKind(GridCellKind::Integer, {}, id, span, editOnClick);
    cell.intValue = value;
    return cell;
}

GridCell GridCell::ofCheckBox(bool checked, std::wstring label, int id, int span, bool editOnClick)
{
    // The text stays empty, because the caption goes into the label, which is drawn in front of
    // the value.
    GridCell cell = ofKind(GridCellKind::CheckBox, {}, id, span, editOnClick);
    cell.label = std::move(label);
    cell.checked = checked;
    return cell;
}

std::wstring GridCell::valueText() const
{
    switch (kind) {
    case GridCellKind::Date:
    case GridCellKind::SecondaryDate: {
        const auto day = Calendar::getDay(date);
        // Day 0 counts as no date and shows as dashes.
        return day == 0 ? L" --- " : Calendar::getString(day, true);
    }
    case GridCellKind::Integer: return std::to_wstring(intValue);
    case GridCellKind::Decimal: return formatDecimal(doubleValue);
    case GridCellKind::TwoDecimals: return formatDecimal(doubleValue, L"%.2f");
    case GridCellKind::Colour: return {};
    default: return text;
    }
}

UINT GridCell::valueFormat() const
{
    // The cell's own alignment counts only for kinds that reach the default branch; on a number, a
    // date or a choice it has no effect.
    switch (kind) {
    case GridCellKind::Choice: return DT_CENTER;
    case GridCellKind::Date:
    case GridCellKind::SecondaryDate:
    case GridCellKind::Integer:
    case GridCellKind::Decimal:
    case GridCellKind::TwoDecimals: return DT_RIGHT;
    default: return alignment;
    }
}

InfoFieldRow::InfoFieldRow(std::wstring label, std::wstring text, std::vector<std::wstring> choices, int id, int span,
                           bool editOnClick)
    : GridCell(ofKind(GridCellKind::Choice, std::move(text), id, span, editOnClick))
{
    this->label = std::move(label);
    this->choices = std::move(choices);
}
