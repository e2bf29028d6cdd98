#include "vu-ta/settings/DatabaseConfigDlg.h"

#include "basekit/Calendar.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/settings/DatabaseConfigIds.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Controls.h"

#include <commctrl.h>

#include <tuple>

namespace {

constexpr unsigned LastStartYear = 2100;
constexpr unsigned DefaultViewDays = 365;
/// The view has to span more than this.
constexpr unsigned DaysPerMonth = 30;

} // namespace

CDatabaseConfigDlg::CDatabaseConfigDlg()
    : AppDialog({.templateId = IDD_DATABASE_CONFIG}),
      m_project(getDatabaseManager()->getRoot()->getProjectRoot()),
      m_setting(getDatabaseManager()->getProjectSetting())
{}

void CDatabaseConfigDlg::onInit()
{
    // In the program's own date format, as the lists and the calendar dialogs show dates.
    constexpr int Pickers[] = {IDC_PROJECT_START, IDC_STATUS_DATE, IDC_VIEW_START, IDC_VIEW_END};
    for (std::size_t i = 0; i < m_pickers.size(); ++i) {
        item<win::DatePicker>(Pickers[i]).setFormat(Calendar::getFullDateTimePickerFormatString());
        // A picker that is drawn as the platform does still works.
        std::ignore = m_pickers[i].subclass(item(Pickers[i]));
    }
    setDay(IDC_PROJECT_START, m_project->getStartDay());
    item(IDC_PROJECT_START).send(DTM_SETRANGE, GDTR_MIN, win::toLParam(Calendar::m_minMaxTime));
    item(IDC_PROJECT_START).setEnabled(m_project->isWritable());

    const unsigned today = Calendar::today();
    const bool hasViewDates = Calendar::getYear(m_setting->viewStartDay) != Calendar::FirstYear;
    setDay(IDC_VIEW_START, hasViewDates ? m_setting->viewStartDay : today);
    setDay(IDC_VIEW_END, hasViewDates ? m_setting->viewEndDay : today + DefaultViewDays);
    setDay(IDC_STATUS_DATE, m_setting->statusDate != 0 ? m_setting->statusDate : today);
    item<win::Button>(IDC_ADAPT_TO_CONTENT).setChecked(m_setting->adaptViewToContent);
    item<win::Button>(IDC_TODAY_STATUS).setChecked(m_setting->todayStatus);
    enableViewDates();
}

win::Result CDatabaseConfigDlg::onCommand(int id, int)
{
    if (id != IDC_ADAPT_TO_CONTENT) return win::Declined;
    enableViewDates();
    return win::Handled;
}

win::Result CDatabaseConfigDlg::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_PROJECT_START || header.code != DTN_DATETIMECHANGE) return win::Declined;
    if (m_setting->viewStartDay == 0) setDay(IDC_VIEW_START, dayOf(IDC_PROJECT_START));
    return win::Handled;
}

void CDatabaseConfigDlg::onOk()
{
    if (!checkDates()) return;
    m_project->setStartDay(dayOf(IDC_PROJECT_START));
    m_setting->viewStartDay = dayOf(IDC_VIEW_START);
    m_setting->viewEndDay = dayOf(IDC_VIEW_END);
    m_setting->statusDate = dayOf(IDC_STATUS_DATE);
    m_setting->adaptViewToContent = isChecked(IDC_ADAPT_TO_CONTENT);
    m_setting->todayStatus = isChecked(IDC_TODAY_STATUS);
    endDialog(IDOK);
}

bool CDatabaseConfigDlg::checkDates() const
{
    const unsigned startYear = item<win::DatePicker>(IDC_PROJECT_START).date().value_or(SYSTEMTIME{}).wYear;
    if (startYear < Calendar::FirstYear || startYear > LastStartYear) {
        win::messageBox(hwnd(), L"Invalid project start date!\nPlease select a date between 1980 and 2100!",
                        L"Invalid state date.", MB_ICONWARNING);
        return false;
    }
    if (!isChecked(IDC_ADAPT_TO_CONTENT) && dayOf(IDC_VIEW_END) <= dayOf(IDC_VIEW_START) + DaysPerMonth) {
        win::messageBox(hwnd(),
                        L"Invalid view settings dates!Please correct dates to have at least a month visible in the view"
                        L"or check \"Adapt to content\"!",
                        L"Invalid view dates.", MB_OKCANCEL | MB_ICONWARNING);
        return false;
    }
    return true;
}

void CDatabaseConfigDlg::enableViewDates() const
{
    for (const int picker : {IDC_VIEW_START, IDC_VIEW_END})
        item(picker).setEnabled(!isChecked(IDC_ADAPT_TO_CONTENT));
}

unsigned CDatabaseConfigDlg::dayOf(int picker) const
{
    return Calendar::getDay(item<win::DatePicker>(picker).date().value_or(SYSTEMTIME{}));
}

void CDatabaseConfigDlg::setDay(int picker, unsigned day) const
{
    item<win::DatePicker>(picker).setDate(Calendar::getSystemTime(day));
}

bool CDatabaseConfigDlg::isChecked(int box) const
{
    return item<win::Button>(box).isChecked();
}
