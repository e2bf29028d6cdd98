/*
 * Checks what the program does to project files on disk when opening, saving or closing goes wrong
 * or is declined, and what it remembers between runs. Each test prepares a project through the
 * model, lets the real program work on it by keys and message boxes, and then compares the file's
 * bytes, the entries of the folder or the tasks read back. The fixture gives every test its own
 * folder, which also serves as the program's home, so an exact list of entries reveals any
 * leftover file.
 */
#include "planstore/files/ProjectFiles.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::wstring>;
const std::wstring NoProject = L"vu-ta - no project loaded";

// Xml is the file as saveDistributedDatabase writes it; BlockFile puts the contents of the
// database's storage file under the project's name instead.
enum class Format { Xml, BlockFile };

/// A project with the one task "Design", in either format.
void writePlan(const std::wstring& path, Format format, unsigned version = 0)
{
    test::Plan plan{path};
    plan.task(L"Design", 2);
    // Zero stands for the version that a new database has anyway.
    if (version != 0) plan.db->setVersion(version);
    ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    if (format == Format::Xml) return;
    // The name is asked for while the database is open; the file is read only after closing it.
    const std::wstring store = plan.db->getStorageFileName();
    ASSERT_TRUE(plan.db->close(true, false));
    test::writeFile(path, test::readFile(store));
}

/// A task of its own, typed in; the title then says that there are changes.
void addTask(const test::RunningProgram& program, const std::wstring& path)
{
    program.activate();
    test::pressKey('T', {VK_CONTROL});
    // A failed ASSERT leaves only this helper, not the test that called it, which goes on with its
    // next step.
    ASSERT_TRUE(program.awaitFocus(L"Edit"));
    test::typeText(L"Extra");
    test::pressKey(VK_RETURN);
    EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L"* : Extra"));
}

struct ProjectFiles : testing::Test {
    const test::TempFolder home;
    // Built from home, so it must be declared after it: members are initialised in the order of
    // their declaration.
    const std::wstring path = home / L"office.px";
};

TEST_F(ProjectFiles, FileOfAHigherVersionIsRefusedUntouched)
{
    // The message shows the version as the high byte, a point and two digits for the low byte:
    // 0x105 becomes 1.05.
    writePlan(path, Format::Xml, 0x105);
    const std::string bytes = test::readFile(path);
    // Taken before the program starts, to show that AppData comes from the program and that
    // writing the plan left nothing else behind.
    const Names entries = home.entries();

    const test::RunningProgram program{home, test::quoted(path)};
    const std::wstring message = program.answer(L"Unsupported file version!");
    EXPECT_TRUE(message.starts_with(L"File has a higher version scheme  1.05")) << testing::PrintToString(message);
    EXPECT_TRUE(program.awaitTitle(NoProject));
    EXPECT_EQ(program.quit(), 0u);
    EXPECT_EQ(test::readFile(path), bytes);
    EXPECT_EQ(home.entries(), (Names{L"AppData", L"office.px"}));
    EXPECT_EQ(entries, (Names{L"office.px"}));
}

TEST_F(ProjectFiles, DamagedFileIsPlacedByLineAndColumnAndTheProgramGoesOn)
{
    test::writeFile(path, "<Root Version=\"260\">\n\n</Wrong>");
    const test::RunningProgram program{home, test::quoted(path)};
    const std::wstring message = program.answer(L"File open failed!");
    EXPECT_NE(message.find(L"Line 3, column "), std::wstring::npos) << testing::PrintToString(message);
    EXPECT_TRUE(program.awaitTitle(NoProject));

    // A good file opened in the same process shows that the failed opening left nothing that
    // blocks the next one.
    writePlan(home / L"sound.px", Format::Xml);
    program.activate();
    test::pressKey('O', {VK_CONTROL});
    program.chooseFile(L"Open project", home / L"sound.px");
    EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + home / L"sound.px"));
    EXPECT_EQ(program.quit(), 0u);
}

TEST_F(ProjectFiles, FailedSaveSaysSoAndKeepsTheChanges)
{
    writePlan(path, Format::Xml);
    const std::string bytes = test::readFile(path);
    const test::RunningProgram program{home, test::quoted(path)};
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path));
    addTask(program, path);

    {
        // Held without sharing, the file cannot be replaced.
        const UniqueKernelHandle held{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        ASSERT_TRUE(held);
        test::pressKey('S', {VK_CONTROL});
        const std::wstring message = program.answer(L"File save failed!");
        EXPECT_TRUE(message.starts_with(L"Save of XML file failed!\n\n" + path)) << testing::PrintToString(message);
        // The star must stay: without it the program would take the changes for saved and close
        // without asking.
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L"* : Extra"));

        // Nor does closing give up the changes. Keys sent before the window below the box has the focus again are
        // lost.
        program.activate();
        test::pressKey(VK_F4, {VK_MENU});
        program.answer(L"Save changes?", 'Y');
        program.answer(L"File save failed!");
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L"* : Extra"));
    }
    // Two saves have failed by now, one by key and one on closing; neither may have touched the
    // file. The handle was closed with the block above, so the next save can succeed.
    EXPECT_EQ(test::readFile(path), bytes);

    program.activate();
    test::pressKey('S', {VK_CONTROL});
    EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Extra"));
    EXPECT_EQ(program.quit(), 0u);
    EXPECT_EQ(test::namesOf(test::Plan::open(path).project->tasks()), L"Design Extra");
}

