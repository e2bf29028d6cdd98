/*
 * Tests the text search from the matching function up to the Find pane. The first two tests call
 * the search functions directly, on plain strings and on a plan held in memory. The other two
 * start the shell and check how results reach the pane: a heading, the hits and a closing line,
 * with the pane brought to the front. Hits carry the identity of their object, which lets a key
 * press lead from a line to its task.
 */
#include "basekit/Text.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/shell/find/ProjectSearch.h"

#include <gtest/gtest.h>

namespace {

TEST(FindTest, MatchesWordsAndCase)
{
    // Some results are easy to misjudge. In "replan (plan) plan." the whole word is found at 14,
    // not at 8, so a parenthesis does not bound a word here, while a section sign or a full stop
    // does. Ignoring case does not equate the two forms of the umlaut, and an empty pattern
    // matches nowhere.
    constexpr std::size_t None = std::wstring_view::npos;
    const struct {
        const wchar_t* text;
        const wchar_t* pattern;
        bool matchCase, wholeWords;
        std::size_t position;
    } cases[] = {
        {L"a Planning", L"PLAN", false, false, 2}, {L"a Planning", L"plan", true, false, None},
        {L"planning", L"plan", false, true, None}, {L"replan (plan) plan.", L"plan", true, true, 14},
        {L"x\u00A7plan", L"Plan", false, true, 2}, {L"\u00C4rger", L"\u00E4rger", false, false, None},
        {L"plan", L"", false, false, None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findPatternInText(c.text, c.pattern, c.matchCase, c.wholeWords), c.position) << c.text;
}

TEST(FindTest, ListsHitsWithTheirLinesAndHonoursTheScope)
{
    const test::Plan plan;
    const CITask task = plan.task(L"kiwi");
    task->setDocumentation(L"one\r\ntwo\r\nKiwi and kiwi");
    const CITask own = plan.subtask(plan.resource(L"Ann"), L"Kiwi");

    const CIFindSettings settings = makeCounted<FindSettings>();
    const auto find = [&](std::wstring_view pattern) {
        std::vector<OutputLine> lines;
        findInObject(plan.root, pattern, *settings, lines);
        return lines;
    };

    // Leaves out Ann's own task, which is also called Kiwi. The three hits are the name of the
    // first task and two in the third line of its documentation, each listed separately.
    settings->searchResourceTasks = false;
    std::vector<OutputLine> lines = find(L"kiwi");
    ASSERT_EQ(lines.size(), 3u);
    // The name hit is picked out by its text colour, so the test does not depend on the order of
    // the hits.
    const auto name = std::ranges::find(lines, RGB(0, 0, 255), &OutputLine::textColor);
    ASSERT_NE(name, lines.end());
    EXPECT_EQ(name->text, L"Found in \"Name\"of " + task->getDisplayName() + L" (1)");
    EXPECT_EQ(name->background, RGB(192, 192, 192));
    lines.erase(name);
    EXPECT_TRUE(lines[0].text.ends_with(L"(3)") && lines[1].text.ends_with(L"(3)"));

    // A task can also be found by its identifier in hexadecimal digits. Such a hit belongs to no
    // named field and no line, hence the empty quotes and the 0.
    lines = find(toLower(uidToHexString(task->getUID())));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, L"Found in \"\"of " + task->getDisplayName() + L" (0)");

    settings->searchResourceTasks = true;
    settings->searchProjectTasks = settings->searchResources = false;
    lines = find(L"kiwi");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].object, own->getUID());
}

TEST(FindTest, TheCommandFillsTheFindPaneWhoseLinesLeadToTheTasks)
{
    test::ShellFixture program;
    const test::Plan plan;
    plan.task(L"planning");
    plan.subtask(plan.task(L"Office"), L"floor plan");
    program.open(plan);
    // Keeps "planning" out of the results, so that "floor plan" is the only hit between the
    // heading and the closing line.
    program.shell().config->recentSettings->findSettings->wholeWords = true;

    const test::DialogAnswer answer{[](win::WindowRef dialog) {
        test::activate(dialog);
        test::typeText(L"plan");
        test::pressKey(VK_RETURN);
    }};
    program.run(Command::Find);

    const std::vector<OutputLine>& lines = program.shell().output.list(PaneId::Find).lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, L"Searching for \"plan\"");
    EXPECT_EQ(lines[2].text, L"Finished.");
    EXPECT_TRUE(program.shell().panes.isActive(PaneId::Find));

    // Two presses lead to the hit, which is the second line after the heading.
    test::pressKey(VK_F4);
    test::pressKey(VK_F4);
    EXPECT_EQ(program.shell().manager.getCurrentObject(), program.findTask(L"floor plan"));
}

TEST(FindTest, TheHitsOfTheLastSearchAreGoneWhileTheNextOneRuns)
{
    test::ShellFixture program;
    const test::Plan plan;
    plan.task(L"kiwi");
    program.open(plan);
    Shell& shell = program.shell();
    const COutputListView& list = shell.output.list(PaneId::Find);
    shell.find.listHits(L"kiwi", [](std::vector<OutputLine>& hits) { hits.push_back({L"Found in the last search"}); });
    // Another pane is put in front so that the next search has to bring the Find pane forward
    // itself.
    shell.panes.activatePane(PaneId::Output);

    std::vector<std::wstring> shownWhileSearching;
    bool paneInFront = false;
    // The callback runs while the search is under way, so it sees the list after the old hits are
    // cleared and before the closing line is written.
    shell.find.listHits(L"plum", [&](std::vector<OutputLine>&) {
        for (const OutputLine& line : list.lines())
            shownWhileSearching.push_back(line.text);
        paneInFront = shell.panes.isActive(PaneId::Find);
    });
    EXPECT_EQ(shownWhileSearching, std::vector<std::wstring>{L"Searching for \"plum\""});
    EXPECT_TRUE(paneInFront);
    ASSERT_EQ(list.lines().size(), 2u);
    EXPECT_EQ(list.lines()[1].text, L"Finished.");
}

} // namespace
