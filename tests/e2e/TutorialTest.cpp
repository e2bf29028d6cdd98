// The tutorial of the user's manual, step by step with keys and mouse, checking what it says the user sees.
#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "planstore/model/Navigation.h"
#include "schedcore/MessageCollector.h"
#include "schedcore/ProjectCalculation.h"
#include "schedcore/ProjectCheck.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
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

/// Waits for the button, which may lie on a page that is about to be shown.
void clickButton(win::WindowRef dialog, const std::wstring& text)
{
    win::WindowRef button;
    const std::wstring caption = dialog.text();
    ASSERT_TRUE(test::pumpUntil([&] { return (button = findChild(dialog, L"Button", text)).exists(); }))
        << "No button " << testing::PrintToString(text) << " in " << testing::PrintToString(caption);
    test::click(button);
}

/// The first visible window below `parent` with this control id.
win::WindowRef findVisibleItem(win::WindowRef parent, int id)
{
    for (win::WindowRef child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!child.isVisible()) continue;
        if (GetDlgCtrlID(child) == id) return child;
        if (const win::WindowRef inner = findVisibleItem(child, id)) return inner;
    }
    return {};
}

/// Waits for it, as for a page that is about to be shown.
win::WindowRef findItem(win::WindowRef parent, int id)
{
    win::WindowRef found;
    (void)test::pumpUntil([&] { return (found = findVisibleItem(parent, id)).exists(); });
    return found;
}

/// A grid of lines of equal height, each of cells of equal width, which hold a value, or a label and a value.
class Grid {
public:
    Grid(win::WindowRef grid, int cells) : m_grid(grid), m_cells(cells)
    {
        if (!m_grid) throw std::runtime_error("No grid.");
    }

    /// A click on the value of a cell, where a line is 0 for the first.
    void click(int line, int cell) const { test::click(m_grid, pointAt(line, cell)); }
    void doubleClick(int line, int cell) const { test::doubleClick(m_grid, pointAt(line, cell)); }
    /// On the arrow at the right end of a cell.
    void clickArrow(int line, int cell) const
    {
        const int height = lineHeight();
        test::click(m_grid,
                    {m_grid.clientRect().width() * (cell + 1) / m_cells - height / 2, line * height + height / 2});
    }
    /// On the box at the left end of a cell.
    void clickBox(int line, int cell) const
    {
        const int height = lineHeight();
        test::click(m_grid, {m_grid.clientRect().width() * cell / m_cells + height / 2, line * height + height / 2});
    }

private:
    win::Point pointAt(int line, int cell) const
    {
        const int height = lineHeight();
        return {m_grid.clientRect().width() * (10 * cell + 8) / (10 * m_cells), line * height + height / 2};
    }

    /// From the frames of the cells, which are drawn in the colour of the first pixel line. Waits for the grid to
    /// show its lines, since a pane paints them some time after the choice of another object.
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
        if (!test::pumpUntil(measure)) throw std::runtime_error("The grid shows no lines.");
        return height;
    }

    win::WindowRef m_grid;
    int m_cells;
};

/// The Details pane: a grid of lines of three cells of a label and a value, the leftmost of the panes with grids.
Grid detailsPaneOf(const test::RunningProgram& program)
{
    win::WindowRef details;
    for (win::WindowRef grid = findChild(program.frame(), L"GridControl"); grid;
         grid = FindWindowExW(GetParent(grid), grid, L"GridControl", nullptr))
        if (!details || grid.windowRect().left < details.windowRect().left) details = grid;
    if (!details) throw std::runtime_error("No Details pane.");
    return {details, 3};
}

/// Another process cannot ask a tab control where its tabs lie, so this clicks the left end of the first tab, which
/// selects it and gives the control the focus, and goes on with the arrow keys.
void chooseTab(win::WindowRef tabs, int index)
{
    test::click(tabs, {10, 10});
    press(VK_RIGHT, index);
    // The page changes with the selection; a button looked for sooner may be one of the page before.
    ASSERT_TRUE(test::pumpUntil([&] { return tabs.send(TCM_GETCURSEL) == index; })) << "tab " << index;
}

