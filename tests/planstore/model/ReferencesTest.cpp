/*
 * Checks the references between plan objects: a target counts those who refer to it, and setting,
 * clearing, copying, deleting and undoing must keep both sides in step. References covers single
 * links, handles and includes. Copying moves A and C under B, so that the subtree has an inner
 * link from C to A and an outward reference to Ann. Many tests end with checkReferences(true),
 * which also asks whether the targets know their referrers.
 */
#include "objstore/DatabaseScopes.h"
#include "tests/support/Plan.h"

#include <gtest/gtest.h>

namespace {

using test::namesOf;

struct References : testing::Test, test::Plan {
    CIResource ann = resource(L"Ann");
    CITask a = task(L"A", 1, ann);
    CITask b = task(L"B");
    CITask c = task(L"C");
    CIDependency dependency = test::link(a, c);
    test::ChangeRecorder events{db};
};

TEST_F(References, RetargetingTellsBothTargetsAndThenTheOwner)
{
    dependency->setPredecessor(b);
    EXPECT_EQ(events.take(), L"A:0 B:0 Dependency:105");
    EXPECT_EQ(a->getReferrerCount(), 0U);
    EXPECT_EQ(*referrersOf<CIIDependency>(b).begin(), dependency);
    EXPECT_FALSE(b->getReferrer(1));
    EXPECT_TRUE(b->getReferrerUID(1).isNull());

    // Setting the target that is already there changes nothing, and neither does the second
    // nullptr, so the log holds the entries of one real change.
    dependency->setPredecessor(b);
    dependency->setPredecessor(nullptr);
    dependency->setPredecessor(nullptr);
    EXPECT_EQ(events.take(), L"B:0 Dependency:105");
}

TEST_F(References, EachReferenceCountsAtItsTarget)
{
    const CIIssue issue = b->createIssue();
    issue->setSender(ann);
    issue->setRecipient(ann);
    // One comes from the assignment of A and two from the issue, which counts once as sender and
    // once as recipient.
    EXPECT_EQ(ann->getReferrerCount(), 3U);
    EXPECT_EQ(std::ranges::distance(referrersOf<CIIIssue>(ann)), 2);
    b->removeIssue(issue);
    EXPECT_EQ(ann->getReferrerCount(), 1U);

    // Drops the count at A behind the link's back. The link still resolves, so the check with
    // false passes, while the one with true misses the referrer at its target.
    a->removeReferrer(dependency->getUID());
    EXPECT_TRUE(c->checkReferences(false));
    EXPECT_FALSE(c->checkReferences(true));
}

TEST_F(References, WhatCannotStandWithoutADeletedTargetGoesWithItUntilUndo)
{
    // Closes the set-up as a step of its own, so that the undo below takes back the removal alone.
    commit();
    resources->removeResource(ann);
    EXPECT_FALSE(a->hasAssignment());

    commit();
    ASSERT_TRUE(db->undo());
    ASSERT_TRUE(assignedResourceOf(a));
    EXPECT_EQ(assignedResourceOf(a)->getName(), L"Ann");
    EXPECT_TRUE(root->checkReferences(true));
    ASSERT_TRUE(db->redo());
    EXPECT_FALSE(assignedResourceOf(a));
}

TEST_F(References, AHandleIgnoresTheWritableFlagButNeedsADatabase)
{
    const sptr<CIDBRef> handle = dependency->getPredecessorRef();
    EXPECT_EQ(handle->getTargetType(), eCIObjectType::Task);
    dependency->setWritable(false, false);
    dependency->setPredecessor(b);
    EXPECT_EQ(handle->getTarget(), a);
    handle->setTarget(b);
    EXPECT_EQ(events.take(), L"A:0 B:0 Dependency:0");

    // Writable again, so that what is refused below is due to the missing database and not to the
    // flag.
    dependency->setWritable(true, false);
    c->removeDependency(dependency);
    handle->setTarget(a);
    EXPECT_EQ(handle->getTargetUID(), b->getUID());
    EXPECT_FALSE(handle->getTarget());
    dependency->setPredecessor(a);
    EXPECT_EQ(a->getReferrerCount(), 0U);
}

TEST_F(References, AnIncludeListsObjectsWithoutOwningThem)
{
    const CIFileInclude include = root->createConfiguration()->createInclude();
    events.take();
    include->appendObject(b);
    EXPECT_EQ(events.take(), L"B:0 B:0 FileInclude:0");
    // B is now listed twice, as B A C B. Removing it takes the last entry, and the index 9 is cut
    // to the end, which leaves B C A.
    for (const CITask& listed : {a, c, b})
        include->appendObject(listed);
    events.take();

    EXPECT_TRUE(include->removeObject(b));
    include->moveObject(a, 9);
    EXPECT_EQ(events.take(), L"B:0 FileInclude:103");
    EXPECT_EQ(include->getObject(0), b);
    EXPECT_EQ(include->getObject(2), a);
    EXPECT_TRUE(root->validate(true));

    project->removeTask(c);
    EXPECT_TRUE(root->validate(true)) << "the include forgets what leaves the project";
    EXPECT_EQ(include->getObjectCount(), 2U);
    events.take();
    include->removeAllObjects();
    // Clearing an empty list still reports a change, hence the second FileInclude:103.
    include->removeAllObjects();
    EXPECT_EQ(events.take(), L"B:0 A:0 FileInclude:103 FileInclude:103");
}

struct Copying : References {
    Copying()
    {
        b->addTask(a);
        b->addTask(c);
        a->setCalculatedCost(12.5);
    }
};

TEST_F(Copying, WithinAProjectTheCopyHasFreshIdsAndItsInnerLinksFollow)
{
    const CITask copy = project->addTaskCopy(b);
    ASSERT_EQ(namesOf(copy->tasks()), L"A C");
    EXPECT_NE(copy->getTask(0)->getUID(), a->getUID());
    EXPECT_EQ(copy->getTask(0)->getCalculatedCost(), 12.5);
    EXPECT_EQ(copy->getTask(1)->getDependency(0)->getPredecessor(), copy->getTask(0));
    EXPECT_EQ(assignedResourceOf(copy->getTask(0)), ann);
    // The copied link points to the copied A, so the old A keeps its one referrer, while Ann, who
    // lies outside the subtree, gains one.
    EXPECT_EQ(a->getReferrerCount(), 1U);
    EXPECT_EQ(ann->getReferrerCount(), 2U);
    EXPECT_TRUE(root->checkReferences(true));
}

TEST_F(Copying, IntoAnotherProjectTheCopyKeepsItsIdsAndRegistersItsLinks)
{
    const test::Plan other;
    test::ChangeRecorder heard{other.db};
    other.resources->addResourceCopy(ann);
    const CITask copy = other.project->addTaskCopy(b);
    EXPECT_EQ(copy->getTask(1)->getDependency(0)->getUID(), dependency->getUID());
    EXPECT_EQ(copy->getTask(0)->getReferrerCount(), 1U);
    EXPECT_TRUE(other.root->checkReferences(true));
    EXPECT_EQ(heard.take(), L"ResourceRoot:119 ProjectRoot:126 Ann:0 A:0");
}

// Each in the way that its kind allows: a link, an assignment, a sprint member or a calendar period goes, a reference
// is emptied, an include forgets it.
TEST_F(Copying, IntoAnotherProjectTheCopyGivesUpWhatThatProjectLacksUnlessItIsStored)
{
    const CITask outsider = task(L"Outsider");
    const CIDependency onOutsider = test::link(outsider, b);
    b->createIssue()->setSender(ann);
    b->createSprintAssign()->setResource(ann);
    const CIConfiguration configuration = root->createConfiguration();
    for (const CITask& listed : {a, outsider})
        configuration->createInclude()->appendObject(listed);
    const CICalendar week = calendar();
    week->setFreeDays(freeDays(L"Holidays", {1}));

    const test::Plan other;
    // Copied before the configuration below, whose first include can then resolve the id of A to
    // this copy.
    const CITask copy = other.project->addTaskCopy(b);
    EXPECT_EQ(copy->getDependencyCount(), 0U);
    EXPECT_EQ(copy->getTask(1)->getDependency(0)->getPredecessor(), copy->getTask(0));
    EXPECT_FALSE(copy->getTask(0)->hasAssignment());
    EXPECT_EQ(copy->getSprintAssignCount(), 0U);
    ASSERT_EQ(copy->getIssueCount(), 1U);
    EXPECT_TRUE(copy->getIssue(0)->getSenderRef()->getTargetUID().isNull());
    const CIConfiguration configurationCopy = other.root->addConfigurationCopy(configuration);
    EXPECT_EQ(configurationCopy->getInclude(0)->getObject(0), copy->getTask(0));
    EXPECT_EQ(configurationCopy->getInclude(1)->getObjectCount(), 0U);
    ann->createCalendarReference()->setCalendar(week);
    // The calendar is not in the other project yet; it is copied on the next line, too late for
    // this period.
    EXPECT_EQ(other.resources->addResourceCopy(ann)->getCalendarReferenceCount(), 0U);
    EXPECT_TRUE(other.resources->addCalendarCopy(week)->getFreeDaysRef()->getTargetUID().isNull());
    const CITask lone = other.task(L"Lone");
    EXPECT_FALSE(lone->addDependencyCopy(onOutsider));
    EXPECT_EQ(lone->getDependencyCount(), 0U);
    EXPECT_TRUE(other.root->checkReferences(true));

    // A stored object keeps the ids it refers to, even where nothing in its project answers to
    // them.
    const CITask stored{other.root->createStoredObject()->setContainedObjectCopy(b)};
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getDependency(0)->getPredecessorRef()->getTargetUID(), outsider->getUID());
    EXPECT_EQ(stored->getTask(0)->getAssignment()->getResourceRef()->getTargetUID(), ann->getUID());
}

