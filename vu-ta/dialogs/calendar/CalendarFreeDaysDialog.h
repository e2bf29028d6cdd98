// The "Free days setup" page of the calendar settings: the free day sets, and the days of one of them.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/IconContextMenu.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/dialogs/calendar/NameGrid.h"

// The set on show is not a member of its own but the parent value of `m_days`, so a change of set
// goes through `onSetSelected`.
class CCalendarFreeDaysDialog final : public AppDialog {
public:
    // `onInit` adds the columns and `cellsOf` builds the cells in this order, so the three must
    // change together.
    enum Column { NameColumn, DateColumn, WeekdayColumn };

    explicit CCalendarFreeDaysDialog(const CIResourceRoot& resources);

    CGridControl& setList() { return m_sets; }
    CListImpl& dayList() { return m_days; }

private:
    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    void onDestroy() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;
    win::Result onDayListNotify(ListNotify& notify);

    void onSetSelected();
    void onNewSet();
    void onCopySet();
    void onDeleteSet();

    void onDayEdited(int row, int column);
    void onNewDays();
    void onDeleteDays();
    void onImport();

    /// Empty when there is none.
    const CIFreeDaySet& currentSet() const { return m_days.getParentValue(); }
    // Tested in the handlers as well as for the buttons, since the day list can ask for an
    // insertion or deletion without a button.
    bool canEditDays() const { return currentSet() && !m_readOnly; }
    void fillDays(SortOrder order);
    void sortDays(SortOrder order);
    void selectDay(int row);
    void updateButtons() const;

    const ChildList<CIIFreeDaySet> m_allSets;
    const bool m_readOnly;
    NameGrid<CIIFreeDaySet> m_sets;
    // A row's value is its entry, which still identifies the day after sorting has moved the row.
    CListCtrlData<CICalendarEntry, CIFreeDaySet> m_days;
    CIconContextMenu m_menuIcons;
};
