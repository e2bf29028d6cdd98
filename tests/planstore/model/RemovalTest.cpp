/*
 * Checks that what leaves a project is let go of by its referrers in the same step, and that the
 * removal is refused when a locked object would have to let go. Referring builds a plan full of
 * references, and referrers() boils them down to one line of text, which is compared after the
 * removal, the undo, the redo and a save with reopening. A Way pairs a removal with the line
 * expected after it.
 */
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "tests/support/Plan.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <vector>

namespace {

// A plan in which everything that can refer to something does, each referrer named by what it refers to.
struct Referring : test::Plan {
    explicit Referring(const std::wstring& path) : Plan(path)
    {
        holidays->setName(L"Holidays");
        night->setFreeDays(holidays);
        // Bob now has two calendar periods, one for the calendar he was created with and this one.
        bob->createCalendarReference()->setCalendar(night);
        test::link(design, ship);
        test::link(draft, ship);
        reviewer->setRecipient(bob);

        const CISprintAssignment member = sprint->createSprintAssign();
        member->setResource(bob);
        // Builds a chain: Bob is named by the sprint member, the member holds this reservation,
        // and Follow has the reservation as its predecessor. Removing Bob therefore has to reach
        // as far as the link in Follow.
        const CITask reserve = member->createReservation();
        reserve->setName(L"Reserve");
        test::assign(reserve, bob);
        test::link(reserve, follow);

        root->createConfiguration()->createInclude()->appendObject(CIItem{design});
        // Ends the set-up as one step, so that a later undo takes back just the removal.
        commit();
    }

