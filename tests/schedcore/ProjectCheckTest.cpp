/*
 * Runs the plan check on small plans and compares what it finds as one line of text. Each row of
 * the two tables gets a new Sample, spoils it with its edit and is checked, in the first table
 * after one more calculation and in the second just as the edit left it. The expected findings of
 * the rows are gathered, so a rule that no row raises fails the test too. The other tests cover
 * the integrity check, the states kept on the objects, disabled rules and the statistic.
 */
#include "basekit/Text.h"
#include "objstore/ObjectStream.h"
#include "tests/schedcore/CalculatedPlan.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

using namespace test;

// A plan that breaks no rule: Ann does A on Monday and B, which follows it, on Tuesday.
struct Sample : CalculatedPlan {
    // The members declared below are built before this body runs, so the names used here are
    // already real objects of the plan.
    Sample()
    {
        ann->setInitials(L"A");
        link(a, b);
        calculate();
    }

    // As in "A:4001 B:8004".
    std::wstring findings() const
    {
        // The integrity check only has its turn when the plain check finds nothing. A row
        // therefore shows findings of one of the two, never a mixture, and an integrity row must
        // use an edit that the plain check lets pass.
        MessageCollector messages = check();
        if (messages.empty()) ProjectCheck::integrityCheck(db.get(), &messages);
        std::wstring text;
        for (const CheckMessage& message : messages) {
            // If no named item stands behind the object, the name stays empty and the entry starts
            // with its colon, as in ":9002".
            const CINamedItem item{db->getObject(message.object)};
            text += formatText(L"%s%s:%X", text.empty() ? L"" : L" ", item ? item->getName() : L"", message.number);
        }
        return text;
    }

    // Gives Bob a period that includes both of its end days: 10 to 20 beside 20 to 30 raises 8012,
    // while 10 to 19 does not. A period without a calendar, or one whose last day lies before its
    // first, raises 8013.
    CICalendarReference addPeriod(const CICalendar& applied, unsigned firstDay, unsigned lastDay) const
    {
        const CICalendarReference period = bob->createCalendarReference();
        period->setCalendar(applied);
        period->setStartDay(firstDay);
        period->setEndDay(lastDay);
        return period;
    }

    // Members are built from top to bottom, so the order matters: the calendar has to come before
    // Ann, and Ann before her tasks. The calendar is a member because some rows edit it or use it
    // for periods.
    const CICalendar standard = calendar();
    const CIResource ann = resource(L"Ann", standard);
    const CIResource bob = resource(L"Bob");
    const CITask a = task(L"A", 1, ann);
    const CITask b = task(L"B", 1, ann);
};

// The text has to match exactly, in the order in which the findings are reported. An edit that
// breaks a second rule by the way must therefore list that one too, and an empty text demands a
// plan without findings.
struct RuleCase {
    const wchar_t* findings;
    void (*edit)(Sample&);
};