TEST_F(ProjectFiles, ProjectSavedUnderANewNameIsHeldAgainstASecondInstance)
{
    const test::RunningProgram first{home};
    test::pressKey('N', {VK_CONTROL});
    first.answer(L"Project configuration");
    EXPECT_TRUE(first.awaitTitle(L"vu-ta - <untitled>"));
    first.activate();
    test::pressKey('T', {VK_CONTROL});
    ASSERT_TRUE(first.awaitFocus(L"Edit"));
    test::typeText(L"Design");
    test::pressKey(VK_RETURN);
    first.activate();
    test::pressKey('S', {VK_CONTROL});
    first.chooseFile(L"Save current project as", path);
    ASSERT_TRUE(first.awaitTitle(L"vu-ta - " + path + L" : Design"));
    // A plain save after it, which the title does not show, so it is given time.
    first.activate();
    test::pressKey('S', {VK_CONTROL});
    // The condition never holds, so this simply pumps messages for half a second, and the expected
    // result is the timeout.
    EXPECT_FALSE(test::pumpUntil([] { return false; }, std::chrono::milliseconds(500)));
    // Read after the second save, so that a later difference could only come from the second
    // instance.
    const std::string bytes = test::readFile(path);

    const test::RunningProgram second{home, test::quoted(path)};
    second.answer(L"Database locked!");
    EXPECT_TRUE(second.awaitTitle(NoProject));
    EXPECT_EQ(second.quit(), 0u);
    EXPECT_EQ(test::readFile(path), bytes);
    // The lock file belongs to the first instance, which is still running. It takes the project's
    // name with the extension replaced, and the refused instance neither removes it nor adds one
    // of its own.
    EXPECT_EQ(home.entries(), (Names{L"AppData", L"office.px", L"office.~lock"}));
    EXPECT_TRUE(first.awaitTitle(L"vu-ta - " + path + L" : Design"));
}

TEST_F(ProjectFiles, ReopenedProjectComesBackAtTheTaskLeftSelected)
{
    {
        test::Plan plan{path};
        for (const wchar_t* name : {L"Design", L"Build", L"Test"})
            plan.task(name);
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    }
    {
        const test::RunningProgram program{home, test::quoted(path)};
        test::pressKey('1', {VK_MENU});
        // Selects the last of the three tasks. Moving the selection is no change to the project:
        // the title shows no star.
        test::pressKey(VK_END, {VK_CONTROL});
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Test"));
        EXPECT_EQ(program.quit(), 0u);
    }
    {
        const test::RunningProgram program{home, test::quoted(path)};
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Test"));
        // Build lies in the middle, so the third run can't land on it by merely starting at the
        // first or the last row.
        test::pressKey(VK_UP);
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Build"));
        EXPECT_EQ(program.quit(), 0u);
    }
    const test::RunningProgram program{home, test::quoted(path)};
    EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Build"));
}

// Adds the format as a parameter to the same fixture. Tests that are written with TEST_F on
// ProjectFiles still run once; those on this type run once for each format.
struct EitherFormat : ProjectFiles, testing::WithParamInterface<Format> {};
INSTANTIATE_TEST_SUITE_P(Program, EitherFormat, testing::Values(Format::Xml, Format::BlockFile));

TEST_P(EitherFormat, NoAtTheQuestionLeavesTheFileAsItWas)
{
    writePlan(path, GetParam());
    const std::string bytes = test::readFile(path);
    const test::RunningProgram program{home, test::quoted(path)};
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path));
    addTask(program, path);

    test::pressKey(VK_F4, {VK_MENU});
    // The question names the full path, and 'N' must end the program without writing.
    EXPECT_EQ(program.answer(L"Save changes?", 'N'), L"Save changes in\n" + path + L"?");
    EXPECT_EQ(program.awaitExit(), 0u);
    EXPECT_EQ(test::readFile(path), bytes);
    // Declining must also clear the lock file, as a normal exit does.
    EXPECT_EQ(home.entries(), (Names{L"AppData", L"office.px"}));
}

} // namespace
