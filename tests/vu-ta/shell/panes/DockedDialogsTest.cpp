#include "tests/support/ShellFixture.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/dialogs/panes/DocumentationDialog.h"
#include "vu-ta/dialogs/panes/TaskFilterDialog.h"

#include <gtest/gtest.h>

namespace {

class DockedDialogs : public testing::Test, public test::ShellFixture {
protected:
    CGridControl& filterGrid() { return shell().panes.find<CTaskFilterDialog>(PaneId::TaskFilter)->grid(); }
    GridCell& finishedTasksBox() { return *filterGrid().findCell(CTaskFilterDialog::FinishedTasks); }
};

TEST_F(DockedDialogs, TheFilterAndTypedDocumentationSurviveARestart)
{
    const test::Plan plan{folder / L"office.px"};
    plan.task(L"Design", 2);
    plan.task(L"Done", 1)->setProgress(100);
    open(plan);
    select(findTask(L"Design"));
    test::activate(frame());

    test::click(filterGrid(), finishedTasksBox().rect.center());
    test::pressKey('5', {VK_MENU});
    test::typeText(L"Ask Ann");
    test::pressKey('S', {VK_CONTROL});

    start(L'"' + std::wstring(folder / L"office.px") + L'"');
    EXPECT_FALSE(finishedTasksBox().checked);
    EXPECT_FALSE(shell().manager.getDataModel().isShown(findTask(L"Done")));
    EXPECT_EQ(shell().panes.find<CDocumentationDialog>(PaneId::Documentation)->editor().text(), L"Ask Ann");
}

} // namespace
