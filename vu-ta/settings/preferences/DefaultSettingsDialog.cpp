/*
 * Shows the defaults for new tasks in two combo boxes and a number field, and writes back only
 * what is usable. The combo boxes carry the enumeration values as item data, so settings are
 * matched by value and not by position. The work is written back only after an edit, which
 * onCommand records in m_workEdited.
 */
#include "vu-ta/settings/preferences/DefaultSettingsDialog.h"

#include "planstore/model/Enumerations.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/grid/FormatDecimal.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"
#include "vu-ta/win/Controls.h"

#include <cmath>
#include <cwchar>

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_NEW_TASK_GROUP, Widen}, {IDC_START_TYPE, Widen}, {IDC_ALLOCATION_TYPE, Widen}, {IDC_DEFAULT_WORK, Widen}};

/// A stored number that is no value of the enumeration selects nothing.
template <class Enum>
void offer(win::ComboBox box, int stored)
{
    for (const auto& [value, text] : enumTexts(Enum{}))
        box.add(text, static_cast<LPARAM>(value));
    box.selectData(stored);
}

void readChoice(win::ComboBox box, int& setting)
{
    // With nothing selected, as after a stored number that offer could not match, the setting is
    // assigned its own value and so survives.
    setting = static_cast<int>(box.selectedData().value_or(setting));
}

} // namespace

CDefaultSettingsDialog::CDefaultSettingsDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_DEFAULT_SETTINGS,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_Defaults_"),
                       .anchors = Anchors},
                      config)
{}

void CDefaultSettingsDialog::onInit()
{
    const DatabaseDefaults& defaults = *config().objectDefaults;
    offer<eScheduleType>(item<win::ComboBox>(IDC_START_TYPE), defaults.taskDefaultScheduleType);
    offer<eAllocationType>(item<win::ComboBox>(IDC_ALLOCATION_TYPE), defaults.taskDefaultAllocationType);
    item(IDC_DEFAULT_WORK).setText(formatDecimal(defaults.taskDefaultWork));
    // Has to follow setText, since filling an edit control can raise EN_CHANGE just as typing
    // does, and the page would take its own text for an edit.
    m_workEdited = false;
}

win::Result CDefaultSettingsDialog::onCommand(int id, int code)
{
    if (id != IDC_DEFAULT_WORK || code != EN_CHANGE) return win::Declined;
    m_workEdited = true;
    return win::Handled;
}

void CDefaultSettingsDialog::apply()
{
    DatabaseDefaults& defaults = *config().objectDefaults;
    readChoice(item<win::ComboBox>(IDC_START_TYPE), defaults.taskDefaultScheduleType);
    readChoice(item<win::ComboBox>(IDC_ALLOCATION_TYPE), defaults.taskDefaultAllocationType);

    // Not leadingDouble, which would turn an infinite number into a valid 0.
    const double work = std::wcstod(item(IDC_DEFAULT_WORK).text().c_str(), nullptr);
    // The sign bit also rules out -0, which a comparison with zero would let through. "-5" and
    // "inf" leave the setting alone, while "8 h" gives 8, because wcstod stops at the first
    // character that does not fit.
    if (m_workEdited && std::isfinite(work) && !std::signbit(work)) defaults.taskDefaultWork = work;
}
