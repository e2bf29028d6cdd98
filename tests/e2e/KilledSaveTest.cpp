// A save that is cut short by the end of the process: the project is the old or the new one, never a mixture, and it
// opens again, although the killed instance left its lock file behind.
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Names = std::vector<std::wstring>;

enum class Format { Xml, BlockFile };

constexpr unsigned PlanTasks = 300;
constexpr unsigned Kills = 8;

/// Big enough that writing it takes a while, so that a kill can land in the middle.
void writeLargePlan(const std::wstring& path, Format format)
{
    test::Plan plan{path};
    const CICalendar calendar = plan.calendar();
    std::vector<CIResource> staff;
    for (unsigned number = 0; number < 20; ++number)
        staff.push_back(plan.resource(formatText(L"Person %u", number), calendar));
    CITask previous;
    for (unsigned number = 0; number < PlanTasks; ++number) {
        const CITask task = plan.task(formatText(L"Task %u", number), 1 + number % 5, staff[number % staff.size()]);
        if (previous && number % 3 != 0) test::link(previous, task);
        previous = task;
    }
    ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    if (format == Format::Xml) return;
    const std::wstring store = plan.db->getStorageFileName();
    ASSERT_TRUE(plan.db->close(true, false));
    test::writeFile(path, test::readFile(store));
}

/// Read from a copy, so that opening it leaves nothing beside the original. Null when it does not open.
std::optional<unsigned> taskCountIn(const std::wstring& path)
{
    const test::TempFolder elsewhere;
    test::writeFile(elsewhere / L"copy.px", test::readFile(path));
    std::vector<ParseErrorInfo> errors;
    const sptr<CIDB> database = openZintraDb(elsewhere / L"copy.px", true, errors);
    if (!database || !rootOf(*database) || !rootOf(*database)->hasProjectRoot()) return {};
    const unsigned count = rootOf(*database)->getProjectRoot()->getTaskCount();
    database->close(false, false);
    return count;
}

/// A file that a save writes before it replaces the project.
bool isTemporary(const std::wstring& name)
{
    return name.starts_with(L"~") && name.ends_with(L".tmp");
}

struct KilledSave : testing::TestWithParam<Format> {
    /// Without a message box: the title names the project and whichever task is current.
    testing::AssertionResult awaitOpen(const test::RunningProgram& program) const
    {
        const std::wstring title = L"vu-ta - " + path;
        const auto isOpen = [&] {
            const std::wstring text = program.frame().text();
            return text == title || text.starts_with(title + L" : ");
        };
        if (test::pumpUntil(isOpen, std::chrono::seconds(30))) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "The title is \"" << toUtf8(program.frame().text()) << '"';
    }
    static bool isSaved(const test::RunningProgram& program)
    {
        return program.frame().text().find(L'*') == std::wstring::npos;
    }

    /// Opens the project, adds a task and presses Ctrl+S; gives the moment at which the save began to write.
    Clock::time_point startSave(const test::RunningProgram& program, unsigned number) const
    {
        const std::wstring name = formatText(L"Added %u", number);
        EXPECT_TRUE(awaitOpen(program));
        program.activate();
        test::pressKey('T', {VK_CONTROL});
        EXPECT_TRUE(program.awaitFocus(L"Edit"));
        test::typeText(name);
        test::pressKey(VK_RETURN);
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L"* : " + name));

        const Names before = home.entries();
        test::pressKey('S', {VK_CONTROL});
        const auto writing = [&] {
            const Names now = home.entries();
            return std::ranges::any_of(now, [&](const std::wstring& entry) {
                return isTemporary(entry) && std::ranges::find(before, entry) == before.end();
            });
        };
        const auto saved = [&] { return program.frame().text() == L"vu-ta - " + path + L" : " + name; };
        // Polled without pumping: a test message would only delay the moment.
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(30);
        while (!writing() && !saved() && Clock::now() < limit) {
        }
        return Clock::now();
    }

    const test::TempFolder home;
    const std::wstring path = home / L"big plan.px";
};

INSTANTIATE_TEST_SUITE_P(Program, KilledSave, testing::Values(Format::Xml, Format::BlockFile));

TEST_P(KilledSave, LeavesTheOldOrTheNewProjectWhichOpensAgain)
{
    writeLargePlan(path, GetParam());
    unsigned tasks = PlanTasks;

    // A save that runs to its end tells how long the kills have to hit it.
    Clock::duration writeTime{};
    {
        test::RunningProgram program{home, test::quoted(path)};
        const Clock::time_point begun = startSave(program, 0);
        EXPECT_TRUE(test::pumpUntil([&] { return isSaved(program); }, std::chrono::seconds(30)));
        writeTime = Clock::now() - begun;
        ASSERT_EQ(taskCountIn(path), ++tasks);
    }

    for (unsigned kill = 0; kill < Kills; ++kill) {
        const std::string old = test::readFile(path);
        {
            std::optional<test::RunningProgram> program{std::in_place, home, test::quoted(path)};
            const Clock::time_point begun = startSave(*program, kill + 1);
            // The one place where a test waits for a time: the moment of the kill is what varies.
            std::this_thread::sleep_until(begun + writeTime * kill / (Kills - 2));
            program.reset(); // as by a crash or the task manager
        }
        const std::string now = test::readFile(path);
        const std::optional<unsigned> count = taskCountIn(path);
        ASSERT_TRUE(count) << "Killed after " << kill << "/" << Kills - 2 << " of the save, the project is damaged.";
        if (now == old)
            EXPECT_EQ(*count, tasks);
        else
            EXPECT_EQ(*count, ++tasks);
    }

    // The instance that opens it last finds no error and can save it again.
    const test::RunningProgram program{home, test::quoted(path)};
    startSave(program, Kills + 1);
    EXPECT_TRUE(test::pumpUntil([&] { return isSaved(program); }, std::chrono::seconds(30)));
    EXPECT_EQ(program.quit(), 0u);
    EXPECT_EQ(taskCountIn(path), tasks + 1);
    const Names left = home.entries();
    EXPECT_EQ(std::ranges::count_if(left, [](const std::wstring& name) { return name.ends_with(L".~lock"); }), 0)
        << "A lock file outlived a program that ended normally.";
    // Each opening removes what the kill before it left of its save.
    EXPECT_EQ(std::ranges::count_if(left, isTemporary), 0) << "An unfinished save outlived the next opening.";
}

} // namespace
