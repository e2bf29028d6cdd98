/*
 * Checks what the project and resource views paint, and how they scroll, zoom and store their
 * layout. Tests change the document or send input, then compare pixels, bar rectangles or the time
 * scale with expected values. Repainting is checked by running one list of changes, and then their
 * undo, through either view. Several tests add tasks far in the future so that the scroll range
 * doesn't end where the test needs to scroll.
 */
#include "tests/support/gui/HandleCount.h"
#include "tests/vu-ta/charts/ViewFixture.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/operations/Linking.h"

#include <functional>
#include <utility>

class ChartViewTest : public ViewFixture {
protected:
    // Runs the changes in order on one plan, so later ones meet the state left by earlier ones:
    // "unlink" passes the items of "link" in swapped order, and "delete" comes last because
    // earlier steps still need design. The task at day 90 leaves room for the scroll step.
    void expectEveryChangeIsRepainted(PlanView& view)
    {
        const CITask phase = task(L"Phase");
        const CITask design = subtask(phase, L"Design with a long name", 3, ann);
        const CITask build = subtask(phase, L"Build", 4, bob);
        const CITask review = task(L"Review", 2, ann);
        const CITask release = milestone(L"Release", Monday + 14);
        fixedTask(L"Later", 2, Monday + 90);
        test::link(design, build);
        show(view);

        const std::pair<const char*, std::function<void()>> changes[] = {
            {"select", [&] { select(design); }},
            {"select a summary", [&] { select(phase); }},
            {"work", [&] { design->setWork(6); }},
            {"select another", [&] { select(review); }},
            {"edit and select",
             [&] {
                 // Groups the rename and the selection, so that the view has to repaint for both
                 // at once.
                 const ModelChange change;
                 build->setName(L"Make");
                 model.setPendingSelection(build);
             }},
            {"name", [&] { design->setName(L"D"); }},
            {"progress", [&] { build->setProgress(50); }},
            {"link", [&] { linkDraggedItems(build, review); }},
            {"assign", [&] { assignTaskToResource(review, bob); }},
            {"milestone", [&] { release->setStartTime((Monday + 16) * MinutesPerDay); }},
            {"scroll", [&] { chart().scrollBy(8 * DayWidth); }},
            {"unlink", [&] { linkDraggedItems(review, build); }},
            {"delete", [&] { deleteItems(design, false); }},
        };
        for (const auto& [what, change] : changes) {
            {
                // The inner block ends the guard before the picture is checked; otherwise the
                // check would run with the change still open.
                const ModelChangeGuard undoStep;
                change();
            }
            EXPECT_TRUE(isPictureUpToDate()) << what;
        }
        // Undo is repainted by its own path through the model, so each step back is compared too,
        // until undo() reports that none is left.
        while (manager.undo())
            EXPECT_TRUE(isPictureUpToDate()) << "undo to step " << db->getUndoCount();
    }
};

TEST_F(ChartViewTest, TheGanttChartRepaintsAllThatAChangeTouches)
{
    expectEveryChangeIsRepainted(projectView);
}

TEST_F(ChartViewTest, TheResourceChartRepaintsAllThatAChangeTouches)
{
    expectEveryChangeIsRepainted(resourceView);
}

TEST_F(ChartViewTest, ZoomingKeepsTheDayUnderThePointer)
{
    task(L"Early", 1, ann);
    fixedTask(L"Late", 1, Monday + 2000);
    show(projectView);
    // Starts far from both ends of the plan, where the scroll limits can't push the day away from
    // the pointer.
    chart().scrollBy(500 * DayWidth);
    const win::Point header{333, 10};
    const unsigned day = chart().dayAt(header.x);

    for (const int notch : {1, -1}) {
        // 25 turns are enough to reach the limit, as the check after the loop proves, so the day
        // must also hold when a turn no longer changes the zoom. The second round zooms out from
        // the largest scale.
        for (int turn = 0; turn < 25; ++turn) {
            test::turnWheel(chart(), header, notch);
            ASSERT_EQ(chart().dayAt(header.x), day) << chart().getTimeScale().dayWidth16;
        }
        EXPECT_EQ(chart().getTimeScale().pixelsPerDay(),
                  getUiResources().scaleX(notch > 0 ? getMaxPixelsPerDay() : getMinPixelsPerDay()));
    }
}

