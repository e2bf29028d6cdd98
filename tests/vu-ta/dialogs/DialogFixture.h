// An open project for the tests of a dialog, and the ways in which a user gets at the cells of grids and lists.
#pragma once

#include "tests/support/OpenProject.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/controls/grid/GridControl.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

#include <string>

class DialogFixture : public testing::Test, public test::OpenProject {
protected:
    /// Near the left edge, where a check box is.
    static win::Point pointIn(CGridControl& grid, int row, int column = 0)
    {
        const win::Rect rect = grid.cellAt({row, column})->rect;
        return win::Point(rect.left + 10, rect.center().y) - grid.scrollOffset();
    }
    static win::Point pointIn(CListImpl& list, int row, int column = 0)
    {
        return list.layout().getItemRect({row, column}).value().center();
    }

    template <class Control>
    static void clickCell(Control& control, int row, int column = 0)
    {
        test::click(control, pointIn(control, row, column));
    }

    /// Opens the cell's editor and gives it.
    template <class Control>
    static win::WindowRef editCell(Control& control, int row, int column = 0)
    {
        clickCell(control, row, column);
        test::pressKey(VK_F2);
        return ::GetFocus();
    }

    template <class Control>
    static void typeInCell(Control& control, int row, int column, std::wstring_view text, int endingKey = VK_RETURN)
    {
        editCell(control, row, column);
        test::typeText(text);
        test::pressKey(endingKey);
    }

    static void pickDate(CListImpl& list, int row, int column, const SYSTEMTIME& date)
    {
        win::DatePicker(editCell(list, row, column).hwnd()).setDate(date);
        test::pressKey(VK_RETURN);
    }

    /// Presses a button that opens a message box, and gives the box's text.
    static std::wstring pressAndAnswer(win::WindowRef dialog, int button, int answer)
    {
        const test::DialogAnswer box(answer);
        dialog.sendCommand(button);
        return box.text();
    }

    /// As it is and enlarged.
    static void screenshots(win::WindowRef dialog, const std::wstring& name)
    {
        const win::Rect bounds = dialog.bounds();
        test::screenshot(dialog, name);
        dialog.setBounds({win::Point(20, 30), {bounds.width() + 200, bounds.height() + 150}});
        test::screenshot(dialog, name + L"-large");
        dialog.setBounds(bounds);
    }
};
