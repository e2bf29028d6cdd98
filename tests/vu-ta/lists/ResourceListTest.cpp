/*
 * Checks what is special about the list of resources, where tasks appear below the resource they
 * are assigned to and the unassigned ones below a row of their own. Keys act on the current row,
 * and the tests follow them to one of two ends: a change in the project, or a command that the
 * frame records. Rows exist only after `show`, so each test builds its resources and tasks before
 * that.
 */
#include "tests/vu-ta/lists/DataListFixture.h"

using namespace test;
using enum TaskColumn;

namespace {

using ResourceListTest = DataListFixture<ResourceList>;

TEST_F(ResourceListTest, OnlyTheNameOfAResourceIsEdited)
{
    const CIResource ann = resource(L"Ann", calendar());
    const CITask design = task(L"Design", 2, ann);
    task(L"Spare", 1);
    show();
    EXPECT_EQ(model.getActiveSide(), RowSide::Resources);

    startEditing(ann, Name);
    typeText(L"Anna\t");
    EXPECT_EQ(ann->getName(), L"Anna");
    // Tab passes over the other columns of the resource, which cannot be edited, to the name of
    // its first task.
    EXPECT_EQ(editedCell(), L"Design/Name");
    pressKey(VK_ESCAPE);

    startEditing(design, Percentage);
    screenshot(list, L"resources");
    typeText(L"50\r");
    EXPECT_EQ(design->getAssignment()->getPercentage(), 50u);
    // Two days of work at 50 percent take four days.
    EXPECT_EQ(CachedTask(design).getDurationDays(), 4u);

    // The row of the unassigned tasks has an empty id, by which it is found. It has a text but no
    // item, so F2, Delete and Insert on it must do nothing.
    const int unassigned = list.getRows().indexOfId({});
    EXPECT_EQ(list.getCellText(*list.getRows().getNodeAt(unassigned), CachedTask(), Name), L"<unassigned>");
    click(list, list.getCellRect(unassigned, 0).center());
    pressKey(VK_F2);
    pressKey(VK_DELETE);
    pressKey(VK_INSERT);
    EXPECT_FALSE(list.getActiveEditor());
    EXPECT_EQ(namesOf(project->tasks()), L"Design Spare");
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(ResourceListTest, AResourcesOwnTaskHasAnEditablePercentageOnlyBelowAHundred)
{
    const CIResource ann = resource(L"Ann", calendar());
    // Ann is both the parent and the assigned resource, which makes this her own task. At 100
    // percent its percentage cannot be edited, while the 20 percent of the second one can.
    const CITask leave = subtask(ann, L"Leave", 1, ann);
    const CITask support = subtask(ann, L"Support", 1, ann);
    support->getAssignment()->setPercentage(20);
    show();
    startEditing(leave, Percentage);
    EXPECT_EQ(editedCell(), L"");
    startEditing(support, Percentage);
    EXPECT_EQ(editedCell(), L"Support/Percent assign");
}

// With no row to start from, Insert asks for a resource and not for a task.
TEST_F(ResourceListTest, InsertAsksForTheFirstResource)
{
    show();
    pressKey(VK_INSERT);
    EXPECT_EQ(frame.commands, std::vector{Command::CreateResource});
}

TEST_F(ResourceListTest, InsertAndDeleteWorkOnTheResourceOfTheRow)
{
    const CIResource ann = resource(L"Ann", calendar());
    const CITask design = task(L"Design", 2, ann);
    show();
    // The current row is a task, but Insert moves on to its resource and to the first column.
    // Delete therefore concerns Ann, and it removes her only once the question is answered with
    // OK.
    clickCell(design, Work);
    pressKey(VK_INSERT);
    EXPECT_EQ(frame.commands, std::vector{Command::CreateTask});
    EXPECT_EQ(currentName(), L"Ann");
    EXPECT_EQ(list.getCurrentColumn(), 0);

    frame.messageAnswer = IDCANCEL;
    pressKey(VK_DELETE);
    EXPECT_EQ(namesOf(resources->resources()), L"Ann");
    frame.messageAnswer = IDOK;
    pressKey(VK_DELETE);
    EXPECT_EQ(namesOf(resources->resources()), L"");
}

TEST_F(ResourceListTest, AKeyStartsFromTheResourceOfACurrentTaskThatHasNoRow)
{
    const CICalendar week = calendar();
    resource(L"Ann", week);
    const CITask design = task(L"Design", 2, resource(L"Bob", week));
    show();
    // With everything folded, Design is current but has no row of its own. Home has to start from
    // Bob, who holds the task. Starting from nothing would lead to Ann, whose row comes first.
    model.clearExpanded();
    model.showItem(design, false, true);
    ASSERT_EQ(list.getCurrentRow(), NoRow);
    pressKey(VK_HOME);
    EXPECT_EQ(currentName(), L"Bob");
}

} // namespace
