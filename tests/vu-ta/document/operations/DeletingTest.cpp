#include "vu-ta/document/operations/Deleting.h"

#include "tests/vu-ta/document/DocumentFixture.h"

namespace {

using test::namesOf;

class DeletingTest : public DocumentTest {
protected:
    DeletingTest()
    {
        test::link(phase, ship);
        test::link(b, ship);
        open();
    }

    const CITask kickOff = task(L"KickOff");
    const CITask phase = task(L"Phase");
    const CITask a = subtask(phase, L"A", 1, ann);
    const CITask b = subtask(phase, L"B", 1, ann);
    const CITask ship = task(L"Ship");
};

TEST_F(DeletingTest, DependenciesOnTheWholeSubtreeGoInTheSameStep)
{
    select(phase);
    deleteItems(phase, false);
    EXPECT_EQ(ship->getDependencyCount(), 0U);
    EXPECT_EQ(currentTask(), ship);

    EXPECT_TRUE(manager.undo());
    ASSERT_EQ(ship->getDependencyCount(), 2U);
    EXPECT_EQ(ship->getDependency(1)->getPredecessor()->getName(), L"B");
}

TEST_F(DeletingTest, ChildrenTakeThePlaceUnlessOneIsLocked)
{
    b->setWritable(false, false);
    deleteItems(phase, true);
    EXPECT_FALSE(db->isModified());

    b->setWritable(true, false);
    deleteItems(phase, true);
    EXPECT_EQ(namesOf(project->tasks()), L"KickOff A B Ship");
    ASSERT_EQ(ship->getDependencyCount(), 1U);
    EXPECT_EQ(ship->getDependency(0)->getPredecessor(), b);

    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(namesOf(project->getTask(1)->tasks()), L"A B");
}

TEST_F(DeletingTest, AnAssignedResourceGoesOnlyWhenAllowedAndConfirmed)
{
    resources->setWritable(false, false);
    deleteResourceConfirmed(ann);
    resources->setWritable(true, false);
    frame.messageAnswer = IDCANCEL;
    deleteResourceConfirmed(ann);
    EXPECT_FALSE(db->isModified());
    EXPECT_EQ(frame.messages, std::vector<std::wstring>{L"Delete Resource?: Resource \"Ann\" is assigned to 2 tasks!\n"
                                                        L"Press OK to confirm removal of the resource!"});

    frame.messageAnswer = IDOK;
    deleteResourceConfirmed(ann);
    EXPECT_EQ(resources->getResourceCount(), 0U);
    EXPECT_FALSE(a->hasAssignment() || b->hasAssignment());
    EXPECT_EQ(db->getUndoCount(), 1U);
}

} // namespace