// clang-format off
const RuleCase CalculatedCases[] = {
    {L"", [](Sample&) {}},
    {L"C:4001", [](Sample& s) { s.task(L"C", 1); s.task(L"Finished", 1)->setProgress(100); }},
    {L"C:4001", [](Sample& s) { s.task(L"C", 1)->createAssignment(); }},
    {L"C:4002", [](Sample& s) { s.task(L"C"); s.milestone(L"M"); }},
    {L"A:4003", [](Sample& s) { s.a->setIsMileStone(true); }},
    {L"A:4004", [](Sample& s) { s.subtask(s.a, L"C", 1, s.bob); }},
    {L"M:4005", [](Sample& s) { s.subtask(s.milestone(L"M"), L"C", 1, s.bob); }},
    {L"A:4006", [](Sample& s) { s.a->getAssignment()->setPercentage(0); }},
    {L"B:4007", [](Sample& s) { s.a->setProgress(99); s.b->setProgress(1); }},
    {L"", [](Sample& s) { s.a->setProgress(100); s.b->setProgress(1); }},
    // A removal lets go of what refers to the object, unless the file's counts missed that reference.
    {L"C:4001 C:8001", [](Sample& s) {
         // Bob forgets the assignment of C first, so his removal cannot reach it and C is left
         // with a resource that is gone. In the opposite order the removal would let go of the
         // assignment and nothing would dangle.
         s.bob->removeReferrer(s.task(L"C", 1, s.bob)->getAssignment()->getUID());
         s.resources->removeResource(s.bob);
     }},
    {L"A:8002 B:8002", [](Sample& s) { link(s.b, s.a); link(s.b, s.task(L"After", 1, s.bob)); }},
    {L"G:8002 A:8002 B:8002", [](Sample& s) {
         // A waits for C, B for A and the group for B. As C lies inside the group, this closes a
         // cycle, although no chain of links alone leads back to its start. The findings name the
         // group and not C.
         const CITask group = s.task(L"G");
         link(s.subtask(group, L"C", 1, s.bob), s.a);
         link(s.b, group);
         s.project->moveTask(group, 0);
     }},
    {L"B:8003", [](Sample& s) {
         // The same approach for a predecessor: A no longer knows that the dependency of B refers
         // to it, so the dependency outlives A.
         s.a->removeReferrer(s.b->getDependency(0)->getUID());
         s.project->removeTask(s.a);
     }},
    {L"B:8004", [](Sample& s) { assign(fixAt(s.b, at(7, 479)), s.bob); }},
    {L"C:8004", [](Sample& s) {
         // The link binds the group, but the finding falls on the leaf below it: C is fixed to the
         // start of Tuesday 8, while B is still being worked on.
         const CITask group = s.task(L"G");
         fixAt(s.subtask(group, L"C", 1, s.bob), at(8));
         link(s.b, group);
     }},
    {L"M:8004", [](Sample& s) { link(s.a, s.milestone(L"Same day")); link(s.b, s.milestone(L"M")); }},
    {L"B:8005", [](Sample& s) { link(s.a, s.b); }},
    {L"C:8006", [](Sample& s) { s.task(L"C", 1, s.bob); s.addPeriod(s.calendar(L"Idle", {}), 0, UINT32_MAX); }},
    {L"C:8006", [](Sample& s) { s.task(L"C", 1, s.bob); s.addPeriod(s.calendar(L"Idle", {}), 0, OpenEndDay); }},
    {L"B:8006", [](Sample& s) { s.b->setWork(1e9); }},
    {L"A:8006 B:8006", [](Sample& s) { fixAt(s.a, UINT32_MAX); s.b->dependencies().removeAll(); fixAt(s.b, UINT32_MAX); }},
    {L"A:8007 A:8011", [](Sample& s) { fixAt(s.a, at(4)); fixAt(s.subtask(s.bob, L"Holiday", 1, s.bob), at(4)); }},
    {L"G:800F C:8008", [](Sample& s) { fixAt(s.subtask(fixAt(s.task(L"G"), at(9)), L"C", 1, s.bob), at(8)); }},
    {L"C:800C", [](Sample& s) {
         s.subtask(s.bob, L"Holiday", 0.5, s.bob);
         fixAt(s.task(L"C", 1, s.bob), at(7))->setAllocationType(eAllocationType::FixedDays);
     }},
    {L"C:800D", [](Sample& s) { s.subtask(s.sprint(L"S", 2), L"C", 2.5, s.bob); }},
    {L"D:800E", [](Sample& s) {
         // Ann is the only member of the sprint. Her task C passes, and D, which goes to Bob, is
         // the one that is found.
         const CITask sprint = s.sprint(L"S", 5);
         addMember(sprint, s.ann);
         s.subtask(sprint, L"C", 1, s.ann);
         s.subtask(sprint, L"D", 1, s.bob);
     }},
    {L"A:800F", [](Sample& s) { fixAt(s.a, at(12)); }},
    {L"B:8010", [](Sample& s) {
         // Minutes count from 0, so 479 is the last one of a working day of 480 minutes. A ends in
         // that very minute on Monday and is on time; B ends on Tuesday and misses it.
         for (const CITask& task : {s.a, s.b}) {
             task->setTargetTime(at(7, 479));
             task->setCheckTargetTime(true);
         }
     }},
    {L"A:8011", [](Sample& s) { s.referenceDay = january(8); }},
    {L"Bob:8012", [](Sample& s) { s.addPeriod(s.standard, 20, 30); s.addPeriod(s.standard, 10, 20); }},
    {L"", [](Sample& s) { s.addPeriod(s.standard, 20, 30); s.addPeriod(s.standard, 10, 19); }},
    {L"Bob:8013", [](Sample& s) { s.addPeriod({}, 10, 20); }},
    {L"Bob:8013", [](Sample& s) { s.addPeriod(s.standard, 20, 19); }},
    {L"H:8014", [](Sample& s) { s.subtask(s.ann, L"H", 1, s.bob); }},
    {L"Ann:8015 Bob:8015", [](Sample& s) { s.bob->setInitials(L"A"); }},
    {L"", [](Sample& s) { s.ann->setInitials(L""); s.bob->setInitials(L""); }},
};

