/*
 * Sends the frame its requests to show or edit the current object, and checks which pane answers
 * and whether the object's name opens in an editor there.
 */
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/charts/PlanViews.h"

#include <gtest/gtest.h>

class ViewRequests : public testing::Test, public test::ShellFixture {};

TEST_F(ViewRequests, TheCurrentObjectIsShownAndNamedInItsOwnView)
{
    test::Plan plan{folder / L"office.px"};
    plan.task(L"Design", 2);
    // A subtask of a resource, so its own view is Resources and not Project. The id is kept to
    // find the object again in the opened project.
    const DBUID holiday = plan.subtask(plan.resource(L"Ann"), L"Holiday", 1)->getUID();
    open(plan);
    PaneManager& panes = shell().panes;

    panes.activatePane(PaneId::Output);
    select(shell().manager.getObject(holiday));
    frame().send(FrameShowItemMessage);
    EXPECT_TRUE(panes.isVisible(PaneId::Resources));
    EXPECT_TRUE(panes.isActive(PaneId::Output));

    select(findTask(L"Design"));
    frame().send(FrameShowItemMessage);
    EXPECT_TRUE(panes.isActive(PaneId::Project));

    select(shell().manager.getObject(holiday));
    frame().send(FrameEditItemMessage);
    test::pump();
    const win::WindowRef editor = panes.find<PlanView>(PaneId::Resources)->list().getActiveEditor();
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_EQ(editor.text(), L"Holiday");
}
