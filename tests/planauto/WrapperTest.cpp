/*
 * Exercises the COM wrappers through which scripts reach the plan model. wrap() fetches the
 * wrapper of a model object and calls it by member name, as a script would; the tests then compare
 * the model itself with what the call reported. Wrappers are shared and outlive the calls that
 * create them until clearComObjects() cuts them off from the model, and the fixture relies on this
 * for its cleanup.
 */
#include "basekit/Text.h"
#include "comkit/Variant.h"
#include "planauto/PlanAuto.h"
#include "planauto/PlanAutoTypes.h"
#include "tests/support/LateBinding.h"
#include "tests/support/Plan.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using test::LateBound;

class WrapperTest : public testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the wrappers are cut off
    // while the plan still exists.
    ~WrapperTest() override { clearComObjects(); }

    static LateBound wrap(const CIObject& object) { return LateBound(getComObject(object)); }

    // Must stay first: ann and design are created in it by their initialisers.
    test::Plan plan;
    CIResource ann = plan.resource(L"Ann", plan.calendar());
    CITask design = plan.task(L"Design", 2, ann);
};

TEST_F(WrapperTest, AScriptBuildsAPlanByName)
{
    const LateBound project = wrap(plan.root).object(L"ProjectRoot");
    const LateBound build = project.object(L"CreateTask");
    EXPECT_EQ(build.put(L"Name", {L"Build"}), S_OK);
    // Sent as text on purpose: the wrapper converts it to the number 3.
    EXPECT_EQ(build.put(L"Work", {L"3"}), S_OK);
    // Any number but 0 counts as true, so the 5 reads back as 1 below.
    EXPECT_EQ(build.put(L"CheckTargetTime", LONG{5}), S_OK);
    EXPECT_EQ(build.object(L"CreateDependency").set(L"Predecessor", project.object(L"FindTask", {L"Design"})), S_OK);
    EXPECT_EQ(build.object(L"CreateAssignment").set(L"Resource", wrap(ann)), S_OK);

    const CITask built = plan.project->findTask(L"Build");
    ASSERT_TRUE(built);
    EXPECT_EQ(built->getWork(), 3);
    EXPECT_EQ(built->getDependency(0)->getPredecessor(), design);
    EXPECT_EQ(assignedResourceOf(built), ann);
    EXPECT_EQ(build.text(L"CheckTargetTime"), L"1");
    EXPECT_EQ(build.text(L"ClassType"), L"3");
    EXPECT_EQ(build.object(L"Parent").get(), project.get());

    // The project is the topmost object for a script: asking for its parent succeeds, but yields
    // no object.
    Variant parent;
    EXPECT_EQ(project.call(L"Parent", {}, &parent), S_OK);
    EXPECT_EQ(parent.pdispVal, nullptr);

    // Design lies directly in the project and not in Build, and a task removes only its own
    // subtasks.
    EXPECT_EQ(build.call(L"RemoveTask", wrap(design).get()), E_FAIL);
    EXPECT_EQ(project.call(L"RemoveTask", build.get()), S_OK);
    EXPECT_EQ(project.call(L"GetTaskAt", LONG{-1}), E_FAIL);
    // A search without a result is an error here, not an empty object.
    EXPECT_EQ(project.call(L"FindTask", {L"Build"}), E_FAIL);
    EXPECT_EQ(test::namesOf(plan.project->tasks()), L"Design");
}

TEST_F(WrapperTest, AValueThatTheModelCannotHoldFailsAndChangesNothing)
{
    constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
    const CIObject monday = plan.resources->getCalendar(0)->getAvailability(0);
    // Each case pairs a value that must be refused with one that must be taken, often the limit
    // itself: a day has 1440 minutes, so a working time of 1441 is too long. A cost may be
    // negative, but must be a number.
    const struct {
        CIObject object;
        const wchar_t* member;
        double refused;
        double taken;
    } cases[] = {
        {design, L"Progress", 101, 100},
        {design, L"Progress", -1, 0},
        {design, L"ScheduleType", 0, 2},
        {design, L"AllocationType", 4, 3},
        {design, L"Priority", 3, 2},
        {design, L"Work", -1, 0},
        {design, L"Work", 1e7, 8e6},
        {design, L"Work", NotANumber, 1},
        {ann, L"CostPerHour", NotANumber, -5},
        {monday, L"WorkingTime", 1441, 1440},
        {design->getAssignment(), L"Percentage", 101, 50},
    };
    // Created after the plan is set up, so it records only what the cases do.
    test::ChangeRecorder changes(plan.db);
    for (const auto& [object, member, refused, taken] : cases) {
        SCOPED_TRACE(member);
        const test::LateBound wrapper = wrap(object);
        EXPECT_EQ(wrapper.put(member, refused), E_FAIL);
        EXPECT_EQ(wrapper.failure(),
                  formatText(L"%s cannot take %g as its %s.", object->getDisplayName(), refused, member));
        // A refused value must not cause an event either, as a listener would take it for a
        // change.
        EXPECT_EQ(changes.take(), L"");
        EXPECT_EQ(wrap(object).put(member, taken), S_OK);
        // This needs a taken value that differs from the one already held. Progress therefore goes
        // to 100 and then to 0; a new case must keep to that.
        EXPECT_NE(changes.take(), L"");
    }
}

