/*
 * Runs the real program through its life on a system: a first save and the recent files, a second
 * instance on the same project, a start without the rich edit library, and registration. Each test
 * but the last works in a temporary home folder that is handed to the program, so settings and
 * projects of one test don't reach another. Progress is followed by the window title, which shows
 * the path, a star for unsaved changes and the current task. The registry is shared by the whole
 * user session, so what a test changes there is taken back before it ends.
 */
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
    // Reads the default value of the key. The size is in bytes, not characters. A missing key, a
    // value of another type and a text too long for the buffer all give an empty result, which the
    // test of unregistering relies on.
    std::array<wchar_t, 1024> text{};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, path, nullptr, RRF_RT_REG_SZ, nullptr, text.data(), &size) != 0) return {};
    return text.data();
}

// Searches depth first, so a match deep inside an earlier child wins over a later sibling. The
// result is null when no window has the class.
win::WindowRef findDescendant(win::WindowRef parent, const std::wstring& className)
{
    for (win::WindowRef child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child.className() == className) return child;
        if (const win::WindowRef found = findDescendant(child, className)) return found;
    }
    return {};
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
        // The name is given without an extension; the title and the folder show that the program
        // adds ".px" itself.
        program.chooseFile(L"Save current project as", home / L"first plan");
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Design"));

        program.activate();
        // Gives the task some work, so that there is a change to ask about on closing. The last
        // line of the test finds this work in the file, which proves that the answer saved it.
        test::pressKey('2', {VK_CONTROL});
        EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L"* : Design"));
        test::pressKey(VK_F4, {VK_MENU});
        program.answer(L"Save changes?");
        EXPECT_EQ(program.awaitExit(), 0u);
    }
    // No lock file and no temporary file may remain after a normal exit.
    EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"AppData", L"first plan.px"}));

    // The same home folder as before, so the list of recent files from the first run is there. No
    // project is named on the command line; it can only come from the menu.
    const test::RunningProgram program{home, L"/Embedding"};
    // A menu takes the keys only once it is on the screen; keys that come sooner reach the window below.
    test::pressKey('F', {VK_MENU});
    ASSERT_TRUE(test::pumpUntil([] { return test::openMenus() == 1; }));
    test::typeText(L"f");
    ASSERT_TRUE(test::pumpUntil([] { return test::openMenus() == 2; }));
    test::typeText(L"1");
    EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Design"));
    EXPECT_EQ(program.quit(), 0u);
    EXPECT_GT(test::Plan::open(path).project->getTask(0)->getWork(), 0);
}

TEST(Program, SecondInstanceIsLockedOutUntilTheFirstIsGone)
{
    const test::TempFolder home;
    const std::wstring path = home / L"shared plan.px";
    // The temporary plan is gone at the end of this statement, so it no longer holds the project
    // when the first instance opens it.
    ASSERT_TRUE(saveDistributedDatabase(test::Plan{path}.db.get()));
    // Optional, so that the instance can be ended in the middle of the test, while the second one
    // lives on.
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

/// Makes a system library missing for the program while it lives, as on a system that lacks it. Wine takes the
/// word from the registry of its prefix.
class MissingLibrary {
public:
    explicit MissingLibrary(const wchar_t* name) : m_name(name)
    {
        EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Overrides, m_name, REG_SZ, L"", sizeof(wchar_t)), ERROR_SUCCESS);
    }
    // A copy would remove the registry value in its destructor while the original still counts on
    // it.
    MissingLibrary(const MissingLibrary&) = delete;
    MissingLibrary& operator=(const MissingLibrary&) = delete;
    ~MissingLibrary() { RegDeleteKeyValueW(HKEY_CURRENT_USER, Overrides, m_name); }

private:
    // The key names the program's file, so other programs in the same prefix, such as the test
    // itself, keep the library.
    static constexpr const wchar_t* Overrides = L"Software\\Wine\\AppDefaults\\vu-ta.exe\\DllOverrides";
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const wchar_t* m_name;
};

TEST(Program, StartsWithoutRichEditAndShowsTheDocumentationAsPlainText)
{
    const test::TempFolder home;
    const std::wstring path = home / L"plan.px";
    {
        const test::Plan plan{path};
        plan.task(L"Design", 1)->setDocumentation(L"Ask Ann.");
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    }
    // Must stand before the program: the override has to be there when the process starts, and
    // reverse destruction removes it only after the program is gone.
    const MissingLibrary richEdit{L"riched20"};
    const test::RunningProgram program{home, test::quoted(path)};
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path));
    program.activate();
    test::pressKey(VK_DOWN);
    ASSERT_TRUE(program.awaitTitle(L"vu-ta - " + path + L" : Design"));
    const win::WindowRef documentation = findDescendant(program.frame(), L"RichEdit20W");
    ASSERT_TRUE(documentation);
    // Its own process keeps the text, which the window text of another process does not show.
    const auto shownText = [&] {
        std::wstring text(64, L'\0');
        // WM_GETTEXT returns the number of characters copied without the terminator, so the resize
        // cuts the buffer to the text. "Ask Ann." gives 8. Texts of 64 characters or more would be
        // cut short.
        text.resize(documentation.send(WM_GETTEXT, text.size(), win::toLParam(text.data())));
        return text;
    };
    EXPECT_TRUE(test::pumpUntil([&] { return shownText() == L"Ask Ann."; })) << testing::PrintToString(shownText());
    EXPECT_EQ(program.quit(), 0u);
}

TEST(Program, RegistersAndUnregistersItself)
{
    const std::wstring program = test::quoted(test::programPath());
    const wchar_t* server = L"CLSID\\{5E4A16D6-5562-4341-8808-662CD7630325}\\LocalServer32";

    // Has to succeed before the rest makes sense: without a registration, the check that the keys
    // are gone would pass for nothing.
    ASSERT_EQ(test::runProgramToEnd(L"/regserver"), 0u);
    EXPECT_EQ(readClassKey(L".px"), L"vu-ta.Document");
    EXPECT_EQ(readClassKey(L"vu-ta.Document\\shell\\Open\\command"), program + L" \"%L\"");
    EXPECT_EQ(readClassKey(server), program);
    EXPECT_EQ(readClassKey(L"Vuta.ScriptHost\\CLSID"), L"{08C0A1B8-E969-4B9E-9E9A-BB4C43926D7A}");
    // Both names must lead to the same class, so scripts that use either one reach the same
    // object.
    EXPECT_EQ(readClassKey(L"Zintra.ScriptHost\\CLSID"), readClassKey(L"Vuta.ScriptHost\\CLSID"));

    ASSERT_EQ(test::runProgramToEnd(L"/UnregServer"), 0u);
    for (const wchar_t* key : {L".px", L"vu-ta.Document", server, L"Vuta.Application", L"Zintra.ScriptHost"})
        EXPECT_EQ(readClassKey(key), std::nullopt);
}

} // namespace
