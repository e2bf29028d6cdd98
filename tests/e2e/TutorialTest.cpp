// The tutorial of the user's manual, step by step with keys and mouse, checking what it says the user sees.
#include "basekit/Calendar.h"
#include "planstore/model/Navigation.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/win/DeviceContext.h"

#include <gtest/gtest.h>

namespace {

void press(int key, int times = 1, std::initializer_list<int> modifiers = {})
{
    for (int i = 0; i < times; ++i)
        test::pressKey(key, modifiers);
}

void control(int key)
{
    test::pressKey(key, {VK_CONTROL});
}

void enter(std::wstring_view text)
{
    test::typeText(text);
    press(VK_RETURN);
}

/// A row of the task list, the first being row 0. Alt+1 takes the keys back from the Details pane.
void goToRow(int row)
{
    press('1', 1, {VK_MENU});
    control(VK_HOME);
    press(VK_DOWN, row);
}

/// Gives the program time to catch up with the keys, where nothing it shows tells that it has.
void settle()
{
    (void)test::pumpUntil([] { return false; }, std::chrono::milliseconds(500));
}

/// The first visible window of the class below `parent`, with this text unless it is empty.
win::WindowRef findChild(win::WindowRef parent, const std::wstring& className, const std::wstring& text = {})
{
    for (win::WindowRef child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!child.isVisible()) continue;
        if (child.className() == className && (text.empty() || child.text() == text)) return child;
        if (const win::WindowRef inner = findChild(child, className, text)) return inner;
    }
    return {};
}

void clickButton(win::WindowRef dialog, const std::wstring& text)
{
    const win::WindowRef button = findChild(dialog, L"Button", text);
    ASSERT_TRUE(button.exists()) << "No button " << testing::PrintToString(text);
    test::click(button);
}

/// The Details pane: a grid of lines of equal height, each of three cells of a label and a value.
class DetailsPane {
public:
    explicit DetailsPane(const test::RunningProgram& program)
    {
        // The leftmost of the panes with grids.
        for (win::WindowRef grid = findChild(program.frame(), L"GridControl"); grid;
             grid = FindWindowExW(GetParent(grid), grid, L"GridControl", nullptr))
            if (!m_grid || grid.windowRect().left < m_grid.windowRect().left) m_grid = grid;
        if (!m_grid) throw std::runtime_error("No Details pane.");
    }

    /// A click on the value of a cell, where a line is 0 for the first.
    void click(int line, int cell) const { test::click(m_grid, pointAt(line, cell)); }
    /// On the arrow at the right end of a cell.
    void clickArrow(int line, int cell) const
    {
        const int height = lineHeight();
        test::click(m_grid, {m_grid.clientRect().width() * (cell + 1) / 3 - height / 2, line * height + height / 2});
    }
    /// On the box at the left end of a cell.
    void clickBox(int line, int cell) const
    {
        const int height = lineHeight();
        test::click(m_grid, {m_grid.clientRect().width() * cell / 3 + height / 2, line * height + height / 2});
    }

private:
    win::Point pointAt(int line, int cell) const
    {
        const int height = lineHeight();
        return {m_grid.clientRect().width() * (10 * cell + 8) / 30, line * height + height / 2};
    }

    /// From the frames of the cells, which are drawn in the colour of the first pixel line. Waits for the pane to
    /// show its lines, since it paints them some time after the choice of another object.
    int lineHeight() const
    {
        constexpr int Inside = 5; // between the left frame and the text
        constexpr int LeastHeight = 12;
        int height = 0;
        const auto measure = [&] {
            POINT origin{};
            ClientToScreen(m_grid, &origin);
            const test::Picture shown(win::ScreenDc(), {{origin.x, origin.y}, m_grid.clientRect().size()});
            const COLORREF frame = shown.at({Inside, 0});
            for (height = LeastHeight; height < shown.size().cy; ++height)
                if (shown.at({Inside, height}) == frame && shown.at({Inside, height - 1}) != frame) return true;
            return false;
        };
        if (!test::pumpUntil(measure)) throw std::runtime_error("The Details pane shows no lines.");
        return height;
    }

    win::WindowRef m_grid;
};

