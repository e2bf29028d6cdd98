// The bar of a resource: a cell for each day, filled in reading order as far as the day's working time is booked.
#pragma once

#include "planstore/model/CIIResource.h"
#include "vu-ta/document/bars/ChartBar.h"

/// It spans the resource's tasks, within the days of the scale. Only the days in the clip box are ever painted, so it
/// keeps no picture. Without a resource it shows nothing.
class ResourceBar final : public ChartBar<CIResource> {
public:
    using ChartBar::ChartBar;

    void draw(const BarContext& context, win::Point scroll) const override;

private:
    Shape measure(const BarContext& context, int row) override;
    void drawDays(const BarContext& context, const win::Rect& area, win::Point scroll) const;
};
