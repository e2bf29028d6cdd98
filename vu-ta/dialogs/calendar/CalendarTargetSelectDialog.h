// The dialog that says by which calendar a resource works in which period.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/dialogs/calendar/CalendarPeriods.h"

#include <span>
#include <vector>

/// Writes the model only on a valid OK. The caller makes that one undo step with a `ModelChange` around `doModal`.
class CCalendarTargetSelectDialog final : public AppDialog {
public:
    enum Column { CalendarColumn, StartColumn, EndColumn };

    explicit CCalendarTargetSelectDialog(CIResource resource);

    CListImpl& list() { return m_list; }

private:
    void onInit() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;
    void onOk() override;
    void onCancel() override;

    void onNew();
    void onDelete();
    void onCellEdited(int row, int column);

    void addColumns();
    int addRow(const CalendarPeriod& period, const wchar_t* textWithoutCalendar);
    void showPeriod(int row, const CalendarPeriod& period);
    std::vector<CalendarPeriod> periods() const;
    void updateControls() const;
    /// Tells the user what is wrong, if anything.
    bool validate(std::span<const CalendarPeriod> periods) const;

    CIResource m_resource;
    ChildList<CIICalendar> m_calendars;
    CListCtrlData<CalendarPeriod> m_list;
    bool m_rowsAddedOrDeleted = false;
};
