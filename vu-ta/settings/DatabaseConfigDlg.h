// The "Project configuration" dialog: the open project's start date, its status date and the days that the charts span.
#pragma once

#include "config/ProjectSetting.h"
#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/win/ScaledDatePicker.h"

#include <array>

/// Needs an open project. It stores nothing unless it ends with IDOK.
class CDatabaseConfigDlg final : public AppDialog {
public:
    CDatabaseConfigDlg();

    /// There is no page on this dialog, and F1 is not passed on either.
    bool showHelp() override { return true; }

private:
    void onInit() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;
    void onOk() override;

    void enableViewDates() const;
    bool checkDates() const;
    unsigned dayOf(int picker) const;
    void setDay(int picker, unsigned day) const;
    bool isChecked(int box) const;

    CIProjectRoot m_project;
    CIProjectSetting m_setting;
    std::array<win::ScaledDatePicker, 4> m_pickers;
};
