/*
 * Checks what goes along with a deleted task or resource, and when a deletion is refused. The
 * fixture builds one small plan with KickOff, Phase holding A and B, and Ship, where Ship depends
 * on both Phase and B. The tests then call deleteItems or deleteResourceConfirmed, read the plan
 * back, and undo to see that one step restores everything. The frame of the fixture stands in for
 * the user: messageAnswer is the reply to a question, and messages collects what was shown.
 */
#include "vu-ta/document/operations/Deleting.h"

#include "schedcore/ProjectCheck.h"
#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/document/operations/Sprints.h"

#include <functional>

namespace {

using test::namesOf;

// Members are initialised in the order they are declared, so phase has to stand before a and b,
// which are created below it.
class DeletingTest : public DocumentTest {
protected:
    // The tasks already exist when this body runs. The order of the links fixes the indexes the
    // tests use: dependency 0 of Ship is Phase, dependency 1 is B. open() comes last, so that
    // building the plan counts neither as a modification nor as an undo step.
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
    // With false the children go too, so Ship loses the link to Phase and the one to B. With true
    // the children move up into the place of their parent.
    deleteItems(phase, false);
    EXPECT_EQ(ship->getDependencyCount(), 0U);
    // The selection passes to the next sibling of the deleted task.
    EXPECT_EQ(currentTask(), ship);

