/*
 * Tests mouse gestures on the rows of list and chart: Ctrl-drag links, right-drag moves, copies or
 * assigns, and a right click opens a menu. The fixture supplies a task each for ann and bob and a
 * phase with one step. Tests perform a gesture, then check the document, the undo count, the
 * marked drop row and the menus recorded by the frame. An undo count of 0 shows that a gesture
 * changed nothing.
 */
#include "planstore/model/Navigation.h"
#include "tests/vu-ta/charts/ViewFixture.h"
#include "vu-ta/document/tasks/TaskQueries.h"

using test::MouseButton;

class RowGesturesTest : public ViewFixture {
protected:
    void rightDrag(win::WindowRef window, win::Point from, win::Point to)
    {
        test::mouseDown(window, from, MouseButton::Right);
        test::moveMouse(window, to);
        test::mouseUp(window, to, MouseButton::Right);
    }

    void controlDrag(win::WindowRef window, win::Point from, win::Point to)
    {
        // A named object, so the key stays down until the drag has ended; a temporary would be
        // gone before it began.
        const test::HeldKeys control{VK_CONTROL};
        test::drag(window, from, to);
    }

    const CITask design = task(L"Design", 2, ann);
    const CITask build = task(L"Build", 2, bob);
    const CITask phase = task(L"Phase");
    const CITask step = subtask(phase, L"Step", 1);
};

TEST_F(RowGesturesTest, ControlDraggingLinksAndDrawsAnArrow)
{
    show(projectView);
    const COLORREF arrow = getUiResources().getColor(UiColor::WeakDependency);
    const int before = shown().count(arrow);
    controlDrag(chart(), onBar(design), onBar(build));
    // The row where the drag starts becomes the predecessor: build now depends on design.
    EXPECT_TRUE(findDependencyOn(build, design));
    EXPECT_GT(shown().count(arrow), before);
    // The drop mark must be cleared after the release, or the row would stay highlighted.
    EXPECT_EQ(model.getTaskRows().getDropTargetRow(), NoRow);
    EXPECT_EQ(db->getUndoCount(), 1u);
}

TEST_F(RowGesturesTest, ARefusedLinkIsNotMade)
{
    const CITask holiday = subtask(ann, L"Holiday", 1, ann);
    show(resourceView);
    controlDrag(list(), onName(build), onName(holiday));
    EXPECT_EQ(db->getUndoCount(), 0u);
}

TEST_F(RowGesturesTest, RightDraggingMovesOrCopiesATaskButNotIntoItself)
{
    show(projectView);
    // Phase would become a child of its own child, so the drop is refused, and no trace of the
    // drag may remain on screen.
    rightDrag(list(), onName(phase), onName(step));
    EXPECT_EQ(db->getUndoCount(), 0u);
    EXPECT_TRUE(isPictureUpToDate());

    rightDrag(chart(), onBar(build), onBar(design));
    EXPECT_EQ(test::namesOf(project->tasks()), L"Build Design Phase");
    // Held to the end of the test. With Shift the drop copies: the project keeps its three tasks
    // while Phase gains a second one.
    const test::HeldKeys shift{VK_SHIFT};
    rightDrag(list(), onName(design), onName(step));
    EXPECT_EQ(project->tasks().size(), 3u);
    EXPECT_EQ(phase->tasks().size(), 2u);
    // The right button was released three times, but a release that ends a drag must not open a
    // menu as a click does.
    EXPECT_TRUE(frame.itemMenus.empty());
}

TEST_F(RowGesturesTest, RightDraggingAmongTheResourcesAssigns)
{
    const CITask holiday = subtask(ann, L"Holiday", 1, ann);
    show(resourceView);
    const win::Point belowTheRows{120, 300};

    rightDrag(chart(), onBar(design), onName(bob));
    EXPECT_EQ(assignedResourceOf(design), bob);
    // A drop on a task counts for the resource it is listed under, here ann.
    rightDrag(list(), onName(step), onName(holiday));
    EXPECT_EQ(assignedResourceOf(step), ann);
    rightDrag(list(), onName(build), belowTheRows);
    EXPECT_FALSE(assignedResourceOf(build));

    // A resource's own task, too, goes to no resource; it stays where it is and books nothing.
    rightDrag(list(), onName(holiday), belowTheRows);
    EXPECT_FALSE(holiday->hasAssignment());
    EXPECT_EQ(holiday->getParent(), ann);
    // Design belongs to bob since the first drop above, so Holiday, a resource's own task, changes
    // its parent from ann to bob.
    rightDrag(list(), onName(holiday), onName(design));
    EXPECT_EQ(test::namesOf(bob->tasks()), L"Holiday");
}

