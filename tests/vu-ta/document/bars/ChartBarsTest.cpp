/*
 * Paints the bars of tasks and resources into a memory bitmap and checks their positions, labels,
 * arrows and pixels. The two ChartBars, one for the task rows and one for the resource rows, read
 * the same model and the same TimeScale, so a test changes a task or the scale and asks again for
 * a bar or a picture. Arrows are also tested without a chart, routed by routeArrow() and drawn by
 * ArrowPainter.
 */
#include "vu-ta/document/bars/ChartBars.h"

#include "tests/support/gui/Picture.h"
#include "tests/vu-ta/document/viewmodel/ViewModelFixture.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/bars/ArrowRoute.h"
#include "vu-ta/document/bars/TaskBar.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Runtime.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

class ChartBarsTest : public test::SmallPlanFixture {
protected:
    static constexpr int Day = 40; // pixels
    static constexpr win::Rect Client{0, 0, 900, 330};
    static constexpr COLORREF Paper = RGB(250, 250, 245);

    win::Rect rectOf(const CITask& task) { return gantt.getBar(tasks.indexOfObject(task))->getRect(); }
    /// In pixels from the start of the plan.
    std::pair<int, int> spanOf(const CITask& task) { return {rectOf(task).left - Day, rectOf(task).right - Day}; }

    // Only the clip is cleared and drawn, yet the picture returned is the whole bitmap, with the
    // pixels of earlier calls outside the clip. Partial repaints are tested by means of this.
    test::Picture paint(ChartBars& bars, win::Point scroll = {}, const win::Rect& clip = Client)
    {
        {
            const win::ClipScope scope(dc, clip);
            win::fillRect(dc, clip, Paper);
            bars.draw(dc, scroll);
        }
        return {dc, Client};
    }

    static void keep(const test::Picture& picture, const std::wstring& name)
    {
        if (const wchar_t* folder = ::_wgetenv(L"VUTA_SCREENSHOTS")) {
            EXPECT_TRUE(picture.savePng(std::wstring(folder) + L'/' + name + L".png"));
        }
    }

    // Declared first, so GDI+ starts before the charts and the bitmap are made and ends after they
    // are destroyed.
    const win::GdiPlusScope gdiPlus;
    const UiResources& ui = getUiResources();
    // The scale starts one day before the plan, so the plan's first day begins at x = 40, which
    // spanOf() takes off again.
    TimeScale scale{test::PlanStartDay - 1, test::PlanStartDay + 100, Day* TimeScale::UnitsPerPixel};
    ChartBars gantt{model, RowSide::Tasks, scale};
    ChartBars loads{model, RowSide::Resources, scale};
    win::MemoryDc dc{Client.size()};
};

TEST_F(ChartBarsTest, BarsSpanTheirDaysAndFollowChangesAndZoom)
{
    const CITask sprint = fixedAt(task(L"Sprint", 10), 1);
    sprint->setType(eTaskType::Sprint);
    openExpanded();
    EXPECT_EQ(spanOf(design), std::pair(0, 2 * Day - 1));
    EXPECT_EQ(spanOf(release), std::pair(14 * Day, 15 * Day));
    EXPECT_EQ(spanOf(sprint), std::pair(Day, 11 * Day - 1));
    EXPECT_EQ(gantt.hitTestBar(rectOf(design).center()), 1);
    EXPECT_EQ(gantt.hitTestBar({rectOf(design).right, rectOf(design).top}), NoRow);

    design->setWork(0.75);
    // 0.75 of an eight-hour working day is 360 minutes, a quarter of the 1440 in a calendar day,
    // and so 40 / 4 = 10 pixels.
    EXPECT_EQ(spanOf(code).first, Day / 4) << "360 minutes into the day";
    scale.dayWidth16 = TimeScale::UnitsPerPixel;
    EXPECT_EQ(rectOf(code).left, 1) << "too narrow for a time of day";

    // This value does not fit a signed 32-bit integer, and the sprint grows to two million days
    // besides. The bar must still come out wide, and both charts must still paint.
    scale.dayWidth16 = 4'000'000'000;
    sprint->setWork(2'000'000);
    EXPECT_GT(rectOf(sprint).width(), Day);
    paint(gantt);
    paint(loads);
}

