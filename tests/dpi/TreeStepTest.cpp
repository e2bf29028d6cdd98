// On a screen of any resolution the tree steps as far as at 96 DPI times the screen's scale, so that the expand
// buttons of a second level keep their distance from those of the first.
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int StepAt96Dpi = 14;

class TreeStep : public testing::Test, public test::ShellFixture {};

/// Where the black frame of the row's expand button begins: the first dark pixel across the middle of its name cell.
std::optional<int> expandButtonLeft(const test::Picture& picture, const win::Rect& cell)
{
    const int y = cell.center().y;
    for (int x = cell.left + 1; x < cell.right; ++x) {
        const COLORREF color = picture.at({x, y});
        if (GetRValue(color) + GetGValue(color) + GetBValue(color) < 3 * 100) return x;
    }
    return std::nullopt;
}

TEST_F(TreeStep, TheSecondLevelStandsOffTheFirstAsAt96DpiTimesTheScale)
{
    test::Plan plan;
    const CITask phase = plan.task(L"Phase");
    const CITask stage = plan.subtask(phase, L"Stage");
    plan.subtask(stage, L"Step", 1);
    open(plan);
    shell().manager.getDataModel().expandAll();
    shell().manager.getDataModel().smartUpdate();
    test::pump();

    const CDataList& list = shell().panes.find<PlanView>(PaneId::Project)->list();
    const test::Picture picture = test::capture(list);
    const std::optional<int> first = expandButtonLeft(picture, list.getCellRect(0, 0));
    const std::optional<int> second = expandButtonLeft(picture, list.getCellRect(1, 0));
    ASSERT_TRUE(first && second);
    // 16 and 2 pixels scaled each by itself may round a pixel away from 14 scaled.
    EXPECT_NEAR(*second - *first, win::scaleX(StepAt96Dpi), 1);
}

} // namespace