    EXPECT_TRUE(manager.undo());
    ASSERT_EQ(ship->getDependencyCount(), 2U);
    EXPECT_EQ(ship->getDependency(1)->getPredecessor()->getName(), L"B");
}

TEST_F(DeletingTest, ChildrenTakeThePlaceUnlessOneIsLocked)
{
    // One locked child is enough to refuse the whole deletion: A does not move up on its own, and
    // the plan stays unmodified.
    b->setWritable(false, false);
    deleteItems(phase, true);
    EXPECT_FALSE(db->isModified());

    b->setWritable(true, false);
    deleteItems(phase, true);
    EXPECT_EQ(namesOf(project->tasks()), L"KickOff A B Ship");
    // The link to Phase went with it, while the link to B stays because B itself survived.
    ASSERT_EQ(ship->getDependencyCount(), 1U);
    EXPECT_EQ(ship->getDependency(0)->getPredecessor(), b);

    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(namesOf(project->getTask(1)->tasks()), L"A B");
}

TEST_F(DeletingTest, AnAssignedResourceGoesOnlyWhenAllowedAndConfirmed)
{
    // Three attempts: with the resource list locked, with the question cancelled, and with it
    // confirmed. The single message expected after the first two shows that the locked list is
    // refused before anything is asked.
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
    // The resource and its assignments to A and B go in one undo step.
    EXPECT_EQ(db->getUndoCount(), 1U);
}

// In a shared project a task that another user's task depends on stays, since that task cannot let go of it.
TEST_F(DeletingTest, WhatALockedTaskRefersToStaysAndTheUserHearsWhy)
{
    const CITask locked = task(L"Locked");
    // B now has two followers, Ship and Locked, so either of them can hold back its deletion.
    test::link(b, locked);
    ship->setWritable(false, true);
    locked->setWritable(false, true);
    ASSERT_TRUE(db->commitChanges());
    // Taken after the commit, so that an equal count after the next commit proves that the refused
    // deletions left nothing to record.
    const unsigned steps = db->getUndoCount();

    deleteItems(phase, false);
    deleteItems(b, false);
    ASSERT_TRUE(db->commitChanges());
    EXPECT_EQ(db->getUndoCount(), steps);
    ASSERT_EQ(frame.messages.size(), 2U);
    EXPECT_TRUE(frame.messages[0].starts_with(L"Delete: [Task.Phase] cannot be deleted, because [Task.Ship]"))
        << frame.messages[0];
    EXPECT_TRUE(frame.messages[1].ends_with(L"refers to it and is not locked by you.")) << frame.messages[1];

    // Subtasks that take the place of their parent do not count.
    ship->setWritable(true, true);
    // Ship is writable again and can drop its link to Phase. Locked still is not, but it depends
    // on B, which survives, so it need not change. Ship goes from two links to one, and Locked
    // keeps its one.
    deleteItems(phase, true);
    EXPECT_EQ(namesOf(project->tasks()), L"KickOff A B Ship Locked");
    EXPECT_EQ(ship->getDependencyCount(), 1U);
    EXPECT_EQ(locked->getDependencyCount(), 1U);
}

// Of several tasks that hold on to a resource, the message names the first in the plan, whatever their ids.
TEST_F(DeletingTest, AResourceThatLockedTasksAssignStaysAndTheFirstOfThemIsNamed)
{
    const CITask c = subtask(phase, L"C", 1, ann);
    const CITask d = task(L"D", 1, ann);
    // The plan order of the holders is A, B, C, D, so the message has to name A.
    for (const CITask& holder : {a, b, c, d})
        holder->setWritable(false, true);
    ASSERT_TRUE(db->commitChanges());
    deleteResourceConfirmed(ann);
    EXPECT_EQ(resources->getResourceCount(), 1U);
    ASSERT_EQ(frame.messages.size(), 1U);
    EXPECT_TRUE(
        frame.messages[0].starts_with(L"Delete: [Resource.Ann] cannot be deleted, because [Task.Phase][Task.A] "))
        << frame.messages[0];
}

// An issue, a sprint or a part file's list would otherwise name an object that is gone, which the check calls damage.
TEST_F(DeletingTest, WhatElseReferredToTheDeletedLetsGoInTheSameStep)
{
    const CIResource bob = resource(L"Bob", week);
    const CIIssue question = kickOff->createIssue();
    question->setSender(bob);
    question->setRecipient(ann);
    const CISprintAssignment share = kickOff->createSprintAssign();
    share->setResource(bob);
    const CIFileInclude part = root->createConfiguration()->createInclude();
    // The list holds A, Bob and Ship. Deleting Phase takes A out, deleting Bob takes him out, and
    // Ship remains as entry 0.
    for (const CIObject& listed : std::initializer_list<CIObject>{a, bob, ship})
        part->appendObject(CIItem{listed});
    ASSERT_TRUE(db->commitChanges());

    deleteItems(phase, false);
    deleteResourceConfirmed(bob);
    // Just the reference to the deleted resource is cleared; the recipient Ann stays in the same
    // issue.
    EXPECT_TRUE(question->getSenderRef()->getTargetUID().isNull());
    EXPECT_EQ(question->getRecipient(), ann);
    EXPECT_EQ(kickOff->getSprintAssignCount(), 0U);
    ASSERT_EQ(part->getObjectCount(), 1U);
    EXPECT_EQ(part->getObject(0), ship);
    EXPECT_EQ(ProjectCheck::integrityCheck(db.get(), nullptr), 0);

    // Two deletions made two steps. The second undo runs only if the first succeeded.
    EXPECT_TRUE(manager.undo() && manager.undo());
    EXPECT_EQ(question->getSender()->getName(), L"Bob");
    EXPECT_EQ(kickOff->getSprintAssignCount(), 1U);
    EXPECT_EQ(part->getObjectCount(), 3U);
    EXPECT_EQ(ProjectCheck::integrityCheck(db.get(), nullptr), 0);
}

// A script can make a task depend on a sprint's reservation; that link goes with the reservation, whichever way.
TEST_F(DeletingTest, LinksToAReservationGoWithTheSprintOrItsMember)
{
    const CITask sprint = task(L"Sprint", 5);
    sprint->setType(eTaskType::Sprint);
    subtask(sprint, L"Story");
    const CITask follow = task(L"Follow");
    const CIResource bob = resource(L"Bob", week);
    createSprintReserveTask(sprint, {ann, bob});
    // Reservations follow the order of the resources passed in, so index 1 is Bob's. Follow
    // depends on that one alone.
    test::link(sprint->getSprintAssign(1)->getReservation(), follow);
    ASSERT_TRUE(db->commitChanges());
    // Bob is assigned to his reservation, so deleting him asks for confirmation.
    frame.messageAnswer = IDOK;

    // Tasks are looked up by name each time, so that no check relies on a handle taken before a
    // deletion and its undo.
    const auto find = [&](std::wstring_view name) { return project->findTask(name); };
    const auto links = [&] { return find(L"Follow")->getDependencyCount(); };
    const auto sound = [&] {
        return root->checkReferences(true) && ProjectCheck::integrityCheck(db.get(), nullptr) == 0;
    };
    // The last way deletes nothing by name: asking for reservations for Ann alone drops the one
    // for Bob.
    const struct {
        const char* name;
        std::function<void()> remove;
    } ways[] = {
        {"Del", [&] { deleteItems(find(L"Sprint"), false); }},
        {"Ctrl+Del", [&] { deleteItems(find(L"Sprint"), true); }},
        {"Del of the member", [&] { deleteResourceConfirmed(resources->findResource(L"Bob")); }},
        {"the member taken out", [&] { createSprintReserveTask(find(L"Sprint"), {resources->findResource(L"Ann")}); }},
    };
    // Each way is removed, undone, redone and undone again, so the link count runs 0, 1, 0, 1. The
    // last undo also gives the next way the full plan to start from.
    for (const auto& [name, remove] : ways) {
        remove();
        EXPECT_EQ(links(), 0U) << name;
        EXPECT_TRUE(sound()) << name;
        ASSERT_TRUE(manager.undo()) << name;
        EXPECT_EQ(links(), 1U) << name;
        EXPECT_TRUE(sound()) << name;
        ASSERT_TRUE(manager.redo()) << name;
        EXPECT_EQ(links(), 0U) << name;
        EXPECT_TRUE(sound()) << name;
        ASSERT_TRUE(manager.undo()) << name;
    }
}

} // namespace