TEST_F(ChartBarsTest, LabelsReplaceTheirKeywords)
{
    ann->setInitials(L"A");
    open();
    EXPECT_EQ(buildLabelText(CachedTask(design), config->taskDisplayString), L"Design A : 2d (0% done)");
    constexpr std::wstring_view Others = L"$(Resource)$(ResourceName) $(AssignmentPercent) $(EndDate) $($(Name) $(X)";
    // Unknown keywords stay as they are, and so does the $( that has no closing bracket before the
    // next one. A task without a resource gives empty texts, which leaves the two spaces at the
    // start of the release's label.
    EXPECT_EQ(buildLabelText(CachedTask(design), Others), L"AnnAnn 100% 08.01.2030 $(Design $(X)");
    EXPECT_EQ(buildLabelText(CachedTask(release), Others), L"  21.01.2030 $(Release $(X)");
}

TEST_F(ChartBarsTest, ArrowsGoStraightOrRoundAndShareTheSuccessorsEdge)
{
    const win::Rect first(100, 0, 200, 20);
    const ArrowRoute down = routeArrow(first, {220, 40, 300, 60}, {1, 2}, ui);
    const int below = first.bottom - ui.getMetrics().gap2; // the bottom of the bar's body
    // The successor's left edge is shared out among its arrows: of two on a height of 20 from y =
    // 40, the first ends at 45 and the second at 55, one pixel left of the edge.
    EXPECT_TRUE(std::ranges::equal(down.getPoints(), std::vector<win::Point>{{151, below}, {151, 55}, {219, 55}}));
    // Here the successor starts at 120, left of the way down at 151, so the arrow leaves the right
    // side of the bar and goes round with six points.
    const ArrowRoute back = routeArrow(first, {120, 40, 300, 60}, {0, 2}, ui);
    ASSERT_EQ(back.pointCount, 6U);
    EXPECT_EQ(back.points[0].x, 200);
    EXPECT_EQ(back.points[5], win::Point(119, 45));
}

// At 144 DPI a bar's body is three pixels inside its row, and an arrow leaves it there.
TEST_F(ChartBarsTest, AnArrowStartsAtTheBodyOfItsBarAtEveryDpi)
{
    const win::Rect first(100, 0, 200, 30);
    for (const int dpi : {96, 144}) {
        UiResources screen;
        screen.initForDevice(dc, dpi);
        screen.updateFromAppearance(makeCounted<Appearance>(), dc);
        const ArrowRoute down = routeArrow(first, {220, 40, 300, 70}, {}, screen);
        EXPECT_EQ(down.points[0].y, first.bottom - screen.getMetrics().gap2) << dpi;
    }
}

