/*
 * Exercises the lists through which plan objects own one another: creating, adding, moving,
 * removing, re-reading and restoring children, and the labels and collections that rest on them. A
 * test starts from a small tree, with A, B and C under the project and Inner under A, and checks
 * both the resulting lists and the change log. events.take() returns the log and empties it, so a
 * bare call throws away what the set-up caused.
 */
#include "objstore/ObjectStream.h"
#include "tests/support/Plan.h"

#include <gtest/gtest.h>

namespace {

using test::namesOf;

struct Children : testing::Test, test::Plan {
    CITask a = task(L"A");
    CITask b = task(L"B");
    CITask c = task(L"C");
    CITask inner = subtask(a, L"Inner");
    // Declared last, so the recorder starts after the tasks above exist and their creation is not
    // in the log.
    test::ChangeRecorder events{db};
};

TEST_F(Children, CreatingAppendsAndReports)
{
    const CITask created = a->createTask();
    EXPECT_EQ(events.take(), L"+Task A:110");
    EXPECT_EQ(a->getTask(1), created);
    EXPECT_EQ(created->getParent(), a);
    EXPECT_FALSE(a->getTask(2));
    EXPECT_EQ(a->findTask(L"Inner"), inner);
    EXPECT_FALSE(a->findTask(L"inner"));
}

TEST_F(Children, ASingleChildIsMadeOnceAndStoredBeforeItIsReported)
{
    struct Listener final : CIDataEventCallback {
        void onObjectChanged(CIIObject* owner, eChangeType) override
        {
            sawChild = CITask
            {
                owner
                } -> hasAssignment();
        }
        void onObjectRemoved(CIIObject*) override {}
        void onObjectAdded(CIIObject*) override {}
        void onObjectRestored(CIIObject*) override {}
        bool sawChild = false;
    } listener;
    db->setEventCallback(&listener);
    const CIResourceAssignment assignment = a->createAssignment();
    // The listener is a local that the fixture's database outlives, so it is unhooked before the
    // test body ends.
    db->setEventCallback(nullptr);

    EXPECT_TRUE(listener.sawChild);
    EXPECT_EQ(a->createAssignment(), assignment);
    EXPECT_EQ(a->setAssignmentCopy(b->createAssignment()), assignment);
    EXPECT_EQ(a->getChildListItem(1, 7), assignment);
    EXPECT_TRUE(a->removeAssignment());
    EXPECT_FALSE(a->hasAssignment());
    EXPECT_FALSE(assignment->getDB());
    // Removing from an empty slot still counts as success.
    EXPECT_TRUE(a->removeAssignment());
}

TEST_F(Children, AStoredObjectHoldsAnyItem)
{
    const CIStoredObject stored = root->createStoredObject();
    EXPECT_FALSE(stored->createContainedObject(eCIObjectType::Root));
    EXPECT_FALSE(stored->createContainedObject(eCIObjectType::Item));
    EXPECT_FALSE(stored->hasContainedObject());
    EXPECT_EQ(namesOf(CITask { stored->setContainedObjectCopy(a) } -> tasks()), L"Inner");
}

TEST_F(Children, AddingTakesTheChildFromItsOldList)
{
    project->addTask(inner);
    EXPECT_EQ(events.take(), L"A:110 Inner:126 ProjectRoot:126");
    EXPECT_EQ(inner->getParent(), project);
    EXPECT_EQ(a->getTaskCount(), 0U);

    // A is already a child of the project, so adding it again moves it to the end of the same
    // list.
    EXPECT_TRUE(project->addChild(a.get()));
    EXPECT_EQ(namesOf(project->tasks()), L"B C Inner A");
}

TEST_F(Children, AddingRefusesWhatWouldBreakTheTree)
{
    const test::Plan other;
    const CITask reservation = b->createSprintAssign()->createReservation();
    project->removeTask(c);
    events.take();

    // The candidates fail for different reasons: A is the parent of Inner and would close a cycle,
    // Inner is the target itself, the reservation was made by a sprint assignment, C has been
    // removed from the project, Foreign lives in another database, and the last is empty.
    for (const CITask& refused : {a, inner, reservation, c, other.task(L"Foreign"), CITask{}}) {
        inner->addTask(refused);
        EXPECT_FALSE(inner->addChild(refused.get()));
    }
    EXPECT_EQ(events.take(), L"");
    EXPECT_EQ(inner->getTaskCount(), 0U);
    EXPECT_FALSE(inner->canAddChild(a.get()));
    EXPECT_FALSE(inner->canAddChild(a->createAssignment().get()));
    EXPECT_TRUE(inner->canAddChild(b.get()));
}

TEST_F(Children, MovingGivesTheNewIndex)
{
    // An index past the end is cut to the last place: A B C becomes B C A and the result is 2.
    // Moving C to 0 then gives C B A.
    EXPECT_EQ(project->moveTask(a, 0xFFFFFFFF), 2);
    EXPECT_EQ(project->moveTask(c, 0), 0);
    EXPECT_EQ(namesOf(project->tasks()), L"C B A");
    EXPECT_EQ(events.take(), L"ProjectRoot:126 ProjectRoot:126");

    // B already stands at 1, so its index comes back but nothing is reported. The -1 below means
    // that the task is not in this list.
    EXPECT_EQ(project->moveTask(b, 1), 1);
    EXPECT_EQ(project->moveTask(inner, 0), -1);
    EXPECT_EQ(project->moveTask(nullptr, 0), -1);
    EXPECT_EQ(b->moveTask(a, 0), -1);
    EXPECT_EQ(events.take(), L"");
}

// The list has been walked before each read, so that its entries hold the objects that they were found to be.
TEST_F(Children, ARecordReadBackPutsEachChildWhereItsIdStands)
{
    ObjectStream inOrder;
    project->write(inOrder);
    // The two records hold A B C and C A B while the list itself ends as C B A, so both reads have
    // to reorder entries that are already resolved.
    ASSERT_EQ(project->moveTask(c, 0), 0);
    ObjectStream moved;
    project->write(moved);
    ASSERT_EQ(project->moveTask(b, 1), 1);
    EXPECT_EQ(namesOf(project->tasks()), L"C B A");

    project->read(inOrder);
    EXPECT_EQ(namesOf(project->tasks()), L"A B C");
    project->read(moved);
    EXPECT_EQ(namesOf(project->tasks()), L"C A B");
    EXPECT_EQ(project->getTask(2), b);
}

TEST_F(Children, OnlyTheOwnerMustBeWritable)
{
    a->setWritable(false, true);
    EXPECT_FALSE(inner->isWritable());
    EXPECT_FALSE(a->createTask());
    EXPECT_FALSE(a->createAssignment());
    EXPECT_FALSE(a->addTaskCopy(b));
    EXPECT_FALSE(a->removeTask(inner));
    // The lock is tested before membership: 0 comes back here, where a writable list answers -1
    // for a task it does not hold.
    EXPECT_EQ(a->moveTask(b, 3), 0);
    a->addTask(b);
    a->removeAllTasks();
    EXPECT_FALSE(b->addChild(inner.get())); // the generic form asks the child and its parent too
    EXPECT_EQ(events.take(), L"");

    // The typed call asks the receiving owner alone: Inner and its old parent A are both locked,
    // yet the move goes through.
    b->addTask(inner);
    EXPECT_EQ(namesOf(b->tasks()), L"Inner");
    EXPECT_TRUE(project->removeTask(a));
}

TEST_F(Children, RemovingDeletesTheSubtreeAndUndoBringsItBack)
{
    test::link(b, inner);
    a->createAssignment();
    commit();
    events.take();

    EXPECT_FALSE(project->removeTask(inner));
    EXPECT_TRUE(project->removeTask(a));
    // Inner's link lets go of B before the removal is told, and the one entry -A stands for the
    // whole subtree.
    EXPECT_EQ(events.take(), L"B:0 -A ProjectRoot:126");
    EXPECT_FALSE(db->getObject(inner->getUID()));

    // The deleted object stays usable, without a database.
    EXPECT_EQ(a->getTaskCount(), 0U);
    EXPECT_FALSE(a->createTask());
    EXPECT_FALSE(a->removeAssignment());

    commit();
    ASSERT_TRUE(db->undo());
    EXPECT_EQ(namesOf(project->tasks()), L"A B C");
    EXPECT_EQ(project->getTask(0)->getTask(0)->getDependency(0)->getPredecessor(), b);
    EXPECT_TRUE(root->checkReferences(true));
}

// All go as one removal, and the listener hears of each child in turn, front to back, after what it referred to has
// dropped it; what refers from one child to another does not let go first.
TEST_F(Children, RemovingAllTellsOfEachChildInTurn)
{
    const CITask second = subtask(a, L"Second");
    const CITask third = subtask(a, L"Third");
    test::link(b, inner);
    test::link(c, second);
    test::link(inner, second);
    test::link(b, third);
    commit();
    events.take();

    a->removeAllTasks();
    // A child adds three entries, as in B:0 -Inner A:110. The link from Inner to Second adds none,
    // so no Inner:0 stands before -Second.
    EXPECT_EQ(events.take(), L"B:0 -Inner A:110 C:0 -Second A:110 B:0 -Third A:110");
    EXPECT_EQ(a->getTaskCount(), 0U);
    EXPECT_TRUE(root->checkReferences(true));
}

TEST_F(Children, EntriesThatDoNotResolveArePassedOverAndCanBeRemoved)
{
    // Removing through the database bypasses the owner, which keeps the id: hasAssignment sees the
    // entry, while getAssignment finds no object behind it.
    db->removeObject(b->createAssignment().get());
    EXPECT_TRUE(b->hasAssignment());
    EXPECT_FALSE(b->getAssignment());
    EXPECT_TRUE(b->removeAssignment());
    EXPECT_FALSE(b->hasAssignment());

    db->removeObject(a.get());
    EXPECT_EQ(project->getTaskCount(), 3U);
    EXPECT_EQ(project->getTasks()->getCount(), 2U);
    EXPECT_EQ(namesOf(project->tasks()), L"B C");
    EXPECT_FALSE(project->checkReferences(false));
    EXPECT_TRUE(root->validate(true));

    events.take();
    project->removeAllTasks();
    // The first ProjectRoot:126 belongs to the dead entry of A, which is dropped with no object to
    // report.
    EXPECT_EQ(events.take(), L"ProjectRoot:126 -B ProjectRoot:126 -C ProjectRoot:126");
}

TEST_F(Children, LabelsFollowTheTree)
{
    const CIDependency dependency = test::link(b, inner);
    EXPECT_EQ(dependency->getDisplayName(), L"[Task.A][Task.Inner]");
    inner->removeDependency(dependency);
    EXPECT_EQ(dependency->getDisplayName(), L"[Task.A][Task.Inner]");
    EXPECT_EQ(project->getDisplayName(), L"");
    b->setName(std::wstring(5000, L'x'));
    // The name is not cut: its 5000 characters, the 6 of "[Task." and the closing bracket make
    // 5007.
    EXPECT_EQ(b->getDisplayName().size(), 5007U);
}

TEST_F(Children, ACollectionSortsNamedItemsFirstAndAppendsItself)
{
    a->setName(L"a");
    const CICollection collection = createCollection();
    for (const CIObject& object : std::initializer_list<CIObject>{a, nullptr, c, project, b})
        collection->addObject(object);
    collection->sort();
    collection->removeAt(5);
    // Appending a list to itself doubles it from 5 to 10 and must not chase its own growing end.
    collection->append(collection);

    // Names sort by character code, so the lower-case a follows B and C. The empty entry and the
    // project come after them in the order in which they were added.
    const CIObject sorted[] = {b, c, a, nullptr, project};
    ASSERT_EQ(collection->getCount(), 10U);
    for (unsigned index = 0; index < 10; ++index)
        EXPECT_EQ(collection->getObject(index), sorted[index % 5]) << index;
    EXPECT_FALSE(collection->getObject(10));
}

} // namespace