// A calculation would mend most of these.
const RuleCase UncalculatedCases[] = {
    {L"A:4008", [](Sample& s) { storeBookings(s.a, {}); }},
    {L"A:8009 B:8009", [](Sample& s) { storeBookings(s.b, {{january(7), 479, 1}, {january(8), 0, 479}}); }},
    {L"B:800A", [](Sample& s) { s.standard->getAvailability(1)->setWorkingTime(479); }},
    {L"A:800B", [](Sample& s) { s.a->setWork(2); }},
    {L"A:9003", [](Sample& s) { s.a->getAssignment()->setAllocations({9, 9}); }},
    {L":9002", [](Sample& s) { s.a->removeReferrer(s.b->getDependency(0)->getUID()); }},
    {L"A:9001 A:9002", [](Sample& s) {
         // Restoring an old record brings back the entry of a child that is gone.
         const CIIssue issue = s.a->createIssue();
         ObjectStream record;
         s.a->write(record);
         s.a->removeIssue(issue);
         s.a->read(record);
     }},
};
// clang-format on

TEST(ProjectCheck, EachRuleIsRaisedByItsPlanAndByNoOther)
{
    // Collects the expected texts, not the actual ones. As long as the rows pass, both are the
    // same.
    std::wstring raised;
    const auto expectFindings = [&](std::span<const RuleCase> cases, bool calculate) {
        for (const RuleCase& rule : cases) {
            Sample sample;
            rule.edit(sample);
            // The constructor of Sample has calculated once already. Without this second run the
            // edit meets bookings of the plan as it was before: A with its work set to 2 still has
            // one day booked, which raises 800B.
            if (calculate) sample.calculate();
            // The case number counts from 0 within the table at hand, so the same number can stand
            // for a row of either table.
            EXPECT_EQ(sample.findings(), rule.findings) << "case " << &rule - cases.data();
            raised += rule.findings;
        }
    };
    expectFindings(CalculatedCases, true);
    expectFindings(UncalculatedCases, false);

    // This has to follow both tables, as only then are the findings of all rows gathered. A rule
    // added among the first RuleCount entries without a row of its own fails here, with its text
    // as the message.
    for (const CheckErrorStruct& rule : std::span{ProjectCheck::m_checkErrorArray}.first(ProjectCheck::RuleCount))
        EXPECT_NE(raised.find(formatText(L":%X", rule.number)), std::wstring::npos) << rule.text;
}

TEST(ProjectCheck, OnlyTheIntegrityCheckLooksForDamagedReferences)
{
    Sample sample;
    EXPECT_EQ(ProjectCheck::integrityCheck(sample.db.get()), 0);
    // Ann loses her entry for the assignment of A. The plain check stays silent about this.
    sample.ann->removeReferrer(sample.a->getAssignment()->getUID());
    EXPECT_TRUE(sample.check().empty());
    sample.b->getAssignment()->setAllocations({9});
    // Without a collector the findings are only counted: one for the entry that Ann lost and one
    // for the allocations of B.
    EXPECT_EQ(ProjectCheck::integrityCheck(sample.db.get()), 2);
}

