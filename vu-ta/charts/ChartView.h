// The window behind the Gantt chart and the resource chart: the rows of one side of the view model as bars on a time
// axis that can be scrolled and zoomed.
#pragma once

#include "vu-ta/charts/BarDrag.h"
#include "vu-ta/charts/ChartBackdrop.h"
#include "vu-ta/charts/TimeAxis.h"
#include "vu-ta/document/bars/ChartBars.h"
#include "vu-ta/document/viewmodel/DayRange.h"
#include "vu-ta/lists/RowView.h"
#include "vu-ta/lists/drag/ListDragHandler.h"

#include <string>
#include <vector>

/// Content coordinates are client coordinates plus the scroll offset. The chart has no vertical scroll bar: that of
/// the list beside it serves both.
class ChartView : public RowView {
public:
    // The time axis

    const TimeScale& getTimeScale() const { return m_scale; }
    /// In sixteenths of a pixel, and at least a pixel. The day at the left edge stays there.
    void setDayWidth(int dayWidth);
    /// One step, within the limits of the settings. The time at `clientX` stays there.
    void zoom(Zoom direction, int clientX);
    unsigned dayAt(int clientX) const;
    /// Takes the days from the view model.
    void updateLayout() final;

    // Scrolling sideways

    /// In content coordinates.
    XRange getVisibleRange() const;
    /// Glides there, unless the range is in view.
    void showRange(XRange range);
    void showDayRange(DayRange days);
    bool isGliding() const { return !m_scrollSteps.empty(); }
    /// At once; this ends a glide.
    void scrollBy(int distance);

    // Bars

    /// In content coordinates; empty for a row that does not exist or shows nothing.
    win::Rect getBarRect(int row);
    /// NoRow for none.
    int hitTestBar(win::Point client);
    /// The milestone whose marker column lies at the point, in whatever row.
    CITask hitTestMilestone(win::Point client) const;

    /// For a chart that only makes a picture: the bars of read-only tasks look like any other.
    void prepareForExport() { m_scale.noReadOnlyLook = true; }

    void onListChanged(eViewUpdate changes, const IdSet& changedObjects) override;

protected:
    ChartView(const UiResources& ui, DatabaseManager& manager, DataModel& model, RowSide side);

    win::Result onMessage(const win::Message& message) override;

    /// Brings what belongs to the current object into view. Runs after every change.
    virtual void showCurrentObject() = 0;
    void showBar(int row);

private:
    void paint(HDC dc, const win::Rect& area) final;
    std::wstring getTooltipText(win::Point point) final;
    void invalidateChanges(win::InvalidArea& area) final;
    void invalidateRow(int row, bool wholeRow, win::InvalidArea& area) final;
    void onScrolled(win::Point previousOffset) final;

    void placeView(int left);
    void rescale(unsigned dayWidth, int anchorX);
    void redrawAll();
    void rebuildMilestoneDays();
    void endGlide();

    win::Result onGesture(const win::Message& message);
    void onGlideTimer();
    void showDateInStatusBar(int clientX) const;
    void onDoubleClick(win::Point point);
    win::Result onMouseWheel(const win::Message& message);
    void onKeyDown(const win::Message& message);

    TimeScale m_scale;
    ChartBackdrop m_backdrop;
    ChartBars m_bars;
    std::vector<int> m_scrollSteps; // the positions that a glide has yet to pass, the next one last
    BarDrag m_barDrag{*this};
    ListDragHandler m_gestures{*this};
};
