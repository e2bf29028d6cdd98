/*
 * Copies tasks and resources, pastes them into the same project or another one, and checks what
 * the copies still refer to. A reference is kept when its target is among the pasted objects or in
 * the receiving project; otherwise it is dropped and, for the resources and links of tasks,
 * reported in the frame's output. ProjectClipboardTest covers single cases on a small plan, while
 * PastedReferences runs one test over kinds of target and ways to lose it. To paste elsewhere, the
 * tests copy first, then close the project, attach the other database and paste.
 */
#include "vu-ta/document/ProjectClipboard.h"
#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/operations/Sprints.h"

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::namesOf;

class ProjectClipboardTest : public DocumentTest {
protected:
    ProjectClipboardTest()
    {
        test::link(design, build);
        open();
    }

    // Members are initialised in the order they are declared, so phase must stay above the
    // subtasks made in it, and the plan is complete before the constructor body links and opens
    // it.
    const CITask phase = task(L"Phase");
    const CITask design = subtask(phase, L"Design", 1, ann);
    const CITask build = subtask(phase, L"Build", 1, ann);
    const CITask ship = task(L"Ship", 1);
};

TEST_F(ProjectClipboardTest, EachPasteHasFreshIdsAndItsOwnLinks)
{
    ASSERT_TRUE(manager.copyToClipboard(phase, false));
    EXPECT_TRUE(manager.canPaste());
    manager.paste();
    manager.paste();
    ASSERT_EQ(namesOf(project->tasks()), L"Phase Ship Phase Phase");
    EXPECT_EQ(currentTask(), project->getTask(3));
    EXPECT_EQ(db->getUndoCount(), 2U);

    std::set<DBUID> ids;
    // Index 1 is Ship; 0 is the original and 2 and 3 are the copies. Three trees of three tasks
    // must give 9 different ids, and each Build must depend on the Design next to it, not on that
    // of another tree.
    for (const unsigned index : {0, 2, 3}) {
        const CITask copy = project->getTask(index);
        ASSERT_EQ(namesOf(copy->tasks()), L"Design Build");
        ids.insert({copy->getUID(), copy->getTask(0)->getUID(), copy->getTask(1)->getUID()});
        EXPECT_EQ(copy->getTask(1)->getDependency(0)->getPredecessor(), copy->getTask(0));
        EXPECT_EQ(assignedResourceOf(copy->getTask(0)), ann);
    }
    EXPECT_EQ(ids.size(), 9U);

    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(namesOf(project->tasks()), L"Phase Ship Phase");
}

TEST_F(ProjectClipboardTest, WhatWasCutComesBackWithItsLinks)
{
    ASSERT_TRUE(manager.copyToClipboard(phase, false));
    // The originals are gone before the paste, so the new link cannot lean on them. A referrer
    // count of 1 means that only Build's link points to the pasted Design.
    deleteItems(phase, false);
    manager.paste();
    const CITask pasted = project->findTask(L"Phase");
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->getTask(1)->getDependency(0)->getPredecessor(), pasted->getTask(0));
    EXPECT_EQ(pasted->getTask(0)->getReferrerCount(), 1U);
}

TEST_F(ProjectClipboardTest, TasksGoByTheCurrentObjectAndKeepTheirOrder)
{
    ASSERT_TRUE(manager.copyToClipboard(ship, false));
    // Passing true adds to what the clipboard holds, false replaces it, so both Ship and Build are
    // pasted here, in the order in which they were copied.
    ASSERT_TRUE(manager.copyToClipboard(build, true));
    select(design);
    manager.paste();
    // The tasks land right behind the selected Design and before the old Build; the last one
    // pasted, at index 2, becomes current.
    EXPECT_EQ(namesOf(phase->tasks()), L"Design Ship Build Build");
    EXPECT_EQ(currentTask(), phase->getTask(2));

    // With a resource selected the tasks become its own and are assigned to it: Ship had no
    // resource and Build had Ann, yet all four copies end with Bob.
    const CIResource bob = resource(L"Bob", week);
    select(bob);
    manager.paste();
    manager.paste();
    EXPECT_EQ(namesOf(bob->tasks()), L"Ship Build Ship Build");
    for (const CITask& own : bob->tasks())
        EXPECT_EQ(assignedResourceOf(own), bob);
}

