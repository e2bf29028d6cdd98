// A docked dialog that fills the main window of an open project.
#pragma once

#include "tests/vu-ta/dialogs/DialogFixture.h"
#include "vu-ta/dialogs/panes/ResourceFilterDialog.h"

template <class Pane>
class PaneFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pane.createPane(frame.window));
        pane.setBounds(frame.window.clientRect());
        pane.setVisible(true);
    }

    CIResource person(std::wstring_view name, std::wstring_view initials)
    {
        const CIResource made = resource(name, week);
        made->setInitials(initials);
        return made;
    }

    static CGridControl& gridOf(win::WindowRef resourceDialog)
    {
        return dynamic_cast<CResourceFilterDialog&>(*win::Window::fromHandle(resourceDialog)).grid();
    }

    // By message, since the display can lose a real click on a window that it is still bringing up.
    static void press(CGridControl& grid, int id, UINT message = WM_LBUTTONDOWN)
    {
        const LPARAM point = win::toLParam(grid.findCell(id)->rect.center());
        grid.send(message, MK_LBUTTON, point);
        grid.send(WM_LBUTTONUP, 0, point);
    }

    static void doubleClick(CGridControl& grid, int id)
    {
        press(grid, id);
        press(grid, id, WM_LBUTTONDBLCLK);
    }

    GridCell& cell(win::Id id) { return *pane.grid().findCell(id); }
    void click(win::Id id) { clickCell(pane.grid(), cell(id).row, cell(id).column); }

    /// Opens the cell's drop-down list, moves the selection down or up, and takes it.
    void choose(win::Id id, int steps)
    {
        click(id);
        for (int step = 0; step < std::abs(steps); ++step)
            test::pressKey(steps > 0 ? VK_DOWN : VK_UP);
        test::pressKey(VK_RETURN);
    }

    const CICalendar week = calendar();
    Pane pane;
};
