// The "Add entry" dialog, which turns a name and two dates into free days. It does not touch the model.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/dialogs/calendar/RepeatingDays.h"
#include "vu-ta/win/ScaledDatePicker.h"

#include <vector>

/// Opens with what was last confirmed since the program started.
class RepeatingCalendarEntryDlg final : public AppDialog {
public:
    RepeatingCalendarEntryDlg();

    /// After IDOK.
    const std::vector<FreeDay>& result() const { return m_result; }

private:
    void onInit() override;
    win::Result onNotify(NMHDR& header) override;
    void onOk() override;

    RepeatingDays readControls() const;
    unsigned dayIn(int picker) const;
    void showDay(int picker, unsigned day) const;

    win::ScaledDatePicker m_firstPicker;
    win::ScaledDatePicker m_lastPicker;
    bool m_lastDateTouched = false;
    std::vector<FreeDay> m_result;
};