TEST_F(ChartBarsTest, ArrowsThatPileUpPaintWhatTheyPaintOneByOne)
{
    // Down one column from far above the view, shaded in bands, and from just above it, shaded as a gradient; all cut
    // by the view. Beside them one goes round and a short one down.
    constexpr COLORREF Red = RGB(200, 0, 0), Blue = RGB(0, 0, 200);
    std::vector<std::pair<ArrowRoute, COLORREF>> arrows;
    const win::Rect farAbove(100, -2000, 200, -1980);
    for (int row = 0; row < 30; ++row) {
        const win::Rect successor(220 + 3 * row, 20 * row, 300, 20 * row + 20);
        // Rows 0, 3, 6 and so on start from a bar at y -10 to 10, the others from far above. The
        // bars share their left and right edges, which is what piles the arrows up in one column.
        const win::Rect predecessor = row % 3 ? farAbove : farAbove.moved(0, 1990);
        arrows.emplace_back(routeArrow(predecessor, successor, {row % 2, 2}, ui), row % 2 ? Red : Blue);
    }
    arrows.emplace_back(routeArrow({350, 100, 600, 120}, {320, 140, 500, 160}, {}, ui), RGB(0, 150, 0));
    arrows.emplace_back(routeArrow({650, 60, 700, 80}, {720, 200, 800, 220}, {}, ui), Blue);

    const win::Point scroll(50, 10);
    const auto paintArrows = [&](bool together) {
        win::fillRect(dc, Client, Paper);
        ArrowPainter painter(ui);
        painter.start(Client.moved(scroll), scroll);
        for (const auto& [route, color] : arrows) {
            painter.add(route, color);
            // Painting together hands over all arrows at once; otherwise start() begins a new
            // batch after each arrow, so none is drawn along with another.
            if (together) continue;
            painter.paint(dc);
            painter.start(Client.moved(scroll), scroll);
        }
        painter.paint(dc);
        return test::Picture(dc, Client);
    };
    const test::Picture together = paintArrows(true);
    keep(together, L"PiledArrows");
    EXPECT_EQ(together, paintArrows(false));

    // A repaint of a few rows gives them the pixels of the whole picture.
    const win::Rect rows(0, 95, Client.right, 140);
    {
        // The rest of the bitmap still holds the picture painted one by one, so comparing it as a
        // whole also shows that nothing outside y 95 to 140 was changed.
        const win::ClipScope clip(dc, rows);
        win::fillRect(dc, rows, Paper);
        ArrowPainter painter(ui);
        painter.start(rows.moved(scroll), scroll);
        for (const auto& [route, color] : arrows)
            painter.add(route, color);
        painter.paint(dc);
    }
    EXPECT_EQ(test::Picture(dc, Client), together);

    // The last line covers the column in view, and grows lighter on its way down.
    const int column = arrows.front().first.points[0].x - scroll.x;
    int lightness = 0;
    std::set<COLORREF> shades;
    for (int y = 0; y < Client.bottom; ++y) {
        const COLORREF pixel = together.at({column, y});
        EXPECT_GE(rgbToHls(pixel).luminance, lightness) << y;
        lightness = rgbToHls(pixel).luminance;
        shades.insert(pixel);
    }
    EXPECT_GT(shades.size(), 1U);
}

TEST_F(ChartBarsTest, RepaintingWhatIsReportedGivesThePictureOfAFullRepaint)
{
    ann->setTaskColor(RGB(90, 160, 230));
    design->setProgress(60);
    trial->setCheckTargetTime(true);
    test::link(trial, release)->setStrong(true);
    test::link(design, release);
    test::link(trial, fixedAt(task(L"Too early", 2), 1));
    test::link(fixedAt(task(L"From below", 1), 0), trial)->setStrong(true);
    test::link(fixedAt(task(L"Late, from below", 2), 9), fixedAt(loose, 7));
    fixedAt(task(L"Sprint", 10), 7)->setType(eTaskType::Sprint);
    task(L"Locked", 3)->setWritable(false, true);
    openExpanded();
    keep(paint(gantt), L"GanttBars");

    // Scrolled so that labels cling to the left edge.
    const win::Point scroll(Day + Day * 2 / 3, 0);
    keep(paint(gantt, scroll), L"GanttBarsScrolled");
    // This takes what has been gathered so far, so that the call in the callback reports the later
    // change alone. The bitmap now holds the scrolled picture, which the partial repaints below
    // start from.
    gantt.takeInvalidArrowRect(Client, scroll);
    test::RecordingView view(model);
    std::vector<win::Rect> invalid;
    view.once = [&] {
        for (const int row : std::views::keys(tasks.getChangedRows()))
            invalid.push_back(gantt.getBar(row)->takeInvalidRect(scroll));
        invalid.push_back(gantt.takeInvalidArrowRect(Client, scroll));
    };
    design->setWork(1);
    EXPECT_NE(invalid.back(), Client);
    for (const win::Rect& area : invalid)
        paint(gantt, scroll, area);
    const test::Picture patched(dc, Client);
    const test::Picture whole = paint(gantt, scroll);
    // The pictures are compared by their number of paper and black pixels, not pixel by pixel.
    EXPECT_EQ(patched.count(Paper), whole.count(Paper));
    EXPECT_EQ(patched.count(0), whole.count(0));

    loose->setName(L"No arrow moves");
    EXPECT_TRUE(gantt.takeInvalidArrowRect(Client, scroll).isEmpty());
    model.collapseItem(phase);
    EXPECT_EQ(gantt.takeInvalidArrowRect(Client, scroll), Client);
    paint(gantt, scroll);
}

