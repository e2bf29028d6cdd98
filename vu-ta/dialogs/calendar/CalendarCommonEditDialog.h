// The "Calendars" page of the calendar settings: the calendars, and the working times and free days of one of them.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/grid/GridControl.h"
#include "vu-ta/dialogs/calendar/NameGrid.h"
#include "vu-ta/document/edits/DocumentationEdit.h"

// Edits go into the model as they are made, so the page has nothing to save when it closes.
class CCalendarCommonEditDialog final : public AppDialog {
public:
    explicit CCalendarCommonEditDialog(CIResourceRoot resources);

    CGridControl& calendarList() { return m_calendars; }
    CGridControl& workingTimeGrid() { return m_workingTimes; }

private:
    void onInit() override;
    void onPageShown() override { showCalendar(); }
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;

    void onCalendarSelected();
    void onWorkingTimeEdited(GridCell& cell) const;
    void onFreeDaySetChosen() const;
    void onNewCalendar();
    void onDeleteCalendar();

    void showCalendar();
    void fillWorkingTimeGrid();
    void fillFreeDaySets() const;

    // Can be null, in which case the page is empty and read only.
    const CIResourceRoot m_resources;
    const bool m_readOnly;
    // The calendar on show, empty when none is selected. `onCalendarSelected` alone assigns it,
    // after closing the editors of the old one.
    CICalendar m_calendar;
    NameGrid<CIICalendar> m_calendars;
    CGridControl m_workingTimes;
    CStringEditImpl m_descriptionEdit;
};