TEST(ProjectCheck, StatesRollUpAndDisabledRulesVanish)
{
    Sample sample;
    const CITask group = sample.task(L"Group");
    const CITask task = sample.subtask(group, L"Task", 1);
    // No target time is set, so the end of the task counts as too late and raises 8010, beside the
    // 4001 for the lack of a resource.
    task->setCheckTargetTime(true);
    // The third finding: a task below Bob that is not assigned to him.
    sample.subtask(sample.bob, L"Holiday", 1);
    sample.calculate();

    const MessageCollector messages = sample.check();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[0].text, L"Warning 4001: Task has no resource.");
    EXPECT_EQ(messages[0].objectName, L"[Task.Group][Task.Task]");
    EXPECT_EQ(messages[1].level, eCheckState::Error);
    EXPECT_EQ(task->getCheckErrors(), (CheckRuleSet{0x4001, 0x8010}));
    // An object keeps its own state apart from the one that rises from below. The group breaks no
    // rule itself, yet it passes on the error of its task.
    EXPECT_EQ(group->getCheckState(), eCheckState::None);
    for (const CIItem& above : std::initializer_list<CIItem>{group, sample.project, sample.bob, sample.resources})
        EXPECT_EQ(above->getChildCheckState(), eCheckState::Error);

    // Setting the list does not touch findings already stored on the objects; clearDisabledErrors
    // drops those and rolls the states up again. The project falls to a warning, since 4001
    // remains, and the resources fall to none, since their only finding is disabled.
    ProjectCheck::setDisabledChecks({CheckErrorNumber::TargetDateMissed, CheckErrorNumber::ForeignResourceTask});
    ProjectCheck::clearDisabledErrors(sample.root);
    EXPECT_EQ(task->getCheckErrors(), CheckRuleSet{0x4001});
    EXPECT_EQ(task->getCheckState(), eCheckState::Warning);
    EXPECT_EQ(sample.project->getChildCheckState(), eCheckState::Warning);
    EXPECT_EQ(sample.resources->getChildCheckState(), eCheckState::None);
    EXPECT_EQ(sample.findings(), L"Task:4001");

    // The list is static and outlives the sample, so it has to be emptied again for the tests that
    // run later in this process.
    ProjectCheck::setDisabledChecks({});
    EXPECT_EQ(sample.check().size(), 3U);
    EXPECT_EQ(ProjectCheck::getErrorInfo(0x1234).number, CheckErrorNumber::None);
}

// The five tasks are A, B, the sprint, C and M; the holiday below Ann counts nowhere. Work is 1 +
// 1 + 0.5 = 2.5 days, of which half of B and all of C remain, so 1.5 of 2.5 days or 60% are done.
// Ann's 16 hours at 10 cost 160, and her two tasks at 7 each add 14 of extern cost.
TEST(ProjectCheck, TheStatisticCoversTheProjectTasks)
{
    Sample sample;
    sample.ann->setCostPerHour(10);
    sample.ann->setExternCostPerTask(7);
    sample.a->setProgress(100);
    sample.b->setProgress(50);
    // The 7 of a sprint is its length in days, from 7 to 13 January. It sets the end of the
    // project but adds nothing to the total work.
    const CITask sprint = sample.sprint(L"Sprint", 7);
    addMember(sprint, sample.bob);
    sample.subtask(sprint, L"C", 0.5, sample.bob);
    sample.milestone(L"M");
    fixAt(sample.subtask(sample.ann, L"Holiday", 5, sample.ann), at(21));
    sample.calculate();

    MessageCollector messages;
    ProjectCheck{&messages}.showStatistic(sample.db.get(), sample.root);
    std::wstring text;
    for (const CheckMessage& message : messages)
        text += message.text + L"\n";
    EXPECT_EQ(text, L"Project start: 07.01.2030\nProject end: 13.01.2030\n"
                    L"Tasks: 5\nGroup tasks: 1\nSimple tasks: 4 (1 finished)\nMilestones: 1\n"
                    L"Total work: 2.50 days\nRemaining work: 1.00 days\nProgress: 60%\n"
                    L"Cost: 160.00\nExtern cost: 14.00\n"
                    L"Booked work of Ann: 2.00 days\nBooked work of Bob: 0.50 days\n");
    // The structure holds minutes: 2.5 days of 480 are 1200. An empty root gives a start time of
    // zero.
    EXPECT_EQ(ProjectCheck{}.getStatistic(sample.root).totalWork, 1200);
    EXPECT_EQ(ProjectCheck{}.getStatistic({}).startTime, 0U);
}

} // namespace