    // These are created in the order of declaration, before the constructor body links them. The
    // order matters: ship uses bob, draft uses group, and reviewer uses ship.
    CICalendar night = calendar(L"Night");
    CIFreeDaySet holidays = freeDays(L"Holidays", {test::PlanStartDay});
    CIResource bob = resource(L"Bob", calendar());
    CITask design = task(L"Design", 1);
    CITask group = task(L"Group");
    CITask draft = subtask(group, L"Draft", 1);
    CITask ship = task(L"Ship", 1, bob);
    CITask sprint = task(L"Sprint", 5);
    CITask follow = task(L"Follow", 1);
    CIIssue reviewer = ship->createIssue();
};

// What the referrers show, read afresh each time: an undo gives removed objects back as new instances.
std::wstring referrers(const test::Plan& plan)
{
    const CIProjectRoot project = plan.project;
    const auto predecessors = [&](std::wstring_view name) {
        std::wstring names;
        const CITask task = project->findTask(name);
        // A task that is gone gives an empty list here, while a link whose target does not resolve
        // is shown as a question mark, so that a dangling link cannot pass for a removed one.
        for (unsigned index = 0; task && index < task->getDependencyCount(); ++index) {
            const CITask predecessor = task->getDependency(index)->getPredecessor();
            names += predecessor ? predecessor->getName() : L"?";
        }
        return names;
    };
    const CITask ship = project->findTask(L"Ship");
    const CITask sprint = project->findTask(L"Sprint");
    const CIResource bob = plan.resources->findResource(L"Bob");
    const CICalendar night = plan.resources->findCalendar(L"Night");
    const CIFreeDaySet days = night ? night->getFreeDays() : CIFreeDaySet{};
    const CIFileInclude include = plan.root->getConfiguration(0)->getInclude(0);
    const CIResource recipient = ship ? ship->getIssue(0)->getRecipient() : CIResource{};
    return L"ship<" + predecessors(L"Ship") + L"> follow<" + predecessors(L"Follow") + L"> assigned<" +
           (ship && assignedResourceOf(ship) ? L"Bob" : L"") + L"> members<" +
           std::to_wstring(sprint ? sprint->getSprintAssignCount() : 0) + L"> periods<" +
           std::to_wstring(bob ? bob->getCalendarReferenceCount() : 0) + L"> days<" + (days ? days->getName() : L"") +
           L"> include<" + std::to_wstring(include->getObjectCount()) + L"> recipient<" +
           (recipient ? recipient->getName() : L"") + L">";
}

// The names of predecessors are run together without a separator, so DesignDraft stands for two
// links.
const std::wstring AllThere =
    L"ship<DesignDraft> follow<Reserve> assigned<Bob> members<1> periods<2> days<Holidays> include<1> recipient<Bob>";

struct Way {
    const char* name;
    std::function<void(const test::Plan&)> remove;
    // When Bob goes, for example, his assignment to Ship, the sprint member and his periods
    // vanish. The member takes Reserve along, and with it the link in Follow, so follow is empty
    // too. The issue stays, with its recipient emptied.
    std::wstring after;
};

// Each of the ways by which an object can leave the project.
const Way Ways[] = {
    {"a predecessor", [](const test::Plan& plan) { plan.project->removeTask(plan.project->findTask(L"Design")); },
     L"ship<Draft> follow<Reserve> assigned<Bob> members<1> periods<2> days<Holidays> include<0> recipient<Bob>"},
    {"the subtasks of a group", [](const test::Plan& plan) { plan.project->findTask(L"Group")->removeAllTasks(); },
     L"ship<Design> follow<Reserve> assigned<Bob> members<1> periods<2> days<Holidays> include<1> recipient<Bob>"},
    {"a resource that is assigned, a sprint member and an issue's recipient",
     [](const test::Plan& plan) { plan.resources->removeResource(plan.resources->findResource(L"Bob")); },
     L"ship<DesignDraft> follow<> assigned<> members<0> periods<0> days<Holidays> include<1> recipient<>"},
    {"a calendar that a period names",
     [](const test::Plan& plan) { plan.resources->removeCalendar(plan.resources->findCalendar(L"Night")); },
     L"ship<DesignDraft> follow<Reserve> assigned<Bob> members<1> periods<1> days<> include<1> recipient<Bob>"},
    {"a free day set that a calendar uses",
     [](const test::Plan& plan) { plan.resources->removeFreeDaySet(plan.resources->getFreeDaySet(0)); },
     L"ship<DesignDraft> follow<Reserve> assigned<Bob> members<1> periods<2> days<> include<1> recipient<Bob>"},
    {"a sprint with its reservation",
     [](const test::Plan& plan) { plan.project->removeTask(plan.project->findTask(L"Sprint")); },
     L"ship<DesignDraft> follow<> assigned<Bob> members<0> periods<2> days<Holidays> include<1> recipient<Bob>"},
    {"a sprint member alone",
     [](const test::Plan& plan) {
         const CITask sprint = plan.project->findTask(L"Sprint");
         // The sprint itself stays, but the member takes its reservation along, so Follow loses
         // its link just as when the whole sprint goes.
         sprint->removeSprintAssign(sprint->getSprintAssign(0));
     },
     L"ship<DesignDraft> follow<> assigned<Bob> members<0> periods<2> days<Holidays> include<1> recipient<Bob>"},
};

class Removing : public testing::TestWithParam<Way> {
protected:
    const test::TempFolder folder;
    const std::wstring path = folder / L"plan.px";
};

TEST_P(Removing, LetsGoOfEveryReferenceInTheSameStep)
{
    const Referring plan{path};
    ASSERT_EQ(referrers(plan), AllThere);

    GetParam().remove(plan);
    // Read before the commit, so the letting go cannot have been put off until then.
    EXPECT_EQ(referrers(plan), GetParam().after);
    EXPECT_TRUE(plan.root->checkReferences(true));
    plan.commit();

    ASSERT_TRUE(plan.db->undo());
    EXPECT_EQ(referrers(plan), AllThere);
    EXPECT_TRUE(plan.root->checkReferences(true));
    ASSERT_TRUE(plan.db->redo());
    EXPECT_EQ(referrers(plan), GetParam().after);
    EXPECT_TRUE(plan.root->checkReferences(true));

    ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    const test::Plan reopened = test::Plan::open(path);
    // An include's list is read back from its part file, and this one names none.
    EXPECT_EQ(referrers(reopened), std::regex_replace(GetParam().after, std::wregex(L"include<1>"), L"include<0>"));
    EXPECT_TRUE(reopened.root->checkReferences(true)) << "the saved file names an object that is not in it";
}

// The tests are named by index, since Google Test allows no spaces in a test name and the
// descriptions in Way have them.
INSTANTIATE_TEST_SUITE_P(EachWay, Removing, testing::ValuesIn(Ways),
                         [](const testing::TestParamInfo<Way>& info) { return std::to_string(info.index); });

// A locked object of a shared project cannot let go, so what it refers to cannot go either.
TEST(RemovingBesideALock, IsRefusedAndChangesNothing)
{
    const test::TempFolder folder;
    const Referring plan{folder / L"plan.px"};
    plan.project->findTask(L"Ship")->setWritable(false, true);
    const CITask design = plan.project->findTask(L"Design");
    const unsigned changes = plan.db->getModificationCount();
    // Ship's first link is the one to Design. The search gives the object that holds the
    // reference, here the link, and not the task that owns it.
    EXPECT_EQ(plan.db->findFixedReferrer(design.get()), plan.project->findTask(L"Ship")->getDependency(0));
    EXPECT_FALSE(plan.project->removeTask(design));
    EXPECT_FALSE(plan.resources->removeResource(plan.resources->findResource(L"Bob")));
    EXPECT_EQ(referrers(plan), AllThere);
    // The same count means that nothing was modified on the way to either refusal.
    EXPECT_EQ(plan.db->getModificationCount(), changes);

    const CITask group = plan.project->findTask(L"Group");
    const auto subtasksStay = [&](CIIObject& object) { return object.getParent() == group; };
    EXPECT_TRUE(plan.db->findFixedReferrer(group.get()));
    // Draft, a subtask of Group, is a predecessor of the locked Ship and so blocks the removal of
    // Group. The predicate tells which objects stay behind, and with Draft staying nothing locked
    // is in the way.
    EXPECT_FALSE(plan.db->findFixedReferrer(group.get(), subtasksStay));
}

// What goes with the object, as a sprint member goes with its resource, takes its own referrers' links along.
TEST(RemovingBesideALock, IsRefusedWhenALockedObjectRefersToWhatGoesWithIt)
{
    const test::TempFolder folder;
    const Referring plan{folder / L"plan.px"};
    const CITask follow = plan.project->findTask(L"Follow");
    follow->setWritable(false, true);
    const CIResource bob = plan.resources->findResource(L"Bob");
    // The search goes from Bob to his sprint member, on to Reserve and from there to the link in
    // Follow, so it takes in what would go along and not just direct referrers.
    EXPECT_EQ(plan.db->findFixedReferrer(bob.get()), follow->getDependency(0));
    EXPECT_FALSE(plan.resources->removeResource(bob));
    EXPECT_EQ(referrers(plan), AllThere);
    EXPECT_TRUE(plan.root->checkReferences(true));
}

} // namespace
