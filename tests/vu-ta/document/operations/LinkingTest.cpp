/*
 * Checks what dropping one task on another does to the dependency between them, and which pairs
 * canLinkTasks refuses. The link is stored at the successor, the second argument, which is why the
 * counts are read there.
 */
#include "vu-ta/document/operations/Linking.h"

#include "tests/vu-ta/document/DocumentFixture.h"

namespace {

using LinkingTest = DocumentTest;

TEST_F(LinkingTest, DropsLinkStrengthenAndUnlink)
{
    const CITask a = task(L"A", 1, ann);
    const CITask b = task(L"B", 1, ann);
    open();

    linkDraggedItems(a, b);
    ASSERT_EQ(b->getDependencyCount(), 1U);
    EXPECT_EQ(b->getDependency(0)->getPredecessor(), a);
    EXPECT_FALSE(b->getDependency(0)->getStrong());

    // With Shift held, a repeated drop makes the existing link strong instead of adding a second
    // one.
    frame.shiftDown = true;
    linkDraggedItems(a, b);
    ASSERT_EQ(b->getDependencyCount(), 1U);
    EXPECT_TRUE(b->getDependency(0)->getStrong());

    // Dropping the other way round removes the link. Creating, strengthening and removing make the
    // three undo steps.
    linkDraggedItems(b, a);
    EXPECT_EQ(a->getDependencyCount() + b->getDependencyCount(), 0U);
    EXPECT_EQ(db->getUndoCount(), 3U);
}

TEST_F(LinkingTest, RelativesAndLockedTasksGetNoLink)
{
    const CITask parent = task(L"Parent");
    const CITask child = subtask(parent, L"Child");
    const CITask locked = task(L"Locked");
    const CITask own = subtask(ann, L"Leave");
    open();
    locked->setWritable(false, true);

    // Parent and child in both directions, a task with itself, a locked successor, and an empty
    // source.
    for (const auto& [from, to] :
         {std::pair(parent, child), {child, parent}, {child, child}, {child, locked}, {{}, child}}) {
        EXPECT_FALSE(canLinkTasks(from, to));
        linkDraggedItems(from, to);
    }
    EXPECT_FALSE(db->isModified());
    EXPECT_FALSE(canLinkTasks(own, child));
    // A locked task can still be the predecessor, since nothing is written to it.
    EXPECT_TRUE(canLinkTasks(locked, child));

    // A link that a move of the child left behind can still be changed and removed.
    test::link(parent, child);
    EXPECT_TRUE(canLinkTasks(parent, child));
    EXPECT_TRUE(canLinkTasks(child, parent));
}

} // namespace
