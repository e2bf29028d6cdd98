/*
 * Drives the dependency dialog of one task with clicks and keys and checks the model behind it.
 * The fixture links Design to Build and Build to Ship, so the dialog for Build starts with one
 * incoming and one outgoing entry. run() blocks in doModal() while the script works on the open
 * dialog; afterwards the tests look at the result, the dependencies and the undo count. Each test
 * calls open() before run().
 */
#include "vu-ta/dialogs/DependencyDialog.h"

#include "tests/vu-ta/dialogs/DialogFixture.h"

namespace {

class DependencyDialogTest : public DialogFixture {
protected:
    /// Gives the dialog's result.
    int run(const std::function<void(CDependencyDialog&, CGridControl&)>& script, win::Point position = {100, 100})
    {
        CDependencyDialog dialog(build, position);
        const test::DialogAnswer answer([&](win::WindowRef) { script(dialog, dialog.grid()); });
        return dialog.doModal();
    }

    static std::wstring rowsOf(CGridControl& grid)
    {
        // Joins the first column from the top and stops at the first row that has no cell, so the
        // string also proves how many rows there are.
        std::wstring rows;
        for (int row = 0; const GridCell* cell = grid.cellAt({row, 0}); ++row)
            rows += cell->label + cell->text + L'|';
        return rows;
    }

    const CITask design = task(L"Design", 1);
    const CITask build = task(L"Build", 1);
    const CITask ship = task(L"Ship", 1);
    // Members are initialised in the order of their declaration, so the links have to stand below
    // the tasks they join.
    const CIDependency incoming = test::link(design, build);
    const CIDependency outgoing = test::link(build, ship);
};

TEST_F(DependencyDialogTest, ShrinksInPlaceClosesWithTheLastDependencyAndIsOneUndoStep)
{
    open();
    const bool wasStrong = outgoing->getStrong();
    const auto script = [&](CDependencyDialog& dialog, CGridControl& grid) {
        test::screenshot(dialog, L"dependencies");
        EXPECT_EQ(dialog.text(), L"Dependencies of \"Build\"");
        EXPECT_EQ(rowsOf(grid), L"Incoming dependencies|Design|Strong|Outgoing dependencies|Ship|Strong|");
        EXPECT_EQ(dialog.windowRect().topLeft(), win::Point(100, 0));
        // Rows 0 to 2 are the incoming heading, Design and its Strong box; rows 3 to 5 are the
        // same for Ship. Row 5 therefore toggles the outgoing link.
        clickCell(grid, 5);
        EXPECT_NE(outgoing->getStrong(), wasStrong);

        dialog.setBounds(dialog.bounds().moved(40, 60));
        ASSERT_TRUE(test::pumpUntil([&] { return dialog.windowRect().topLeft() == win::Point(140, 60); }));
        // Column 1 of a Strong row deletes the dependency. The incoming heading goes with its last
        // entry, which moves Ship's Strong row from 5 up to 2, where the second deletion clicks.
        clickCell(grid, 2, 1);
        EXPECT_EQ(rowsOf(grid), L"Outgoing dependencies|Ship|Strong|");
        EXPECT_EQ(dialog.windowRect().topLeft(), win::Point(140, 60));
        // Under a window manager the size that a move asked for can arrive after the new one, which comes in turn.
        EXPECT_TRUE(test::pumpUntil([&] { return grid.clientRect().height() == 3 * grid.rowHeight() + 1; }))
            << grid.clientRect().height();
        clickCell(grid, 2, 1);
    };
    // The y of -30 lies above the screen; the script expects the window at 0 instead.
    EXPECT_EQ(run(script, {100, -30}), IDOK);
    EXPECT_EQ(build->getDependencyCount() + ship->getDependencyCount(), 0U);

    // The toggle and both deletions were made in one dialog, so a single undo has to bring back
    // both links and the old strength.
    ASSERT_EQ(db->getUndoCount(), 1U);
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(build->getDependencyCount(), 1U);
    ASSERT_EQ(ship->getDependencyCount(), 1U);
    EXPECT_EQ(ship->getDependency(0)->getStrong(), wasStrong);
}

TEST_F(DependencyDialogTest, ShowsFromTheStartTheCellThatTheKeysActOn)
{
    open();
    const bool wasStrong = incoming->getStrong();
    run([&](CDependencyDialog& dialog, CGridControl& grid) {
        EXPECT_EQ(grid.currentCell().row, 2); // Design's Strong
        EXPECT_EQ(grid.currentCell().column, 0);
        // The key goes to whichever window has the focus, so the test waits until the grid has it.
        ASSERT_TRUE(test::pumpUntil([&] { return ::GetFocus() == grid.hwnd(); }));
        test::pressKey(VK_SPACE);
        EXPECT_TRUE(test::pumpUntil([&] { return incoming->getStrong() != wasStrong; }));
        dialog.endDialog(IDOK);
    });
}

TEST_F(DependencyDialogTest, ACellBeyondTheThousandthFindsItsOwnDependency)
{
    for (int more = 0; more < 1000; ++more)
        test::link(task(L"Part"), build);
    // Index 0 is the link from Design, so the thousand parts take 1 to 1000. With one heading row
    // and two rows per dependency, number 1000 has its Strong row at 2 * 1000 + 2 = 2002.
    const CIDependency last = build->getDependency(1000);
    open();
    run([&](CDependencyDialog& dialog, CGridControl& grid) {
        EXPECT_LE(dialog.windowRect().bottom, ::GetSystemMetrics(SM_CYSCREEN));
        grid.scrollIntoView(2002);
        clickCell(grid, 2002, 1);
    });
    EXPECT_EQ(build->dependencies().indexOf(last), -1);
    EXPECT_EQ(build->getDependencyCount(), 1000U);
    EXPECT_EQ(ship->getDependencyCount(), 1U);
}

TEST_F(DependencyDialogTest, NeitherTabNorClicksOnALockedTaskChangeAnything)
{
    open();
    // The outgoing link counts among Ship's dependencies, so locking Ship must protect it even
    // though the dialog belongs to Build.
    ship->setWritable(false, true);
    run([&](CDependencyDialog&, CGridControl& grid) {
        clickCell(grid, 1);
        test::pressKey(VK_TAB);
        test::pressKey(VK_TAB);
        // Tab has reached the cell whose click would delete the incoming link; the undo count
        // below shows that arriving there does nothing.
        EXPECT_EQ(grid.currentCell(), (CellPosition{2, 1}));
        clickCell(grid, 5, 0);
        clickCell(grid, 5, 1);
        EXPECT_EQ(grid.cellAt({5, 0})->checked, outgoing->getStrong());
    });
    EXPECT_EQ(db->getUndoCount(), 0U);
}

TEST_F(DependencyDialogTest, ClosesOnADoubleClickAndWhenPushedBack)
{
    open();
    EXPECT_EQ(run([](CDependencyDialog&, CGridControl& grid) { test::doubleClick(grid, pointIn(grid, 1)); }), IDOK);
    const auto pushBack = [](CDependencyDialog& dialog, CGridControl&) {
        ::SetWindowPos(dialog, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    };
    // Neither script ends the dialog itself, so IDOK has to come from the dialog's own reaction to
    // the double click or to losing its place in front.
    EXPECT_EQ(run(pushBack), IDOK);
}

} // namespace