TEST_F(WrapperTest, DatesDropWhatTheModelDoesNotKeep)
{
    // Day 0 of the model, as a DATE, which counts in days with the time as the fraction.
    constexpr DATE FirstDay = 29221;
    constexpr DATE Second = 1.0 / 86400;
    const auto task = getComObject(design).query<ICITask>();
    const auto resource = getComObject(ann).query<ICIResource>();

    // One day and 119 seconds. The model keeps whole minutes: 1440 + 1 = 1441, and the other 59
    // seconds are dropped, so 60 seconds come back below.
    EXPECT_EQ(task->put_StartTime(FirstDay + 1 + 119 * Second), S_OK);
    EXPECT_EQ(task->put_StartTime(1e300), E_FAIL);
    EXPECT_EQ(design->getStartTime(), 1441U);
    DATE start = 0;
    EXPECT_EQ(task->get_StartTime(&start), S_OK);
    // The fraction of a DATE is rarely exact in binary, hence a tolerance of half a second.
    EXPECT_NEAR(start, FirstDay + 1 + 60 * Second, Second / 2);

    EXPECT_EQ(resource->put_EntryDate(FirstDay + 5.9), S_OK);
    EXPECT_EQ(ann->getEntryDate(), 5U);
    // A day before the first one is not refused, but becomes day 0, unlike the huge start time
    // above.
    EXPECT_EQ(resource->put_EntryDate(FirstDay - 1), S_OK);
    EXPECT_EQ(ann->getEntryDate(), 0U);
    EXPECT_EQ(resource->get_EntryDate(nullptr), E_POINTER);
}

TEST_F(WrapperTest, OnlyNothingEmptiesAReference)
{
    const auto assignment = getComObject(design->getAssignment()).query<ICIResourceAssignment>();
    const test::Plan other;
    // One object of the wrong class and one of the right class from another plan.
    const ComPtr<IDispatch> refused[] = {getComObject(design), getComObject(other.resource(L"Bob"))};
    // The cast only satisfies the signature. The wrapper has to find out for itself what the
    // pointer stands for, and the stream below is not even one of its own objects.
    for (const ComPtr<IDispatch>& object : refused)
        EXPECT_EQ(assignment->putref_Resource(static_cast<ICIResource*>(object.get())), E_FAIL);
    ComPtr<IStream> foreign;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, foreign.put()), S_OK);
    EXPECT_EQ(assignment->putref_Resource(reinterpret_cast<ICIResource*>(foreign.get())), E_FAIL);
    EXPECT_EQ(assignedResourceOf(design), ann);

    EXPECT_EQ(assignment->putref_Resource(nullptr), S_OK);
    EXPECT_FALSE(assignedResourceOf(design));
    // Bob's wrapper belongs to the other plan, which goes at the end of this body, before the
    // destructor of the fixture clears anything. So it is cleared here.
    clearComObjects();
}

TEST_F(WrapperTest, ATaskCannotBeDroppedIntoItselfButCanBeCopiedThere)
{
    const CITask sketch = plan.subtask(design, L"Sketch");
    // Sketch lies in Design, so the move would close a circle. A refused drop is not an error: the
    // call succeeds and returns 0.
    EXPECT_EQ(wrap(sketch).text(L"DropObject", wrap(design).get()), L"0");
    EXPECT_EQ(wrap(design).text(L"DropObject", wrap(design).get()), L"0");
    EXPECT_EQ(wrap(design).text(L"DropObject", static_cast<IDispatch*>(nullptr)), L"0");

    EXPECT_EQ(wrap(sketch).call(L"CreateTaskCopy", wrap(design).get()), S_OK);
    // Design was copied as it stood before: Sketch now holds a Design with a Sketch, and that
    // inner one is empty. Had the copy picked up itself, it would not end.
    EXPECT_EQ(sketch->getTask(0)->getTask(0)->getTaskCount(), 0U);

    EXPECT_EQ(wrap(plan.project).text(L"DropObject", wrap(sketch).get()), L"1");
    EXPECT_EQ(test::namesOf(plan.project->tasks()), L"Design Sketch");
}

TEST_F(WrapperTest, ACopyFromAnotherProjectLeavesBehindWhatThisOneHasNot)
{
    const test::Plan other;
    const CIResource bob = other.resource(L"Bob");
    const CITask sketch = other.task(L"Sketch");
    const CITask build = other.task(L"Build", 1, bob);
    test::link(sketch, build);
    build->createIssue()->setRecipient(bob);

    EXPECT_EQ(wrap(plan.project).call(L"CreateTaskCopy", wrap(build).get()), S_OK);
    const CITask copy = plan.project->findTask(L"Build");
    ASSERT_TRUE(copy);
    // The predecessor and Bob exist only in the other plan, so the dependency and the assignment
    // are left out.
    EXPECT_EQ(copy->getDependencyCount(), 0U);
    EXPECT_FALSE(copy->hasAssignment());
    ASSERT_EQ(copy->getIssueCount(), 1U);
    // The issue itself is copied, but its recipient is emptied instead of keeping an id that this
    // plan does not know.
    EXPECT_TRUE(copy->getIssue(0)->getRecipientRef()->getTargetUID().isNull());
    EXPECT_TRUE(copy->checkReferences(true));
}

