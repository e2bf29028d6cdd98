#include "planstore/files/ProjectFiles.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"

#include <array>

namespace {

const std::wstring NoProject = L"vu-ta - no project loaded";

std::optional<std::wstring> readClassKey(const wchar_t* path)
{
    std::array<wchar_t, 1024> text{};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, path, nullptr, RRF_RT_REG_SZ, nullptr, text.data(), &size) != 0) return {};
    return text.data();
}

TEST(Program, NewProjectIsSavedAndComesBackFromTheRecentFiles)
{
    const test::TempFolder home;
    const std::wstring path = home / L"first plan.px";
    {
        const test::RunningProgram program{home};
        EXPECT_TRUE(program.awaitTitle(NoProject));
        test::pressKey('N', {VK_CONTROL});
        program.answer(L"Project configuration");
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - <untitled>"));

        // The name is still being edited when the key for saving comes.
        program.activate();
        test::pressKey('T', {VK_CONTROL});
        ASSERT_TRUE(program.awaitFocus(L"Edit"));
        test::typeText(L"Design");
        test::pressKey('S', {VK_CONTROL});
        program.chooseFile(L"Save current project as", home / L"first plan");
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Design"));

        program.activate();
        test::pressKey('2', {VK_CONTROL});
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L"* : Design"));
        test::pressKey(VK_F4, {VK_MENU});
        program.answer(L"Save changes?");
        EXPECT_EQ(program.awaitExit(), 0u);
    }
    EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"AppData", L"first plan.px"}));

    const test::RunningProgram program{home, L"/Embedding"};
    test::pressKey('F', {VK_MENU});
    test::typeText(L"f1");
    EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Design"));
    EXPECT_EQ(program.quit(), 0u);
    EXPECT_GT(test::Plan::open(path).project->getTask(0)->getWork(), 0);
}

TEST(Program, SecondInstanceIsLockedOutUntilTheFirstIsGone)
{
    const test::TempFolder home;
    const std::wstring path = home / L"shared plan.px";
    ASSERT_TRUE(saveDistributedDatabase(test::Plan{path}.db.get()));
    std::optional<test::RunningProgram> first{std::in_place, home, test::quoted(path)};
    ASSERT_TRUE(first->awaitTitle(L"vu-ta - " + path));

    const test::RunningProgram second{home, test::quoted(path)};
    second.answer(L"Database locked!");
    EXPECT_TRUE(second.awaitTitle(NoProject));

    first.reset(); // as by a crash
    second.activate();
    test::pressKey('O', {VK_CONTROL});
    second.chooseFile(L"Open project", path);
    EXPECT_TRUE(second.awaitTitle(L"vu-ta - " + path));
}

TEST(Program, RegistersAndUnregistersItself)
{
    const std::wstring program = test::quoted(test::programPath());
    const wchar_t* server = L"CLSID\\{5E4A16D6-5562-4341-8808-662CD7630325}\\LocalServer32";

    ASSERT_EQ(test::runProgramToEnd(L"/regserver"), 0u);
    EXPECT_EQ(readClassKey(L".px"), L"vu-ta.Document");
    EXPECT_EQ(readClassKey(L"vu-ta.Document\\shell\\Open\\command"), program + L" \"%L\"");
    EXPECT_EQ(readClassKey(server), program);
    EXPECT_EQ(readClassKey(L"Vuta.ScriptHost\\CLSID"), L"{08C0A1B8-E969-4B9E-9E9A-BB4C43926D7A}");
    EXPECT_EQ(readClassKey(L"Zintra.ScriptHost\\CLSID"), readClassKey(L"Vuta.ScriptHost\\CLSID"));

    ASSERT_EQ(test::runProgramToEnd(L"/UnregServer"), 0u);
    for (const wchar_t* key : {L".px", L"vu-ta.Document", server, L"Vuta.Application", L"Zintra.ScriptHost"})
        EXPECT_EQ(readClassKey(key), std::nullopt);
}

} // namespace
