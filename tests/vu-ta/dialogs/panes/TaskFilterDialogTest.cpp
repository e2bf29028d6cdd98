#include "vu-ta/dialogs/panes/TaskFilterDialog.h"

#include "tests/vu-ta/dialogs/panes/PaneFixture.h"

namespace {

using enum CTaskFilterDialog::Cell;
using enum CResourceFilterDialog::Cell;

class FilterPane : public PaneFixture<CTaskFilterDialog> {
protected:
    FilterPane()
    {
        task(L"Done", 1, bob)->setProgress(100);
        task(L"Open", 1);
    }

    std::wstring shownTasks()
    {
        std::wstring names;
        for (int row = 0; row < model.getTaskRows().size(); ++row)
            names += (row > 0 ? L" " : L"") + model.getTaskRows().getNodeAt(row)->task->getName();
        return names;
    }

    /// Enter closes a dialog that the script has left open.
    void inResourceDialog(const std::function<void(CGridControl&)>& script)
    {
        const test::DialogAnswer answer([&](win::WindowRef dialog) {
            script(gridOf(dialog));
            if (dialog.isVisible()) test::pressKey(VK_RETURN);
        });
        click(Resources);
    }

    // Not in the order of their initials.
    const CIResource bob = person(L"Bob", L"B");
    const CIResource ann = person(L"Ann", L"A");
    const CITask phase = task(L"Phase");
    const CITask part = subtask(phase, L"Part");
    const CITask step = subtask(part, L"Step", 1, ann);
    TaskFilter& filter = model.getTaskFilter();
};

TEST_F(FilterPane, ItsBoxesFilterAtOnceWhileAProjectIsOpen)
{
    EXPECT_EQ(pane.grid().model().rowCount(), 0);
    EXPECT_EQ(pane.text(), L"Task Filter");
    open();
    EXPECT_EQ(shownTasks(), L"Phase Done Open");
    click(FinishedTasks);
    EXPECT_EQ(shownTasks(), L"Phase Open");

    click(ResourceFilter);
    EXPECT_FALSE(filter.getResourceFilterEnabled()) << "no resource is chosen";

    manager.closeProject();
    EXPECT_EQ(pane.grid().model().rowCount(), 0);
}

TEST_F(FilterPane, ShowOnlyOffersTheCurrentTaskAndThoseAboveIt)
{
    open();
    select(step);
    EXPECT_EQ(cell(ShowOnly).choices, (std::vector<std::wstring>{L" --- ", L"Step", L"   Part", L"      Phase"}));

    choose(ShowOnly, 2);
    EXPECT_EQ(filter.getRootTask(), part);
    EXPECT_EQ(shownTasks().find(L"Open"), std::wstring::npos);
    choose(ShowOnly, 0);
    EXPECT_EQ(filter.getRootTask(), part);
    choose(ShowOnly, -2);
    EXPECT_FALSE(filter.getRootTask());
}

TEST_F(FilterPane, TheResourceDialogAppliesHoweverItClosesButByEscape)
{
    open();
    filter.setShowDependenciesOnly(true);
    inResourceDialog([](CGridControl& grid) {
        press(grid, 1);
        press(grid, Unassigned);
        test::pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(cell(Resources).text, L" --- ");
    EXPECT_FALSE(filter.getResourceFilterEnabled());
    EXPECT_TRUE(cell(DependenciesOnly).checked);

    // The close box is the only button that it has.
    inResourceDialog([](CGridControl& grid) {
        press(grid, 1);
        press(grid, Unassigned);
        win::WindowRef(::GetParent(grid.hwnd())).send(WM_SYSCOMMAND, SC_CLOSE);
    });
    EXPECT_EQ(shownTasks(), L"Done Open");
    EXPECT_EQ(cell(Resources).text, L"B, n.a.");
    EXPECT_TRUE(cell(ResourceFilter).checked);
    EXPECT_FALSE(cell(DependenciesOnly).checked);

    inResourceDialog([](CGridControl& grid) { press(grid, 0); });
    EXPECT_FALSE(filter.getResourceFilterEnabled()) << "everything is chosen";

    inResourceDialog([](CGridControl& grid) { doubleClick(grid, 0); });
    EXPECT_EQ(shownTasks(), L"Phase");

    inResourceDialog([](CGridControl& grid) { press(grid, SelectAll); });
    EXPECT_EQ(cell(Resources).text, L"A, B, n.a.");
    inResourceDialog([](CGridControl& grid) {
        press(grid, ResetAll);
        press(grid, FilterEnabled);
    });
    EXPECT_EQ(cell(Resources).text, L" --- ");
    EXPECT_FALSE(filter.getResourceFilterEnabled());
}

TEST(ResourceFilterPlace, StaysOnTheScreen)
{
    EXPECT_EQ(countResourceColumns(30, 20, 1200), 1);
    EXPECT_EQ(countResourceColumns(40, 20, 1200), 2);

    constexpr win::Size Size(200, 300);
    EXPECT_EQ(placeAbove({100, 500}, Size, 1000, 10).topLeft(), win::Point(100, 200));
    EXPECT_EQ(placeAbove({900, 50}, Size, 1000, 10).topLeft(), win::Point(800, 10));
    EXPECT_EQ(placeAbove({50, 500}, Size, 150, 10).left, 0);
}

} // namespace