TEST_F(ProjectClipboardTest, AResourceTravelsWithoutItsTasks)
{
    // Leave belongs to Ann herself, so it shows that a copied resource leaves its own tasks behind
    // while it keeps its calendar.
    subtask(ann, L"Leave", 1, ann);
    ASSERT_TRUE(manager.copyToClipboard(ann, false));
    manager.paste();
    ASSERT_EQ(namesOf(resources->resources()), L"Ann Ann");
    EXPECT_EQ(resources->getResource(1)->getTaskCount(), 0U);
    EXPECT_EQ(resources->getResource(1)->getCalendarReference(0)->getCalendar(), week);
    EXPECT_EQ(ann->getTaskCount(), 1U);
}

TEST_F(ProjectClipboardTest, AnotherProjectTakesATaskWithoutWhatItRefersTo)
{
    ASSERT_TRUE(manager.copyToClipboard(build, false));
    manager.closeProject();
    const test::Plan other;
    manager.attachDatabase(other.db, true);
    manager.paste();
    ASSERT_EQ(namesOf(other.project->tasks()), L"Build");
    EXPECT_FALSE(assignedResourceOf(other.project->getTask(0)));
    EXPECT_EQ(other.project->getTask(0)->getDependencyCount(), 0U);
    // Both are told, the link as well as the resource.
    EXPECT_EQ(frame.output, (std::vector<std::wstring>{describeLostResources(1), describeLostDependencies(1)}));
}

TEST_F(ProjectClipboardTest, APasteSaysHowManyTasksLostTheirResource)
{
    // Build, and Design and Build below Phase, have Ann.
    ASSERT_TRUE(manager.copyToClipboard(build, false));
    ASSERT_TRUE(manager.copyToClipboard(phase, true));
    manager.paste();
    EXPECT_EQ(frame.output, std::vector<std::wstring>{}) << "Ann and Design are in the project";

    // The first database is held here across closeProject(), as it is attached again at the end.
    const sptr<CIDB> original = db;
    manager.closeProject();
    const test::Plan other;
    const CIResource eve = other.resource(L"Eve");
    manager.attachDatabase(other.db, true);
    manager.paste();
    ASSERT_EQ(namesOf(other.project->tasks()), L"Build Phase");
    // Build's link to Design finds the copy of Design, which keeps Design's id in this project.
    EXPECT_EQ(frame.output, std::vector<std::wstring>{describeLostResources(3)});
    // The loss for three tasks, the single Build and the Design and Build below Phase, is one
    // message and is presented once.
    EXPECT_EQ(frame.outputPresented, 1);

    // A task that goes to a resource has that one, and only the subtasks of Phase lose theirs.
    frame.output.clear();
    select(eve);
    manager.paste();
    ASSERT_EQ(namesOf(eve->tasks()), L"Build Phase");
    EXPECT_EQ(frame.output, std::vector<std::wstring>{describeLostResources(2)});
    manager.closeProject();
    manager.attachDatabase(original, true);
}

TEST(LostResources, AreCountedInTheLine)
{
    EXPECT_EQ(describeLostDependencies(0), L"");
    EXPECT_EQ(describeLostDependencies(2), L"2 dependencies of the pasted tasks were left out, as their other tasks "
                                           L"are not in this project. Copy the tasks together, or link them here.");
    EXPECT_EQ(describeLostResources(0), L"");
    EXPECT_EQ(describeLostResources(1), L"1 of the pasted tasks lost its resource, which is not in this project. Copy "
                                        L"the resource first, or assign the task here.");
    EXPECT_EQ(describeLostResources(3), L"3 of the pasted tasks lost their resources, which are not in this project. "
                                        L"Copy the resources first, or assign the tasks here.");
}

