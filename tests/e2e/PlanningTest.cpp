/*
 * Drives the program by keystrokes alone to type in a small plan, then reads the saved file back
 * through the model to check it. The small helpers turn keys into steps: go to a row, type an
 * entry, pick a resource from the context menu. The keys act on whatever has the focus or is
 * selected, so the order of the steps matters and rows are counted in the order in which the tasks
 * were typed. The file is read only after the program has quit, so the checks see what was saved
 * and not what the screen showed.
 */
#include "planstore/model/Navigation.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"

namespace {

void press(int key, int times = 1, std::initializer_list<int> modifiers = {})
{
    for (int i = 0; i < times; ++i)
        test::pressKey(key, modifiers);
}

void control(int key, int times = 1)
{
    press(key, times, {VK_CONTROL});
}

void enter(std::wstring_view text)
{
    test::typeText(text);
    press(VK_RETURN);
}

void goToRow(int row)
{
    // Starting from the top makes the row absolute, whatever was selected before. Rows count from
    // 0, so row 4 is the fifth task, "Frame".
    control(VK_HOME);
    press(VK_DOWN, row);
}

/// A menu takes the keys only once it is on the screen; keys that come sooner reach the window below.
void awaitMenus(int count)
{
    EXPECT_TRUE(test::pumpUntil([&] { return test::openMenus() == count; })) << count << " menus";
}

// Through the context menu, where the resources are the last entries of their submenu. The arrow keys pass over
// Paste, which the empty clipboard of a new program leaves grey.
void assignTo(int placeFromTheEnd)
{
    constexpr int PlaceOfSubmenu = 7;
    press(VK_APPS);
    awaitMenus(1);
    press(VK_DOWN, PlaceOfSubmenu);
    press(VK_RIGHT);
    awaitMenus(2);
    // Going up from the first entry wraps round to the last, so 1 is the last resource and 2 the
    // one before it. With Ann and Bob entered in that order, 2 gives Ann and 1 gives Bob.
    press(VK_UP, placeFromTheEnd);
    press(VK_RETURN);
    awaitMenus(0);
}

TEST(Planning, APlanIsTypedInByKeyboardAlone)
{
    const test::TempFolder home;
    const std::wstring path = home / L"typed.px";
    {
        const test::RunningProgram program{home};
        control('N');
        program.answer(L"Project configuration");
        ASSERT_TRUE(program.awaitTitle(L"vu-ta - <untitled>"));
        program.activate();

        for (const wchar_t* name : {L"Ann", L"Bob"}) {
            control('R');
            enter(name);
        }
        press('1', 1, {VK_MENU});
        for (const wchar_t* name : {L"Concept", L"Sketch", L"Review", L"Build", L"Frame", L"Engine", L"Paint", L"Test",
                                    L"Trial", L"Report"}) {
            press(VK_INSERT);
            enter(name);
        }
        // Rows 1 and 2 are Sketch and Review, which end up below Concept; rows 4 and 5 are Frame
        // and Engine, below Build. The group rows 0 and 3 are left out.
        for (const int row : {1, 2, 4, 5}) {
            goToRow(row);
            control('D');
            control('2', 2); // days of work
            assignTo(row < 3 ? 2 : 1);
        }
        goToRow(2);
        control('7');
        goToRow(4);
        control('8');

        control('S');
        program.chooseFile(L"Save current project as", path);
        // Row 4 was the last one visited, hence Frame in the title.
        ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Frame"));
        EXPECT_EQ(program.quit(), 0u);
    }

    const test::Plan plan = test::Plan::open(path);
    ASSERT_EQ(test::namesOf(plan.project->tasks()), L"Concept Build Paint Test Trial Report");
    const CITask concepts = plan.project->getTask(0), build = plan.project->getTask(1);
    ASSERT_EQ(test::namesOf(concepts->tasks()), L"Sketch Review");
    ASSERT_EQ(test::namesOf(build->tasks()), L"Frame Engine");

    const CITask sketch = concepts->getTask(0), review = concepts->getTask(1), frame = build->getTask(0);
    ASSERT_TRUE(assignedResourceOf(review) && assignedResourceOf(frame));
    EXPECT_EQ(assignedResourceOf(review)->getName(), L"Ann");
    EXPECT_EQ(assignedResourceOf(frame)->getName(), L"Bob");
    EXPECT_GE(review->getCalculatedStartTime(), sketch->getCalculatedEndTime());
    EXPECT_GE(frame->getCalculatedStartTime(), review->getCalculatedEndTime());
    // Engine was given no link, so it starts together with Sketch although its neighbour Frame has
    // to wait for Review.
    EXPECT_EQ(build->getTask(1)->getCalculatedStartTime(), sketch->getCalculatedStartTime());
}

} // namespace