TEST_F(ChartViewTest, APlanThatEndsWithinTheWindowDoesNotJump)
{
    const CITask first = fixedTask(L"First", 1, Monday + 300);
    const CITask second = fixedTask(L"Second", 1, Monday + 303);
    project->setStartDay(Monday + 300);
    show(projectView);
    chart().setDayWidth(4 * TimeScale::UnitsPerPixel);
    // The case depends on a plan narrower than the window, where there is nothing to scroll and
    // the day can't be held by the scroll position alone.
    ASSERT_LT(totalWidth(chart().getTimeScale()), chart().clientRect().width() / 2);

    const int x = xOf(Monday + 303);
    chart().zoom(Zoom::In, x);
    EXPECT_EQ(chart().dayAt(x), Monday + 303);

    select(second);
    const win::Rect bar = barOf(second);
    {
        // The start moves 300 days back, which puts many days in front of the axis. The bar must
        // keep its x although its distance from the first day has grown.
        const ModelChange change;
        project->setStartDay(Monday);
        first->setStartTime(Monday * MinutesPerDay);
    }
    settle();
    ASSERT_LE(chart().getTimeScale().firstDay, Monday);
    EXPECT_EQ(barOf(second).left, bar.left);
}

TEST_F(ChartViewTest, KeysScrollAndZoomTheChartAndMoveThroughTheList)
{
    const CITask early = task(L"Early", 1, ann);
    const CITask late = fixedTask(L"Late", 1, Monday + 200);
    show(projectView);
    select(early);
    for (const win::WindowRef focus : {win::WindowRef(list()), win::WindowRef(chart())}) {
        focus.setFocus();
        // Read anew in each round, since the first key press has already moved the chart by a
        // week.
        const int before = chart().scrollOffset().x;
        test::pressKey(VK_RIGHT);
        EXPECT_EQ(chart().scrollOffset().x, before + 7 * DayWidth);
    }
    test::pressKey(VK_DOWN);
    settle();
    EXPECT_EQ(manager.getCurrentObject(), late);
    // The intersection equals the bar only if the whole bar is inside the window, so this proves
    // that selecting a task 200 days away scrolled it into view.
    EXPECT_EQ(chart().clientRect().intersection(barOf(late)), barOf(late));

    test::pressKey(VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(chart().getTimeScale().pixelsPerDay(), 16);
}

TEST_F(ChartViewTest, AFarDateIsShownAtTheHighestZoomWithoutLeaks)
{
    task(L"Now", 1, ann);
    const CITask distant = milestone(L"Far", Monday + 90'000);
    show(projectView);
    // At 60 pixels a day, 90,000 days put the milestone about 5.4 million pixels from Monday, far
    // beyond 16-bit coordinates. The marker's colour must still appear at exactly that day.
    chart().setDayWidth(60 * TimeScale::UnitsPerPixel);
    select(distant);
    settle();
    EXPECT_EQ(shown().at({xOf(Monday + 90'000), 200}), getUiResources().getColor(UiColor::MilestoneMarker));
    EXPECT_EQ(test::leakedHandles(20, [&] { chart().scrollBy(-5000); }), 0);
}

TEST_F(ChartViewTest, TheViewStaysOnItsDaysWhenThePlanGrowsAtTheFront)
{
    const CITask first = fixedTask(L"First", 1, Monday + 50);
    const CITask second = fixedTask(L"Second", 1, Monday + 100);
    fixedTask(L"Last", 1, Monday + 200);
    show(projectView);
    select(second);
    settle();
    const win::Rect before = barOf(second);
    {
        const ModelChange change;
        // With First at Monday the axis has to begin earlier. Comparing the whole rectangle shows
        // that the scroll offset made up for the added days.
        first->setStartTime(Monday * MinutesPerDay);
        model.requestNodeRebuild();
    }
    ASSERT_LT(chart().getTimeScale().firstDay, Monday);
    EXPECT_EQ(barOf(second), before);
}

TEST_F(ChartViewTest, ARestingPointerTellsOfBarsDaysAndPushedMilestones)
{
    const CITask design = task(L"Design", 8, ann);
    const CITask release = milestone(L"Release", Monday + 1);
    // The strong link makes the release wait for the 8 days of Design, so it moves off day 1.
    // Tooltip and hit test must use the pushed date and find nothing at the old one.
    test::link(design, release)->setStrong(true);
    show(projectView);
    ASSERT_GT(startDayOf(release), Monday + 1);

    const std::pair<win::Point, std::wstring> cases[] = {
        {onBar(design), L"Design"},
        {{xOf(Monday + 3), 10}, L"Thursday, January 10, 2030"},
        {{xOf(startDayOf(release)), 200}, L"Release"},
    };
    for (const auto& [point, text] : cases) {
        test::moveMouse(chart(), point);
        EXPECT_TRUE(test::pumpUntil([&] { return chart().getTooltip().getText().find(text) != std::wstring::npos; }));
    }
    EXPECT_FALSE(chart().hitTestMilestone({xOf(Monday + 1), 200}));
    // Day 8 is 15.01.2030; its offset counts whole weeks, so 8 days give +1w.
    test::moveMouse(chart(), {xOf(Monday + 8), 300});
    EXPECT_EQ(frame.status[StatusPane::ChartDate], L"15.01.2030 (+8d / +1w)");
}

TEST_F(ChartViewTest, AHalfBookedDayFillsHalfOfItsCell)
{
    task(L"A day and a half", 1.5, ann);
    show(resourceView);
    const test::Picture picture = shown();
    const auto booked = [&](unsigned day) {
        const win::Rect row = chart().getRowRect(rowOf(ann));
        // xOf() gives the middle of a day, so the cell reaches half a day width to either side.
        const win::Rect cell(xOf(day) - DayWidth / 2, row.top, xOf(day) + DayWidth / 2, row.bottom);
        return picture.count(getUiResources().getColor(UiColor::AllocatedDay), cell);
    };
    // Must hold before the next line divides by this count. Of 1.5 days, Monday takes one and
    // Tuesday half, so twice Tuesday's pixels should about equal Monday's; 0.2 allows for borders
    // and rounding.
    ASSERT_GT(booked(Monday), 0);
    EXPECT_NEAR(2.0 * booked(Monday + 1) / booked(Monday), 1, 0.2);
    EXPECT_EQ(booked(Monday + 2), 0);

    test::doubleClick(chart(), {xOf(Monday + 3), yOf(ann)});
    EXPECT_FALSE(model.isExpanded(ann));
}

TEST_F(ChartViewTest, ListAndChartStayInStepBeyondSixteenBits)
{
    CITask last;
    for (int i = 0; i < 4000; ++i)
        last = task(L"Task", 1);
    show(projectView);
    test::pressKey(VK_END, {VK_CONTROL});
    EXPECT_EQ(manager.getCurrentObject(), last);
    EXPECT_GT(list().scrollOffset().y, 0xFFFF);
    EXPECT_EQ(chart().scrollOffset().y, list().scrollOffset().y);

    const int bottom = list().scrollOffset().y;
    // Dragging 60 pixels down from an empty spot pulls the content along, so the offset shrinks by
    // 60.
    test::drag(chart(), {600, 100}, {600, 160});
    EXPECT_EQ(list().scrollOffset().y, bottom - 60);
    EXPECT_EQ(manager.getCurrentObject(), last) << "a pan is no click";
    EXPECT_TRUE(isPictureUpToDate());
}

TEST_F(ChartViewTest, DividerAndZoomGoThroughTheLayout)
{
    show(resourceView);
    AppViewSettings layout;
    layout.resourceView->dividerPosition = 0.45;
    // 3 is less than one pixel a day, so the view raises it to that minimum, and the raised value
    // is what storeZoom() returns.
    layout.resourceView->zoom = 3;
    resourceView.applyLayout(layout);
    resourceView.applyZoom(layout);
    EXPECT_NEAR(list().bounds().width(), 0.45 * resourceView.usableExtent(), 1);

    AppViewSettings stored;
    resourceView.storeLayout(stored);
    resourceView.storeZoom(stored);
    EXPECT_EQ(stored.resourceView->dividerPosition, 0.45);
    EXPECT_EQ(stored.resourceView->zoom, getUiResources().unscaleX(TimeScale::UnitsPerPixel)); // a pixel a day
    EXPECT_EQ(stored.projectView->zoom, 80);
}

TEST_F(ChartViewTest, AtOneAndAHalfTimesTheDpiDaysAreWiderAndTheZoomIsStoredAsAtNinetySix)
{
    const win::ScreenDc screen;
    UiResources larger;
    // 144 DPI is 1.5 times 96, so 12 pixels a day become 18 and a stored zoom of 80 becomes a
    // width of 120. Storing divides again, which keeps the setting independent of the screen.
    larger.initForDevice(screen, 144);
    larger.updateFromAppearance(getAppConfig()->appearance, screen);
    CTaskView view{larger, manager, model};
    EXPECT_EQ(view.chart().getTimeScale().pixelsPerDay(), 18);
    ASSERT_TRUE(view.createPane(frame.window));
    view.setBounds(frame.window.clientRect());

    AppViewSettings layout;
    layout.projectView->zoom = 80;
    view.applyZoom(layout);
    EXPECT_EQ(view.chart().getTimeScale().dayWidth16, 120u);
    AppViewSettings stored;
    view.storeZoom(stored);
    EXPECT_EQ(stored.projectView->zoom, 80);

    // 60 pixels scale to 90, and 1 scales to 1.5, which is rounded to 2. A hundred steps are more
    // than enough to reach either limit.
    for (const auto& [direction, pixels] : {std::pair{Zoom::In, 90}, {Zoom::Out, 2}}) {
        for (int step = 0; step < 100; ++step)
            view.chart().zoom(direction, 0);
        EXPECT_EQ(view.chart().getTimeScale().pixelsPerDay(), pixels) << "the limits are given at 96 DPI";
    }
}
