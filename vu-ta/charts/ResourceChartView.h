// The chart of the resource view: the load of each resource day by day, and below it the bars of its tasks.
#pragma once

#include "vu-ta/charts/ChartView.h"

class CResourceChartView final : public ChartView {
public:
    CResourceChartView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
        : ChartView(ui, manager, model, RowSide::Resources)
    {}

    void onContextClick(win::Point point) override;

private:
    void showCurrentObject() override;
    DayRange getDaysBookedByCurrentTask() const;
};