// A paste brings along no reference whose target the project has not, or no longer has.
enum class Target { Predecessor, Resource, Recipient };
// CopyThenDelete removes only the target, CutThenDelete removes the copied task first and then the
// target, and IntoAnotherProject deletes nothing but pastes where neither exists.
enum class Way { CopyThenDelete, CutThenDelete, IntoAnotherProject };

// GoogleTest prints parameters with operator<<, so a failing case shows these names instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, Target target)
{
    return out << (target == Target::Predecessor ? "Predecessor"
                   : target == Target::Resource  ? "Resource"
                                                 : "Recipient");
}

std::ostream& operator<<(std::ostream& out, Way way)
{
    return out << (way == Way::CopyThenDelete  ? "CopyThenDelete"
                   : way == Way::CutThenDelete ? "CutThenDelete"
                                               : "IntoAnotherProject");
}

class PastedReferences : public DocumentTest, public testing::WithParamInterface<std::tuple<Target, Way>> {
protected:
    PastedReferences()
    {
        test::link(design, build);
        // Build carries one reference of each kind under test. The issue's sender, Ann, is there
        // for comparison: no case deletes her.
        const CIIssue question = build->createIssue();
        question->setSender(ann);
        question->setRecipient(cleo);
        open();
    }

    void removeTarget(Target target)
    {
        if (target == Target::Predecessor) deleteItems(design, false);
        if (target == Target::Resource) deleteResourceConfirmed(bob);
        if (target == Target::Recipient) deleteResourceConfirmed(cleo);
    }

    const CIResource bob = resource(L"Bob", week);
    const CIResource cleo = resource(L"Cleo", week);
    const CITask design = task(L"Design", 1);
    const CITask build = task(L"Build", 1, bob);
};