/// Into a date picker that has the focus and shows day, month and year. Under Wine it selects no field when it gets
/// the focus, and the control has no message that selects one, so the first arrow key selects the first.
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

/// The plan of a file as the program calculates it: a line with the work of the group, a line for each of its tasks
/// with its first and last day, then the lines of the statistic that the tutorial quotes.
std::wstring calculatedPlanOf(const std::wstring& path)
{
    const test::Plan plan = test::Plan::open(path);
    ProjectCalculation calculation;
    calculation.init(plan.root, plan.project->getStartDay());
    const CITask group = plan.project->getTask(0);
    std::wstring text = formatText(L"%s %.2f days\n", group->getName(), group->getCalculatedWork());
    for (const CITask& task : group->tasks())
        text += task->getName() + L" " + Calendar::getString(task->getCalculatedStartTime() / MinutesPerDay) + L" " +
                Calendar::getString(task->getCalculatedEndTime() / MinutesPerDay) + L"\n";
    MessageCollector statistic;
    ProjectCheck{&statistic}.showStatistic(plan.db.get(), plan.root);
    for (const CheckMessage& line : statistic)
        for (const wchar_t* const quoted : {L"Total work:", L"Cost:", L"Booked work of "})
            if (line.text.starts_with(quoted)) text += line.text + L"\n";
    calculation.init({}, 0);
    return text;
}

