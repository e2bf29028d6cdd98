/*
 * Opens plans that may not be changed and drives their dialogs and panes with clicks, keys and
 * commands. The first fixture builds a server project in which nothing is writable, notes the
 * modification count at the end of SetUp and compares it in TearDown, so a test body mostly just
 * has to try things. The second starts from a file with the read-only attribute: there the plan in
 * memory may be edited while the file must keep its content. Each DialogAnswer is created before
 * the command that opens its dialog, because the answer is given while that command runs.
 */
#include "basekit/FileSystem.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/dialogs/DependencyDialog.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/panes/DetailsCells.h"
#include "vu-ta/dialogs/panes/DocumentationDialog.h"
#include "vu-ta/dialogs/panes/TaskInfoDialog.h"
#include "vu-ta/settings/DatabaseConfigIds.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

namespace {

using test::DialogAnswer;
using win::WindowRef;

/// A server file, in which nothing is writable.
class ReadOnlyProject : public testing::Test, public test::ShellFixture {
protected:
    void SetUp() override
    {
        const test::Plan plan{folder / L"server.px"};
        const CIResource ann = plan.resource(L"Ann", plan.calendar());
        plan.freeDays(L"Holidays", {test::PlanStartDay + 1});
        plan.resources->createCalendar()->setName(L"Without weekdays");
        test::link(plan.task(L"Design", 2, ann), plan.task(L"Build", 1, ann));
        plan.root->setServerProject(true);
        // Has to exist before open, so that a dialog shown during opening is answered with OK.
        const DialogAnswer notice{IDOK};
        open(plan);
        select(findTask(L"Build"));
        test::activate(frame());
        // The findings of the idle check would count as changes.
        run(Command::CheckProject);
        // Taken last, so that whatever opening, selecting and checking did to the count is already
        // part of the baseline.
        m_changes = database().getModificationCount();
    }

    void TearDown() override
    {
        EXPECT_EQ(database().getModificationCount(), m_changes);
        EXPECT_FALSE(isEnabled(Command::Undo));
    }

    CGridControl& details() { return shell().panes.find<CTaskInfoDialog>(PaneId::Details)->grid(); }

    // Cell rectangles are in the coordinates of the whole grid, mouse messages in those of the
    // visible part. With a scroll offset of 100, a cell centre at 250 is clicked at 150. Positions
    // without a cell are passed over.
    static void click(CGridControl& grid, int row, int column)
    {
        const GridCell* const cell = grid.cellAt({row, column});
        if (!cell) return;
        const LPARAM point = win::toLParam(cell->rect.center() - grid.scrollOffset());
        grid.send(WM_LBUTTONDOWN, MK_LBUTTON, point);
        grid.send(WM_LBUTTONUP, 0, point);
    }

    /// No click may open an editor.
    static void clickEveryCell(CGridControl& grid, int rows)
    {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < std::ssize(grid.columnEdges()); ++column) {
                click(grid, row, column);
                // An in-place editor would take the focus from the grid, so the focus tells
                // whether one was opened.
                EXPECT_EQ(::GetFocus(), grid.hwnd()) << row << ", " << column;
            }
        }
    }

    static std::vector<WindowRef> pagesOf(WindowRef dialog)
    {
        std::vector<WindowRef> pages;
        // Passing the previous page as the start makes each call go on behind it; the loop ends
        // when FindWindowExW returns null.
        for (HWND page = nullptr; (page = ::FindWindowExW(dialog, page, WC_DIALOG, nullptr));)
            pages.emplace_back(page);
        // Without this check, a dialog in which no page is found would let the loops of the
        // callers pass without testing anything.
        EXPECT_EQ(pages.size(), 2u);
        return pages;
    }

    /// On all pages, and also those that are disabled.
    static void pressButtons(WindowRef dialog, std::initializer_list<int> buttons)
    {
        // The command goes straight to the page, so its handler runs even where a disabled button
        // would swallow a click. Each page gets each id, including those of buttons it does not
        // have.
        for (const WindowRef page : pagesOf(dialog))
            for (const int button : buttons)
                page.sendCommand(button);
    }

private:
    unsigned m_changes = 0;
};

