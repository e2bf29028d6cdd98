/*
 * Runs the functions around CachedTask against a small plan whose day 0 is a Monday, so that
 * expected texts, dates and minutes can be written out literally. The fixture adds a sprint with a
 * story and a card to the shared plan. The tests check which edits a task allows, what its cells
 * and tooltip say, how typed numbers are read, how queries walk the plan and how a time leaves a
 * day without work. Edits to the plan come before open() where a test looks at calculated values,
 * because the dates shown come from the calculation.
 */
#include "vu-ta/document/tasks/CachedTask.h"

#include "tests/vu-ta/document/viewmodel/ViewModelFixture.h"
#include "vu-ta/document/tasks/TaskQueries.h"

namespace {

// The three tasks are built in the order of their declaration, before the constructor body runs.
// That order matters, as story is created below sprint and card below story.
class CachedTaskTest : public test::SmallPlanFixture {
protected:
    CachedTaskTest()
    {
        // The two initials enclose the text "<unassigned>" when sorted by character code: '1'
        // comes before '<', and '<' before 'Z'. The query test relies on this to see where that
        // entry lands.
        ann->setInitials(L"ZB");
        bob->setInitials(L"1X");
        sprint->setType(eTaskType::Sprint);
    }

    const CITask sprint = fixedAt(task(L"Sprint", 10), 21);
    const CITask story = subtask(sprint, L"Story");
    const CITask card = subtask(story, L"Card", 1);
};

// The rules that hold, one letter each.
std::string rulesOf(const CITask& task)
{
    // The letters come out in the order of this table, not in the order of an expected string. A
    // task that allows only a change of its start type and a move down yields "tv", and writing
    // "vt" in a test would fail.
    constexpr std::pair<char, bool (CachedTask::*)() const> Rules[] = {{'a', &CachedTask::canEditAllocationType},
                                                                       {'t', &CachedTask::canEditStartType},
                                                                       {'s', &CachedTask::canEditStartDate},
                                                                       {'%', &CachedTask::canEditPercent},
                                                                       {'m', &CachedTask::canToggleMilestone},
                                                                       {'p', &CachedTask::canChangeProgress},
                                                                       {'r', &CachedTask::canAssignResource},
                                                                       {'w', &CachedTask::canChangeWork},
                                                                       {'<', &CachedTask::canUpgrade},
                                                                       {'>', &CachedTask::canDowngrade},
                                                                       {'^', &CachedTask::canMoveUp},
                                                                       {'v', &CachedTask::canMoveDown}};
    const CachedTask facts(task);
    std::string letters;
    for (const auto& [letter, rule] : Rules)
        if ((facts.*rule)()) letters += letter;
    return letters;
}

TEST_F(CachedTaskTest, EditRulesByKindOfTask)
{
    // The first case is a null task, for which no rule may hold. The name in the failure message
    // is only evaluated when a comparison fails.
    const std::pair<CITask, const char*> cases[] = {{{}, ""},         {phase, "tv"},         {design, "ats%mprw<v"},
                                                    {build, "t<>^"},  {loose, "atsmprw>^v"}, {release, "smp>^v"},
                                                    {holiday, "spw"}, {sprint, "sw>^"},      {story, "ts<"}};
    for (const auto& [task, rules] : cases)
        EXPECT_EQ(rulesOf(task), rules) << testing::PrintToString(getNameText(task));

    // Holiday had no '%' in the table above; with a share of 50 percent the rule holds.
    holiday->getAssignment()->setPercentage(50);
    EXPECT_TRUE(CachedTask(holiday).canEditPercent());
    // Build could be downgraded before, as its '>' shows. That ends once Design, its neighbour
    // above, is a milestone.
    design->setIsMileStone(true);
    EXPECT_FALSE(CachedTask(build).canDowngrade());
    // At the lower end neither value can sink further; the "or" inside EXPECT_FALSE demands that
    // both rules fail.
    loose->setWork(0);
    EXPECT_FALSE(CachedTask(loose).canDecreaseWork() || CachedTask(loose).canDecreaseProgress());
    loose->setProgress(100);
    EXPECT_FALSE(CachedTask(loose).canIncreaseProgress());
}

TEST_F(CachedTaskTest, CellsAndTooltipShowWhatWasCalculated)
{
    design->setIdentifier(L"D-1");
    design->setProgress(50);
    ann->setCostPerHour(10.5);
    // The StartType cell checked at the end still reads FixedStart for Release, in spite of this
    // schedule type.
    release->setScheduleType(eScheduleType::Dynamic);
    // Both made today, long before the plan starts, and placed by the calculation.
    const CITask mark = task(L"Mark");
    mark->setIsMileStone(true);
    open();
    std::wstring row;
    // Columns 0 to 14 give fifteen cells, each closed by a bar, so the two bars at the end of the
    // expected text stand for an empty last cell.
    for (int column = 0; column <= 14; ++column)
        row += getTaskCellText(design, TaskColumn{column}) + L'|';
    // The cost of 168 is 2 days of 8 hours at 10.5 an hour. ZB comes from the initials that the
    // fixture gave Ann.
    EXPECT_EQ(row, L"Design|2|2|50|D-1| - |Full|07.01.2030|08.01.2030|168|100|ZB|Dynamic|0||");
    EXPECT_EQ(buildTaskTooltipText(design), L"Design 07.01.2030 (-> Ann)\nWork: 2 days (50% done)\n"
                                            L"Monday, 07.01.2030 --> Tuesday, 08.01.2030 (2 days)");
    // Without a resource the part in brackets after the date is missing, and a single day is
    // written "1 day" in the last line.
    EXPECT_EQ(buildTaskTooltipText(loose), L"Loose 07.01.2030\nWork: 1 days (0% done)\n"
                                           L"Monday, 07.01.2030 --> Monday, 07.01.2030 (1 day)");
    EXPECT_EQ(buildTaskTooltipText(mark), L"Mark 07.01.2030");
    // A parent sums up its leaves: 5 days in all. Half of Design's 2 days is done, which is 1 of 5
    // and gives the 20 percent below.
    EXPECT_EQ(getTaskCellText(phase, TaskColumn::Work), L"5");
    EXPECT_EQ(getTaskCellText(phase, TaskColumn::Progress), L"20");
    // A sprint shows its own 10 days, not the 1 day of the card below it.
    EXPECT_EQ(getTaskCellText(sprint, TaskColumn::Work), L"10");
    EXPECT_EQ(getTaskCellText(release, TaskColumn::StartType), L"FixedStart");

    EXPECT_FALSE(CachedTask(holiday).hasDayMismatch());
    EXPECT_TRUE(CachedTask(fixedAt(design, 5)).hasDayMismatch()) << "a Saturday";
}

TEST_F(CachedTaskTest, TypedValuesAreReadOrRefused)
{
    // An empty optional means refused, which differs from 0: text without a number and empty text
    // read as 0, while negative, infinite, undefined and far too large values are turned down.
    // Comma and point both work as decimal sign, and a blank in front or a "d" behind does no
    // harm.
    const std::pair<const wchar_t*, std::optional<double>> work[] = {{L"1,5", 1.5}, {L" 2.25d", 2.25}, {L"abc", 0},
                                                                     {L"", 0},      {L"-1", {}},       {L"1e999", {}},
                                                                     {L"nan", {}},  {L"9000000", {}}};
    for (const auto& [text, days] : work)
        EXPECT_EQ(parseWorkText(text), days) << testing::PrintToString(text);
    // With false as the second argument the fraction is dropped.
    EXPECT_EQ(parseWorkText(L"1,5", false), 1);

    // From here on work is typed and shown in hours, 8 to a day: 12 / 8 = 1.5. The switch comes
    // after the cases in days because the same parser follows it.
    config->showHoursAsWorkTime = true;
    EXPECT_EQ(parseWorkText(L"12"), 1.5);
    EXPECT_EQ(formatWorkText(1.5), L"12");

    // Percentages are never refused here but held between 0 and 100. The long number does not fit
    // into 32 bits and must still end at 100 instead of wrapping round.
    const std::pair<const wchar_t*, unsigned> percent[] = {
        {L"42%", 42}, {L"150", 100}, {L"99999999999", 100}, {L"-5", 0}, {L"", 0}};
    for (const auto& [text, value] : percent)
        EXPECT_EQ(limitPercentText(text), value);
}

TEST_F(CachedTaskTest, QueriesFindTheirWayThroughThePlan)
{
    // The null resource in the middle must drop out of the lists of sprint resources without
    // ending them early.
    for (const CIResource& member : {bob, CIResource{}, ann})
        sprint->createSprintAssign()->setResource(member);
    EXPECT_TRUE(getResourceInitialsList().empty());
    open();

    // The direction counts: Test depends on Code, not the other way round.
    EXPECT_TRUE(findDependencyOn(trial, code));
    EXPECT_FALSE(findDependencyOn(code, trial));
    EXPECT_TRUE(isAncestor(code, phase));
    EXPECT_FALSE(isAncestor(code, code));
    // The search climbs from card over story to sprint, which is fixed at day 21.
    EXPECT_EQ(findFixedStartAncestor(card), sprint);
    EXPECT_FALSE(findFixedStartAncestor(code));
    EXPECT_EQ(collectSprintSiblings(loose), std::vector{sprint});
    EXPECT_EQ(collectSprintResources(card), (std::vector{bob, ann}));
    EXPECT_EQ(getSprintResourcesText(sprint), L"1X, ZB");
    EXPECT_EQ(collectAssignedResources(root), (std::vector{ann, bob}));
    // Sorted by character code, which puts the entry for unassigned tasks between the two
    // initials. The lookup below tells upper from lower case.
    EXPECT_EQ(getResourceInitialsList(), (std::vector<std::wstring>{L"1X", L"<unassigned>", L"ZB"}));
    EXPECT_EQ(findResourceByInitials(L"ZB"), ann);
    EXPECT_FALSE(findResourceByInitials(L"zb"));
}

TEST_F(CachedTaskTest, TimesMoveOffDaysWithoutWork)
{
    // A calendar without any working day, for which a search without a limit would find no end.
    const CITask idle = task(L"Idle", 0, resource(L"Never", calendar(L"Empty", {})));
    open();
    // Seven minutes past midnight on day 5, a Saturday. The odd minutes show that only the day
    // moves: forward to Monday, day 7, or back to Friday, day 4.
    const unsigned saturday = minuteOfDay(5) + 7;
    EXPECT_EQ(moveOffNonWorkingDays(code, saturday, 0, true), minuteOfDay(7) + 7);
    EXPECT_EQ(moveOffNonWorkingDays(code, saturday, 0, false), minuteOfDay(4) + 7);
    // Loose has no resource, and its time stays on the Saturday.
    EXPECT_EQ(moveOffNonWorkingDays(loose, saturday, 0, true), saturday);
    // The search stops 20 days on, 5 + 20 = 25, and keeps the minutes of the day.
    EXPECT_EQ(moveOffNonWorkingDays(idle, saturday, 0, true), minuteOfDay(25) + 7);
    // Minute 100 lies in day 0 of the count. There is no earlier day, and the unsigned value must
    // not wrap below zero.
    EXPECT_EQ(moveOffNonWorkingDays(idle, 100, 0, false), 100U);
}

} // namespace