TEST(Tutorial, ThePlanOfTheManualComesOutAsItSays)
{
    const test::TempFolder home;
    const std::wstring path = home / L"Tutorial.px", grouped = home / L"Grouped.px",
                       beforeCalendars = home / L"Before calendars.px";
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
    press('1', 1, {VK_MENU});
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
    const Grid details = detailsPaneOf(program);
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
    settle();
    control('S');
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Release"));
    ASSERT_TRUE(CopyFileW(path.c_str(), grouped.c_str(), TRUE));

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
    // The dates of this step are those of a copy, which is saved before the next step changes them.
    control('S');
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Release"));
    ASSERT_TRUE(CopyFileW(path.c_str(), beforeCalendars.c_str(), TRUE));

    // 7. Set up calendars
    press(VK_MENU);
    press('P');
    press(VK_UP);
    press(VK_RETURN);
    const win::WindowRef settings = program.awaitDialog(L"Calendar settings");
    const win::WindowRef tabs = findItem(settings, IDC_CALENDAR_TABS);
    chooseTab(tabs, 0);
    clickButton(settings, L"&New");
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"Part time");
    Grid(findItem(settings, IDC_WORKING_TIMES), 2).doubleClick(5, 1);
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"0");
    chooseTab(tabs, 1);
    clickButton(settings, L"&New");
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    enter(L"Holidays");
    clickButton(settings, L"Ne&w free day");
    const win::WindowRef entry = program.awaitDialog(L"Add entry");
    test::typeText(L"Company day");
    press(VK_TAB);
    typeDate(10, 3, 2027);
    clickButton(entry, L"OK");
    ASSERT_TRUE(test::pumpUntil([&] { return !entry.exists(); }));
    // The display hands the focus back to the settings some time later, and clicks before then may be lost.
    program.activate();
    chooseTab(tabs, 0);
    Grid(findItem(settings, IDC_CALENDAR_LIST), 1).click(0, 0);
    // Enter closes the list of the box, but the dialog when the list is not down, as when it has not come down under
    // load or the window manager has taken the focus from it meanwhile; the letter chooses either way.
    const win::WindowRef freeDays = findItem(settings, IDC_FREE_DAY_SET);
    ASSERT_TRUE(test::pumpUntil([&] { return freeDays.isEnabled(); }));
    const LRESULT noSet = freeDays.send(CB_GETCURSEL);
    // A click can still be lost while the display hands the focus about; then it is given again.
    testing::AssertionResult boxHasFocus = testing::AssertionFailure();
    for (int click = 0; click < 4 && !boxHasFocus; ++click) {
        test::click(freeDays);
        boxHasFocus = program.awaitFocus(L"ComboBox", std::chrono::seconds(3));
    }
    ASSERT_TRUE(boxHasFocus);
    press('H');
    ASSERT_TRUE(test::pumpUntil([&] { return freeDays.send(CB_GETCURSEL) != noSet; }));
    if (freeDays.send(CB_GETDROPPEDSTATE)) press(VK_RETURN);
    ASSERT_TRUE(test::pumpUntil([&] { return freeDays.send(CB_GETDROPPEDSTATE) == 0; }));
    clickButton(settings, L"OK");
    EXPECT_EQ(program.answer(L"Calendar settings changed."), L"");

    // 8. Give a resource its calendar
    press('2', 1, {VK_MENU});
    control(VK_HOME);
    press(VK_DOWN);
    details.doubleClick(4, 0);
    const win::WindowRef references = program.awaitDialog(L"Calendar references for \"Ben Cole\"");
    clickButton(references, L"&New");
    // F2 opens the list of calendars in the new row's current cell, as a double click on it does.
    settle();
    press(VK_F2);
    enter(L"P");
    clickButton(references, L"OK");
    ASSERT_TRUE(test::pumpUntil([&] { return !references.exists(); }));
    press('1', 1, {VK_MENU});
    press(VK_F5);
    settle();

    // Finish
    press(VK_F7);
    press(VK_F6);
    control('S');
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Ben Cole"));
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

    ASSERT_EQ(plan.resources->getCalendarCount(), 1u);
    const CICalendar partTime = plan.resources->getCalendar(0);
    EXPECT_EQ(partTime->getName(), L"Part time");
    for (unsigned weekday = 0; weekday < 7; ++weekday)
        EXPECT_EQ(partTime->getAvailability(weekday)->getWorkingTime(), weekday < 4 ? 480u : 0u) << weekday;
    ASSERT_TRUE(partTime->getFreeDays());
    EXPECT_EQ(partTime->getFreeDays()->getName(), L"Holidays");
    ASSERT_EQ(partTime->getFreeDays()->getFreeDayEntryCount(), 1u);
    const CICalendarEntry companyDay = partTime->getFreeDays()->getFreeDayEntry(0);
    EXPECT_EQ(companyDay->getName(), L"Company day");
    EXPECT_EQ(companyDay->getDate(), dayOf(10, 3, 2027));
    ASSERT_EQ(ben->calendarReferences().size(), 1u);
    EXPECT_EQ(ben->calendarReferences().at(0)->getCalendar(), partTime);
    EXPECT_TRUE(anna->calendarReferences().empty());

    // Release keeps the day of work of a new task until it becomes a milestone. Ben Cole does Build first.
    EXPECT_EQ(calculatedPlanOf(grouped), L"Version 1 11.00 days\n"
                                         L"Design 01.03.2027 03.03.2027\n"
                                         L"Build 01.03.2027 05.03.2027\n"
                                         L"Test 08.03.2027 09.03.2027\n"
                                         L"Release 01.03.2027 01.03.2027\n"
                                         L"Total work: 11.00 days\n"
                                         L"Cost: 2800.00\n"
                                         L"Booked work of Anna Berg: 3.00 days\n"
                                         L"Booked work of Ben Cole: 7.00 days\n");
    EXPECT_EQ(calculatedPlanOf(beforeCalendars), L"Version 1 10.00 days\n"
                                                 L"Design 01.03.2027 03.03.2027\n"
                                                 L"Build 04.03.2027 10.03.2027\n"
                                                 L"Test 11.03.2027 12.03.2027\n"
                                                 L"Release 12.03.2027 12.03.2027\n"
                                                 L"Total work: 10.00 days\n"
                                                 L"Cost: 2800.00\n"
                                                 L"Booked work of Anna Berg: 3.00 days\n"
                                                 L"Booked work of Ben Cole: 7.00 days\n");
    EXPECT_EQ(calculatedPlanOf(path), L"Version 1 10.00 days\n"
                                      L"Design 01.03.2027 03.03.2027\n"
                                      L"Build 04.03.2027 15.03.2027\n"
                                      L"Test 16.03.2027 17.03.2027\n"
                                      L"Release 17.03.2027 17.03.2027\n"
                                      L"Total work: 10.00 days\n"
                                      L"Cost: 2800.00\n"
                                      L"Booked work of Anna Berg: 3.00 days\n"
                                      L"Booked work of Ben Cole: 7.00 days\n");
}

} // namespace