/// Into a date picker that has the focus and shows day, month and year. Under Wine it selects no field when it gets
/// the focus, and the first arrow key selects the first.
void typeDate(int day, int month, int year)
{
    press(VK_RIGHT);
    for (const int part : {day, month}) {
        test::typeText(std::to_wstring(part));
        press(VK_RIGHT);
    }
    test::typeText(std::to_wstring(year));
}

unsigned dayOf(int day, int month, int year)
{
    return Calendar::getDay(year, month, day);
}

TEST(Tutorial, ThePlanOfTheManualComesOutAsItSays)
{
    const test::TempFolder home;
    const std::wstring path = home / L"Tutorial.px";
    const test::RunningProgram program{home};
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - no project loaded"));

    // 1. Create the project
    control('N');
    const win::WindowRef configuration = program.awaitDialog(L"Project configuration");
    typeDate(1, 3, 2027);
    clickButton(configuration, L"OK");
    EXPECT_EQ(program.answer(L"Project start date changed."), L"");
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - <untitled>*"));
    program.activate();
    press(VK_MENU);
    press('F');
    press('A');
    program.chooseFile(L"Save current project as", path);
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path));
    EXPECT_EQ(test::Plan::open(path).project->getStartDay(), dayOf(1, 3, 2027));

    // 2. Define the resources
    control('R');
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"Anna Berg");
    const DetailsPane details{program};
    details.click(1, 0);
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"AB");
    control('R');
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"Ben Cole");
    details.click(1, 0);
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"BC");
    details.click(2, 1);
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"50");

    // 3. Create the tasks
    press('1', 1, {VK_MENU});
    for (const auto& [name, work] :
         {std::pair{L"Design", L"3"}, {L"Build", L"5"}, {L"Test", L"2"}, {L"Release", L""}}) {
        control('T');
        ASSERT_TRUE(program.awaitFocus(L"Edit"));
        test::typeText(name);
        if (*work != 0) {
            press(VK_TAB);
            test::typeText(work);
        }
        press(VK_RETURN);
    }

    // 4. Configure the tasks
    settle();
    goToRow(0);
    details.clickArrow(1, 2);
    enter(L"A");
    goToRow(1);
    details.clickArrow(1, 2);
    enter(L"B");
    goToRow(2);
    press(VK_F9);

    // 5. Group the tasks
    settle();
    goToRow(0);
    control('T');
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"Version 1");
    press(VK_UP, 1, {VK_CONTROL, VK_SHIFT});
    for (int row = 1; row <= 4; ++row) {
        goToRow(row);
        control('D');
    }

    // 6. Add dependencies
    settle();
    for (const int row : {1, 2, 3}) {
        goToRow(row);
        control('7');
        goToRow(row + 1);
        if (row < 3)
            control('8');
        else
            press('8', 1, {VK_CONTROL, VK_SHIFT});
    }
    press(VK_F5);
    settle();
    details.clickBox(3, 0);
    settle();

    // Finish
    press(VK_F7);
    press(VK_F6);
    control('S');
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Release"));
    EXPECT_EQ(program.quit(), 0u);

    const test::Plan plan = test::Plan::open(path);
    ASSERT_EQ(test::namesOf(plan.project->tasks()), L"Version 1");
    const CITask version = plan.project->getTask(0);
    ASSERT_EQ(test::namesOf(version->tasks()), L"Design Build Test Release");
    ASSERT_EQ(test::namesOf(plan.resources->resources()), L"Anna Berg Ben Cole");
    const CIResource anna = plan.resources->getResource(0), ben = plan.resources->getResource(1);
    EXPECT_EQ(anna->getInitials(), L"AB");
    EXPECT_EQ(ben->getInitials(), L"BC");
    EXPECT_EQ(ben->getCostPerHour(), 50.0);
    // The file holds no calculated dates, so only the assignments are read back here.
    const wchar_t* const doneBy[] = {L"Anna Berg", L"Ben Cole", L"Ben Cole", L""};
    for (int i = 0; i < 4; ++i) {
        const CIResource resource = assignedResourceOf(version->getTask(i));
        EXPECT_EQ(resource ? resource->getName() : L"", doneBy[i]) << i;
    }
    EXPECT_TRUE(version->getTask(3)->getIsMileStone());
}

} // namespace
