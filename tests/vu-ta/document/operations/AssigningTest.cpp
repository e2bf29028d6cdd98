/*
 * Checks which tasks get a resource when it is assigned to a leaf or a summary task, or when a
 * resource's own task is dropped on another resource, and what becomes of the percentage. The
 * tests use a second resource, Bob, besides the fixture's Ann.
 */
#include "vu-ta/document/operations/Assigning.h"

#include "tests/vu-ta/document/DocumentFixture.h"

namespace {

class AssigningTest : public DocumentTest {
protected:
    const CIResource bob = resource(L"Bob", week);
};

TEST_F(AssigningTest, ALeafKeepsItsPercentage)
{
    const CITask design = task(L"Design", 1);
    test::assign(design, ann, 50);
    open();
    EXPECT_TRUE(wouldChangeResource(design, bob));
    assignTaskToResource(design, bob);
    EXPECT_FALSE(wouldChangeResource(design, bob));
    EXPECT_EQ(design->getAssignment()->getPercentage(), 50U);
    EXPECT_EQ(manager.getObjectByKey(ObjectKey::LastAssignedResource), bob);
    EXPECT_EQ(db->getUndoCount(), 1U);

    // An empty resource handle takes the assignment away.
    assignTaskToResource(design, {});
    EXPECT_FALSE(design->hasAssignment());
}

TEST_F(AssigningTest, ASummaryPassesTheResourceToItsWritableDirectLeaves)
{
    const CITask phase = task(L"Phase");
    const CITask leaf = subtask(phase, L"Leaf");
    test::assign(leaf, ann, 50);
    const CITask locked = subtask(phase, L"Locked", 1, ann);
    subtask(subtask(phase, L"Group"), L"Deep");
    subtask(phase, L"Done")->setIsMileStone(true);
    open();
    locked->setWritable(false, true);

    assignTaskToResource(phase, bob);
    // Only Leaf qualifies: Locked is read-only, Deep lies one level too low and Done is a
    // milestone.
    EXPECT_EQ(collectAssignedTasks(bob), std::vector{leaf});
    // Through the summary the old 50 percent is replaced by 100; a leaf assigned directly keeps
    // it.
    EXPECT_EQ(leaf->getAssignment()->getPercentage(), 100U);
    EXPECT_EQ(assignedResourceOf(locked), ann);

    // What reaches only read-only tasks, or those that have the resource already, changes nothing at all.
    const unsigned changes = db->getModificationCount();
    assignTaskToResource(phase, bob);
    assignTaskToResource(locked, bob);
    assignTaskToResource(locked, {});
    EXPECT_EQ(db->getModificationCount(), changes);
    EXPECT_EQ(manager.getObjectByKey(ObjectKey::LastAssignedResource), bob);
    EXPECT_EQ(assignedResourceOf(locked), ann);
}

TEST_F(AssigningTest, AnOwnTaskMovesOnlyBetweenWritableResources)
{
    const CITask leave = subtask(ann, L"Leave", 1, ann);
    open();
    // Old owner, new owner and the task itself are locked in turn; any one of them is enough to
    // stop the move.
    for (const CIObject& locked : std::initializer_list<CIObject>{ann, bob, leave}) {
        locked->setWritable(false, false);
        dropItems(leave, bob, false);
        locked->setWritable(true, false);
    }
    EXPECT_FALSE(db->isModified());

    dropItems(leave, bob, false);
    EXPECT_EQ(leave->getParent(), bob);
    EXPECT_EQ(assignedResourceOf(leave), bob);

    // With true the drop copies: the original stays with Bob and the copy becomes current below
    // Ann.
    dropItems(leave, ann, true);
    EXPECT_EQ(leave->getParent(), bob);
    EXPECT_EQ(currentTask(), ann->getTask(0));
    EXPECT_EQ(assignedResourceOf(currentTask()), ann);
}

} // namespace