// An undo keeps the arrows it finds unless a link can have changed; each of these must still show as it was.
TEST_F(ChartBarsTest, ArrowsFollowTheUndoAndRedoOfALinkOrAMove)
{
    openExpanded();
    CIDependency late;
    {
        const ModelChange step; // so that the steps below have a plan to go back to
        late = test::link(trial, release);
        test::link(loose, release);
    }
    const auto both = [&] { return std::pair(paint(gantt), paint(loads)); };
    const std::pair before = both();
    const std::function<void()> edits[] = {
        [&] { late->setStrong(true); },
        [&] { late->setPredecessor(design); },
        [&] { fixedAt(loose, 3); },
    };
    for (int edit = 0; const auto& change : edits) {
        {
            const ModelChange step;
            change();
        }
        const std::pair after = both();
        EXPECT_NE(after.first, before.first) << edit;
        ASSERT_TRUE(manager.undo());
        EXPECT_EQ(both(), before) << edit;
        ASSERT_TRUE(manager.redo());
        EXPECT_EQ(both(), after) << edit;
        // Back to the common start, as the next edit is measured against the same picture.
        ASSERT_TRUE(manager.undo());
        ++edit;
    }
}

TEST_F(ChartBarsTest, OnlyTheRowsInViewAreLaidOutAndArrowsCrossThem)
{
    for (int filler = 0; filler < 300; ++filler)
        fixedAt(task(L""), 12);
    test::link(design, fixedAt(task(L"Far below", 1), 9));
    openExpanded();
    const test::Picture picture = paint(gantt, {0, 100 * ui.getLineHeight()});
    // Design covers x 40 to 119 and the fillers start at 13 * 40 = 520, so at x = 80, far below
    // Design, only the arrow can have coloured the pixel.
    EXPECT_NE(picture.at({2 * Day, Client.bottom / 2}), Paper);
    // Bars exist only for rows that were laid out; the extra one allows for a row cut by the
    // view's edge.
    EXPECT_LE(std::ranges::count_if(tasks.getRows(), [](const RowNode* node) { return node->bar != nullptr; }),
              Client.height() / ui.getLineHeight() + 1);
}

TEST_F(ChartBarsTest, ADayCellIsFilledAsFarAsTheDayIsBooked)
{
    code->setWork(1.5);
    resource(L"Idle", week);
    openExpanded();
    select(design);
    const test::Picture picture = paint(loads);
    keep(picture, L"ResourceBars");

    const win::Rect bar = loads.getBar(people.indexOfObject(ann))->getRect();
    EXPECT_EQ(std::pair(bar.left, bar.right), std::pair(LONG{Day}, LONG{10 * Day + 1}));
    // The cell leaves out its first column of pixels and two rows above and below. The day counts
    // from the plan's start, hence the added one, and MulDiv rounds to the nearest percent.
    const auto percentOf = [&](int day, UiColor color) {
        const win::Rect cell((day + 1) * Day + 1, bar.top + 2, (day + 2) * Day, bar.bottom - 2);
        return ::MulDiv(picture.count(ui.getColor(color), cell), 100, cell.width() * cell.height());
    };
    EXPECT_EQ(percentOf(1, UiColor::AllocatedByCurrentTask), 100);
    EXPECT_EQ(percentOf(2, UiColor::AllocatedDay), 100);
    // Code follows Design's two days with 1.5 days of work, so it fills day 2 and half of day 3.
    EXPECT_EQ(percentOf(3, UiColor::AllocatedDay), 50);
    EXPECT_EQ(percentOf(4, UiColor::WindowBackground), 100);
    EXPECT_EQ(percentOf(5, UiColor::NonWorkingDay), 100);
    EXPECT_EQ(percentOf(7, UiColor::AllocatedByResourceTask), 100);

    scale.dayWidth16 = 90;
    keep(paint(loads), L"ResourceBarsSmall");
    // The view now starts 50 days later, after the bar's end, so nothing of it is left.
    scale.firstDay += 50;
    EXPECT_TRUE(loads.getBar(people.indexOfObject(ann))->getRect().isEmpty());
}

} // namespace
