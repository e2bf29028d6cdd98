// A check box in a task list takes a click wherever it is painted, at the size that the screen's resolution gives it.
#include "tests/vu-ta/lists/DataListFixture.h"

using namespace test;

namespace {

class CheckBoxClick : public DataListFixture<TaskList> {};

TEST_F(CheckBoxClick, TheFarEdgeOfAMilestoneBoxTogglesIt)
{
    const CITask design = task(L"Design", 2);
    show({TaskColumn::Milestone});
    const UiMetrics& metrics = list.getUi().getMetrics();
    const win::Rect cell = cellOf(design, TaskColumn::Milestone);
    // The box is painted from the cell's inset on, as wide as the check box size.
    click(list, {cell.left + metrics.gap3 + metrics.checkBoxSize - 2, cell.center().y});
    EXPECT_TRUE(design->getIsMileStone()) << "a box of " << metrics.checkBoxSize << " pixels";
}

} // namespace