TEST_F(Copying, AnObjectThatComesBackUnderItsIdLearnsOfItsReferrers)
{
    const CITask outsider = task(L"Outsider", 1, ann);
    test::link(c, outsider);
    const CIIssue issue = outsider->createIssue();
    issue->setSender(ann);
    issue->setRecipient(ann);
    const test::Plan clipboard;
    const CIResource cutResource = clipboard.resources->addResourceCopy(ann);
    const CITask cutTask = clipboard.project->addTaskCopy(b);
    // Unknown to the targets, as in a file whose counts missed them, and so still naming what is cut.
    ann->removeReferrer(outsider->getAssignment()->getUID());
    ann->removeReferrer(issue->getUID());
    ann->removeReferrer(issue->getUID());
    c->removeReferrer(outsider->getDependency(0)->getUID());
    ASSERT_TRUE(resources->removeResource(ann));
    ASSERT_TRUE(project->removeTask(b));
    commit();
    // The link outlived C, its target, because the removal goes by the counts kept at the target
    // and this one had been taken out.
    ASSERT_EQ(outsider->getDependencyCount(), 1U);

    const auto expectRejoined = [&] {
        // Three come from Outsider, as assignment, sender and recipient, and one from the
        // assignment of the pasted A.
        EXPECT_EQ(resources->getResource(0)->getReferrerCount(), 4U);
        EXPECT_EQ(project->findTask(L"B")->findTask(L"C")->getReferrerCount(), 1U);
        EXPECT_TRUE(root->checkReferences(true));
    };
    const auto paste = [&] {
        {
            const IdMappingGuard batch{db};
            // The task goes in before the resource that its assignment names; within one batch the
            // assignment survives that order.
            project->addTaskCopy(cutTask);
            resources->addResourceCopy(cutResource);
        }
        commit();
    };
    paste();
    expectRejoined();
    ASSERT_TRUE(db->undo() && db->redo());
    expectRejoined();
    ASSERT_TRUE(db->undo());
    paste();
    expectRejoined();
    paste(); // under fresh ids, which nothing outside names
    // Still 4 and 1: the second copies refer to one another and not to the first ones, or Ann
    // would now count 5.
    expectRejoined();
}

TEST_F(Copying, AReferenceSetDuringTheBatchCountsOnce)
{
    const CIResource ben = resource(L"Ben");
    {
        const IdMappingGuard batch{db};
        // The copy is given Ben before the batch ends, so the reference to Ann that it was copied
        // with must not be counted at the end as well.
        test::assign(project->addTaskCopy(a), ben);
    }
    EXPECT_EQ(ann->getReferrerCount(), 1U);
    EXPECT_EQ(ben->getReferrerCount(), 1U);
}

TEST_F(Copying, IntoItselfCopiesTheSubtreeAsItWas)
{
    // The target A lies inside the source B. The subtree is copied as it stood before, so the A in
    // the copy has no subtasks instead of holding the copy again.
    const CITask copy = a->addTaskCopy(b);
    EXPECT_EQ(namesOf(copy->tasks()), L"A C");
    EXPECT_EQ(copy->getTask(0)->getTaskCount(), 0U);
    b->copyFrom(b.get());
    EXPECT_EQ(namesOf(b->tasks()), L"A C A C");
    EXPECT_TRUE(root->checkReferences(true));
}

} // namespace
