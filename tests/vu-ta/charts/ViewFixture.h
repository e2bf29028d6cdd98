// An open project with its project view and its resource view, one of which is in front.
#pragma once

#include "basekit/Calendar.h"
#include "tests/support/OpenProject.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Puts a project view and a resource view on one manager and model, and turns plan objects and
// days into points a test can click. A test calls show first: it sets front, which chart, list and
// the coordinate helpers dereference. Positions come from the current rows, time scale and scroll
// offset, so they go stale after a scroll or a change of the model. The views are built after the
// OpenProject base and destroyed before it.
class ViewFixture : public testing::Test, public test::OpenProject {
protected:
    static constexpr unsigned Monday = test::PlanStartDay;
    static constexpr int DayWidth = 20;

    ViewFixture() : OpenProject({1000, 400}) {}

    /// Opens the plan, with all rows expanded.
    void show(PlanView& view)
    {
        // Set first, because chart and settle below go through front.
        front = &view;
        ASSERT_TRUE(view.createPane(frame.window));
        view.setSplitterRatio(0.3);
        view.setBounds(frame.window.clientRect());
        // The chart takes the width in fractions of a pixel; with the factor a day is 20 pixels
        // wide.
        chart().setDayWidth(DayWidth * TimeScale::UnitsPerPixel);
        open();
        model.expandAll();
        model.smartUpdate();
        view.setFocus();
        settle();
    }

    void settle()
    {
        // A point computed during a glide would miss its target. On a timeout the assertion leaves
        // only settle, and the caller goes on.
        ASSERT_TRUE(test::pumpUntil([&] { return !chart().isGliding(); }));
    }

    ChartView& chart() const { return front->chart(); }
    CDataList& list() const { return front->list(); }
    int rowOf(const CIObject& object) const { return chart().getRows().indexOfObject(object); }
    int yOf(const CIObject& object) const { return chart().getRowRect(rowOf(object)).center().y; }
    win::Rect barOf(const CIObject& object) const
    {
        // The bar rectangle ignores scrolling: a bar at 500 with an offset of 300 is seen at 200.
        return chart().getBarRect(rowOf(object)).moved(-chart().scrollOffset());
    }
    win::Point onBar(const CIObject& object) const { return {barOf(object).left + 5, yOf(object)}; }
    win::Point onName(const CIObject& object) const { return {120, yOf(object)}; }
    /// The middle of a day, in the client area of the chart.
    int xOf(unsigned day) const
    {
        const TimeScale& scale = chart().getTimeScale();
        // With days of 20 pixels, a day that starts at 100 and an offset of 30 give 100 + 10 - 30
        // = 80.
        return scale.dayToX(day) + scale.pixelsPerDay() / 2 - chart().scrollOffset().x;
    }

    CITask fixedTask(std::wstring_view name, double work, unsigned day, const CIResource& resource = {}) const
    {
        const CITask made = task(name, work, resource);
        made->setScheduleType(eScheduleType::FixedStart);
        // Start times count in minutes; startDayOf divides them back and drops the time of day.
        made->setStartTime(day * MinutesPerDay);
        return made;
    }

    CITask milestone(std::wstring_view name, unsigned day) const
    {
        const CITask made = fixedTask(name, 0, day);
        made->setIsMileStone(true);
        return made;
    }

    static unsigned startDayOf(const CITask& task) { return task->getCalculatedStartTime() / MinutesPerDay; }

    /// What is on the screen, after painting only what the chart thought had changed.
    test::Picture shown() const
    {
        test::pump();
        return {win::ClientDc(chart()), chart().clientRect()};
    }

    // Compares the picture left by partial painting with one taken after a theme change has made
    // the chart repaint. A difference means that some change did not invalidate its area.
    bool isPictureUpToDate()
    {
        settle();
        const test::Picture before = shown();
        chart().send(WM_THEMECHANGED);
        const test::Picture after = shown();
        for (int y = 0; y < after.size().cy; ++y)
            for (int x = 0; x < after.size().cx; ++x)
                if (!lookAlike(before.at({x, y}), after.at({x, y}))) return false;
        return true;
    }

    /// The gradient of an arrow is rounded differently when only a part of it is painted.
    static bool lookAlike(COLORREF a, COLORREF b)
    {
        // The shifts pick red, green and blue. The bytes are subtracted as int, so 3 - 250 does
        // not wrap; a difference of 8 still passes, 9 does not.
        const auto differs = [&](int shift) { return std::abs(BYTE(a >> shift) - BYTE(b >> shift)) > 8; };
        return !differs(0) && !differs(8) && !differs(16);
    }

    const CIResource ann = resource(L"Ann", calendar());
    const CIResource bob = resource(L"Bob", calendar(L"Other"));
    CTaskView projectView{getUiResources(), manager, model};
    CResourceView resourceView{getUiResources(), manager, model};
    PlanView* front = nullptr;
};