TEST_P(PastedReferences, AreDroppedWhenTheirTargetIsGone)
{
    const auto [target, way] = GetParam();
    ASSERT_TRUE(manager.copyToClipboard(build, false));
    const test::Plan other;
    other.commit();
    if (way == Way::CutThenDelete) deleteItems(build, false);
    if (way == Way::IntoAnotherProject) {
        manager.closeProject();
        manager.attachDatabase(other.db, true);
    } else {
        removeTarget(target);
    }
    CIDB& pastedInto = way == Way::IntoAnotherProject ? *other.db : *db;
    // Counted after the deletions above, so the check at the end sees the step of the paste alone.
    const unsigned undoSteps = pastedInto.getUndoCount();

    manager.paste();
    const CITask copy = currentTask();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), L"Build");
    EXPECT_TRUE(copy->checkReferences(true));
    const CIIssue question = copy->getIssue(0);
    ASSERT_TRUE(question);
    switch (target) {
    case Target::Predecessor: EXPECT_EQ(copy->getDependencyCount(), 0U); break;
    // The assignment goes as a whole, whereas an issue keeps its recipient reference with a null
    // id.
    case Target::Resource: EXPECT_FALSE(copy->hasAssignment()); break;
    case Target::Recipient:
        EXPECT_TRUE(question->getRecipientRef()->getTargetUID().isNull());
        // Ann is still in the first project, so the sender is lost only in the other one.
        EXPECT_EQ(question->getSenderRef()->getTargetUID().isNull(), way == Way::IntoAnotherProject);
        break;
    }
    // A reference whose target is still there must survive, even when Build itself was cut.
    if (way != Way::IntoAnotherProject && target != Target::Predecessor) {
        ASSERT_EQ(copy->getDependencyCount(), 1U);
        EXPECT_EQ(copy->getDependency(0)->getPredecessor(), design);
    }
    if (way != Way::IntoAnotherProject && target != Target::Resource) {
        EXPECT_EQ(assignedResourceOf(copy), bob);
    }

    EXPECT_EQ(pastedInto.getUndoCount(), undoSteps + 1);
    EXPECT_TRUE(manager.undo());
    // The handle still yields the id after the undo, and the lookup by that id must find nothing.
    EXPECT_EQ(pastedInto.getObject(copy->getUID()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ProjectClipboard, PastedReferences,
                         testing::Combine(testing::Values(Target::Predecessor, Target::Resource, Target::Recipient),
                                          testing::Values(Way::CopyThenDelete, Way::CutThenDelete,
                                                          Way::IntoAnotherProject)));

// What cannot stand without a target that the other project lacks goes with it: a calendar period without its
// calendar, a sprint member without its resource, with the member's reservation.
TEST_F(ProjectClipboardTest, InAnotherProjectAPeriodOrASprintMemberGoesWithoutItsTarget)
{
    ann->createCalendarReference()->setCalendar(calendar(L"Night"));
    const CITask sprint = task(L"Sprint", 5);
    sprint->setType(eTaskType::Sprint);
    createSprintReserveTask(sprint, {ann});
    ASSERT_EQ(sprint->getSprintAssign(0)->getReservation()->getName(), L"Sprint Reserve");

    for (const CIObject& copied : std::initializer_list<CIObject>{ann, sprint}) {
        ASSERT_TRUE(manager.copyToClipboard(CIItem{copied}, false));
        const test::Plan other;
        other.calendar(L"Night"); // another calendar than Ann's, though of the same name
        other.commit();
        const sptr<CIDB> original = db;
        manager.closeProject();
        manager.attachDatabase(other.db, true);
        manager.paste();

        // The conversion gives an empty handle for an object that is no resource, which is how the
        // sprint gets to the other branch.
        if (CIResource{copied}) {
            const CIResource pasted = other.resources->findResource(L"Ann");
            ASSERT_TRUE(pasted);
            EXPECT_EQ(pasted->getCalendarReferenceCount(), 0U) << "neither of Ann's calendars is in the other project";
        } else {
            const CITask pasted = other.project->findTask(L"Sprint");
            ASSERT_TRUE(pasted);
            EXPECT_EQ(pasted->getSprintAssignCount(), 0U);
        }
        EXPECT_TRUE(other.root->checkReferences(true));
        manager.closeProject();
        // The next round copies from the first database, so it has to be attached again.
        manager.attachDatabase(original, true);
    }
}

TEST_F(ProjectClipboardTest, ATaskPastedUnderAResourceOfAnotherProjectKeepsItsPercentage)
{
    build->getAssignment()->setPercentage(50);
    ASSERT_TRUE(manager.copyToClipboard(build, false));
    manager.closeProject();
    const test::Plan other;
    const CIResource eve = other.resource(L"Eve");
    manager.attachDatabase(other.db, true);
    // Ann is not in this project, but the selected resource takes her place in the assignment, so
    // its 50 percent survives.
    select(eve);
    manager.paste();
    ASSERT_EQ(eve->getTaskCount(), 1U);
    const CIResourceAssignment assignment = eve->getTask(0)->getAssignment();
    ASSERT_TRUE(assignment);
    EXPECT_EQ(assignment->getResource(), eve);
    EXPECT_EQ(assignment->getPercentage(), 50U);
    EXPECT_TRUE(eve->getTask(0)->checkReferences(true));
}

TEST_F(ProjectClipboardTest, PlainTextIsNotPasted)
{
    // The text is also the name of a task in the plan, which must not matter. paste() is called
    // although canPaste() is false, to show that it then changes nothing.
    manager.copyTextToClipboard(L"Phase");
    EXPECT_FALSE(manager.canPaste());
    manager.paste();
    EXPECT_FALSE(db->isModified());
}

} // namespace
