// The chart of the project view: a bar for each task, the arrows between them and a column for each milestone.
#pragma once

#include "vu-ta/charts/ChartView.h"

class CGantChartView final : public ChartView {
public:
    CGantChartView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
        : ChartView(ui, manager, model, RowSide::Tasks)
    {}

    void onContextClick(win::Point point) override;

private:
    void showCurrentObject() override { showBar(getCurrentRow()); }
};