TEST_F(ReadOnlyProject, NoDialogChangesAnything)
{
    {
        const DialogAnswer calendars{[](WindowRef dialog) {
            for (const WindowRef page : pagesOf(dialog))
                if (win::Window* const list = win::Window::fromHandle(::GetDlgItem(page, IDC_CALENDAR_LIST)))
                    clickEveryCell(dynamic_cast<CGridControl&>(*list), 2);
            test::screenshot(dialog, L"read-only-calendars");
            pressButtons(dialog, {IDC_CALENDAR_NEW, IDC_SET_COPY, IDC_DAY_NEW, IDC_DAY_DELETE, IDC_ICAL_IMPORT,
                                  IDC_CALENDAR_DELETE});
            // Ends with OK and not with Cancel, since OK is the road on which collected edits
            // would be written to the plan.
            dialog.sendCommand(IDOK);
        }};
        run(Command::EditCalendars);
        EXPECT_EQ(calendars.caption(), L"Calendar settings (read only)");
    }
    {
        const DialogAnswer dependencies{[](WindowRef dialog) {
            CGridControl& grid = dynamic_cast<CDependencyDialog&>(*win::Window::fromHandle(dialog)).grid();
            clickEveryCell(grid, grid.model().rowCount());
        }};
        run(Command::EditDependencies);
    }
    {
        const DialogAnswer configuration{[](WindowRef dialog) {
            // Gives OK a new start date to store; the count in TearDown shows whether it was.
            win::DatePicker(::GetDlgItem(dialog, IDC_PROJECT_START))
                .setDate(SYSTEMTIME{.wYear = 2031, .wMonth = 3, .wDay = 3});
            dialog.sendCommand(IDOK);
        }};
        run(Command::ProjectConfiguration);
    }
    const DialogAnswer preferences{IDOK};
    run(Command::Preferences);
}

TEST_F(ReadOnlyProject, NoPaneChangesAnything)
{
    clickEveryCell(details(), details().model().rowCount());
    test::screenshot(frame(), L"read-only-frame");
    test::pressKey('5', {VK_MENU});
    // The text goes in as key presses to whatever has the focus, so the editor must refuse it by
    // itself.
    test::typeText(L"Ask Ann");
    EXPECT_EQ(shell().panes.find<CDocumentationDialog>(PaneId::Documentation)->editor().text(), L"");

    select(shell().manager.getRoot()->getResourceRoot()->getResource(0));
    const int calendarRow = details().findCell(static_cast<int>(DetailsCell::Calendars))->row;
    // The row count is exclusive: if the calendars are in row 4, rows 0 to 3 are clicked. The
    // calendar row is left to beginEdit below, because editing it opens a dialog.
    clickEveryCell(details(), calendarRow);

    const DialogAnswer references{[](WindowRef dialog) {
        for (const int button : {IDC_CALENDAR_NEW, IDC_CALENDAR_DELETE, IDOK})
            dialog.sendCommand(button);
    }};
    details().beginEdit(calendarRow, 0, true);
    EXPECT_EQ(references.caption(), L"Calendar references for \"Ann\" (read only)");
}

class WriteProtectedProject : public testing::Test, public test::ShellFixture {};

TEST_F(WriteProtectedProject, DialogsEditItForSaveAsAndLeaveItsFileAlone)
{
    const std::wstring path = folder / L"office.px";
    open(test::Plan{path});
    run(Command::Close);
    // Read after closing, when the shell no longer has the project open, as the content to compare
    // with at the end.
    const std::optional<std::string> before = FileSystem::readFile(path);
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // Turns off the two notices that would otherwise need an answer of their own while the file is
    // opened and its calendars are edited.
    shell().config->showAgainOptions->openReadOnlyFile = false;
    shell().config->showAgainOptions->changesInCalendarsWarning = false;
    ASSERT_TRUE(shell().files.openProject(path));

    const DialogAnswer calendars{[](WindowRef dialog) {
        for (HWND page = nullptr; (page = ::FindWindowExW(dialog, page, WC_DIALOG, nullptr));)
            if (::GetDlgItem(page, IDC_CALENDAR_LIST)) WindowRef(page).sendCommand(IDC_CALENDAR_NEW);
        dialog.sendCommand(IDOK);
    }};
    run(Command::EditCalendars);
    EXPECT_TRUE(shell().manager.getRoot()->getResourceRoot()->calendars().find(L"<new calendar>"));
    EXPECT_FALSE(isEnabled(Command::Save));
    EXPECT_TRUE(isEnabled(Command::SaveAs));
    stop();
    // Compared only after the shell has stopped, so that a write during shutdown would be noticed
    // too.
    EXPECT_EQ(FileSystem::readFile(path), before);
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