TEST_F(RowGesturesTest, LosingTheFocusIsNeitherADropNorAClick)
{
    show(resourceView);
    // The first target is the pressed row itself, where a release could pass for a click; the
    // second is another row, where it could pass for a drop. Once the focus is lost, neither may
    // happen.
    for (const win::Point to : {onName(design), onName(bob)}) {
        test::mouseDown(chart(), onName(design), MouseButton::Right);
        test::moveMouse(chart(), to);
        EXPECT_EQ(model.getResourceRows().getDropTargetRow(), chart().rowAtY(to.y));
        list().setFocus();
        test::mouseUp(chart(), to, MouseButton::Right);
        EXPECT_EQ(model.getResourceRows().getDropTargetRow(), NoRow);
    }
    EXPECT_EQ(db->getUndoCount(), 0u);
    EXPECT_TRUE(frame.chartMenus.empty());
}

TEST_F(RowGesturesTest, ARightClickOpensTheMenuOfItsRow)
{
    show(resourceView);
    for (const CIItem& item : {CIItem{build}, CIItem{ann}}) {
        frame.chartMenus.clear();
        test::click(chart(), onName(item), MouseButton::Right);
        EXPECT_EQ(manager.getCurrentObject(), item);
        // The menu position is in screen coordinates, while the click is given in those of the
        // chart.
        EXPECT_EQ(frame.chartMenus, std::vector{chart().toScreen(onName(item))});
    }
}

TEST_F(RowGesturesTest, ARightClickBelowTheRowsOpensTheMenuForNoObject)
{
    show(projectView);
    const win::Point belowTheRows{120, 300};
    for (const CIItem& current : {CIItem{build}, CIItem{ann}}) {
        for (RowView* view : std::initializer_list<RowView*>{&list(), &chart()}) {
            // Makes an item current first, so that the empty selection after the click is the work
            // of the click.
            model.showItem(current);
            frame.itemMenus.clear();
            test::click(*view, belowTheRows, MouseButton::Right);
            EXPECT_FALSE(manager.getCurrentObject());
            EXPECT_EQ(frame.itemMenus, std::vector{view->toScreen(belowTheRows)});
        }
    }
    frame.itemMenus.clear();
    // This point lies in the header, which is neither a row nor the empty space below, so no menu
    // opens.
    test::click(chart(), {120, 5}, MouseButton::Right);
    EXPECT_TRUE(frame.itemMenus.empty());
}

TEST_F(RowGesturesTest, AHeldPressClicksOnceAndEdits)
{
    show(projectView);
    const win::Point button = list().getExpandButtonRect(rowOf(phase)).center();
    test::mouseDown(list(), button);
    // The button stays down until the held press opens the editor. The release must not count as a
    // second click, which would expand the phase again and could take the focus from the editor.
    EXPECT_TRUE(test::pumpUntil([&] { return list().getActiveEditor().exists(); }));
    test::mouseUp(list(), button);
    EXPECT_FALSE(model.isExpanded(phase));
    EXPECT_TRUE(list().getActiveEditor().hasFocus());
}

TEST_F(RowGesturesTest, DraggingBelowTheWindowScrollsToTheEnd)
{
    for (int i = 0; i < 40; ++i)
        task(L"More");
    show(projectView);
    const win::Point below{120, list().clientRect().bottom + 5};
    test::mouseDown(list(), onName(design), MouseButton::Right);
    test::moveMouse(list(), below);
    // No further mouse moves are sent: scrolling has to go on by itself while the pointer rests
    // below the window. Comparing the chart with the list's maximum also shows that both scroll
    // together.
    EXPECT_TRUE(test::pumpUntil([&] { return chart().scrollOffset().y == list().maxScrollOffset().y; }));
    test::mouseUp(list(), below, MouseButton::Right);
}