// A script's Remove takes what refers to the removed object along, as the Del commands do.
TEST_F(WrapperTest, EachRemoveLeavesNothingThatNamesWhatWentAway)
{
    const CITask group = plan.task(L"Group");
    const CITask draft = plan.subtask(group, L"Draft", 1);
    const CITask ship = plan.task(L"Ship", 1, ann);
    test::link(design, ship);
    test::link(draft, ship);
    const CICalendar night = plan.calendar(L"Night");
    ann->createCalendarReference()->setCalendar(night);
    night->setFreeDays(plan.freeDays(L"Holidays", {test::PlanStartDay}));
    const LateBound project = wrap(plan.project);
    const LateBound resources = wrap(plan.resources);

    EXPECT_EQ(project.call(L"RemoveTask", wrap(design).get()), S_OK);
    // Ship depended on Design and Draft. The first went with Design; the second goes when Group is
    // emptied.
    EXPECT_EQ(ship->getDependencyCount(), 1U);
    EXPECT_EQ(wrap(group).call(L"RemoveAllTasks"), S_OK);
    EXPECT_EQ(ship->getDependencyCount(), 0U);
    EXPECT_EQ(resources.call(L"RemoveFreeDaySet", wrap(plan.resources->getFreeDaySet(0)).get()), S_OK);
    EXPECT_FALSE(night->getFreeDays());
    // The stored id must be gone too. A lookup that finds nothing would look the same with a stale
    // id left behind.
    EXPECT_TRUE(night->getFreeDaysRef()->getTargetUID().isNull());
    EXPECT_EQ(resources.call(L"RemoveCalendar", wrap(night).get()), S_OK);
    // Ann had her standard calendar and the night calendar; only the reference to the removed one
    // goes.
    EXPECT_EQ(ann->getCalendarReferenceCount(), 1U);
    EXPECT_EQ(resources.call(L"RemoveResource", wrap(ann).get()), S_OK);
    EXPECT_FALSE(ship->hasAssignment());
    EXPECT_TRUE(plan.root->checkReferences(true));
}

TEST_F(WrapperTest, AnObjectHasOneIdentityUntilItsProjectCloses)
{
    const LateBound held = wrap(design);
    // Reached by another path, the same object gives the same pointer, which scripts rely on when
    // they compare objects.
    EXPECT_EQ(wrap(plan.project).object(L"GetTaskAt", LONG{0}).get(), held.get());
    EXPECT_EQ(getCiObject(held.get()), design);
    // Issues have no wrapper, so the result is empty.
    EXPECT_FALSE(getComObject(design->createIssue()));

    clearComObjects();
    // The script still holds the wrapper, which must fail cleanly now that its object is gone.
    EXPECT_EQ(held.call(L"Name"), E_FAIL);
    EXPECT_EQ(held.call(L"Parent"), E_FAIL);
    EXPECT_FALSE(getCiObject(held.get()));
    // As held keeps the old wrapper alive, its address cannot have been used again for the new
    // one.
    EXPECT_NE(wrap(design).get(), held.get());
}

// A member whose place in the type library differs from its place in the class would answer for another one.
TEST_F(WrapperTest, EveryMemberOfEveryClassIsReachedByItsName)
{
    const CICalendar calendar = plan.resources->getCalendar(0);
    const CIFreeDaySet holidays = plan.freeDays(L"Holidays", {1});
    // One object for each wrapper class, so a new class needs an entry here as well.
    const CIObject objects[] = {plan.root,
                                plan.project,
                                plan.resources,
                                design,
                                ann,
                                calendar,
                                calendar->getAvailability(0),
                                holidays,
                                holidays->getFreeDayEntry(0),
                                ann->getCalendarReference(0),
                                design->createDependency(),
                                design->getAssignment(),
                                design->createSprintAssign()};
    std::vector<LateBound> wrappers;
    for (const CIObject& object : objects)
        wrappers.push_back(wrap(object));
    // Once cut off, a wrapper must answer every member with E_FAIL. Calls with blank arguments
    // therefore cannot alter the plan, and any other result points to a member that is wired
    // wrongly.
    clearComObjects();

    std::size_t members = 0;
    for (const LateBound& wrapper : wrappers) {
        for (const test::DispatchMember& member : wrapper.members()) {
            EXPECT_EQ(wrapper.callWithBlanks(member), E_FAIL) << member.name;
            ++members;
        }
    }
    // Shows that the loops really ran over the full set. The number changes whenever a member is
    // added to or taken from these classes.
    EXPECT_EQ(members, 297U);
}

} // namespace
