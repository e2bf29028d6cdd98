/*
 * Runs real VBScript macros through the application's scripting engine and checks what they print,
 * change and leave behind. A test writes script files into the macro folder, loads them with
 * reloadIfChanged or simply by running one, and compares the output, which takeOutput hands over
 * and empties. Tests of stopping mostly go through stopWhile, where a second thread waits for a
 * marker file that the script creates and then posts Esc while the test's own thread is still
 * inside the engine. What was put off during a run arrives only once the test pumps messages, so
 * the order of run, check and pump matters.
 */
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "comkit/Module.h"
#include "tests/support/LateBinding.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/vu-ta/automation/MacroFixture.h"
#include "vu-ta/automation/MacroFolders.h"

#include <psapi.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Stands first in the output of a run that ends in an error; the error itself and its file and
// line follow.
const std::wstring Failed = L"Macro execution failed -- see error output for details!";

class Macros : public MacroFixture {
public:
    // initMacroFolders is given no path, so the setting has to be stored before it is called. An
    // empty path leaves the user's own folder alone in use.
    void useSharedFolder(const std::wstring& path)
    {
        shell().config->macroPath = path;
        shell().automation.initMacroFolders();
    }

    // The path starts at the running module and not at the current directory, so what counts is
    // where the binary lies relative to dist.
    void useSamples()
    {
        useSharedFolder(FilePathString(getModulePath()) << L".." << L".." << L"dist" << L"samples" << L"macros");
    }

    /// Macros of these bodies, each of which calls `Started` with its name, first unless it does so itself, and `subs`
    /// more that do nothing.
    void writeLoops(const std::vector<std::pair<std::string, std::string>>& loops, int subs = 0)
    {
        // Started takes a parameter and is therefore not listed as a macro, so tests can expect as
        // many names as there are loops and fillers.
        std::string code = "Sub Started(name)\n    CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"" +
                           toUtf8(folder / L"started.") + "\" & name).Close\nEnd Sub\n";
        for (const auto& [name, body] : loops) {
            // The marker is written from within the macro, so its file appears when the macro runs
            // and not when the script is merely loaded.
            const std::string start = "Started \"" + name + "\"\n";
            code +=
                "Sub " + name + "\n" + (body.find("Started") != std::string::npos ? "" : start) + body + "\nEnd Sub\n";
        }
        for (int sub = 0; sub < subs; ++sub)
            code += "Sub Filler" + std::to_string(sub) + "\n    x = " + std::to_string(sub) + "\nEnd Sub\n";
        writeMacros(L"loops.vbs", code);
        // The load is done here, outside the time that runAndStop measures.
        ASSERT_TRUE(macros().reloadIfChanged());
    }

    /// Plays the user on a thread of its own: once the macro has started, does `meanwhile` and then presses Esc, and
    /// again every `everyMs` until the macro and what follows it in `executeMacro` have ended. Returns the time from
    /// the first Esc to the end, in milliseconds.
    ULONGLONG runAndStop(const std::string& macro, const std::function<void()>& meanwhile = {}, DWORD everyMs = 300)
    {
        // The marker is the file that Started creates for this macro, so a macro named Counting
        // leaves started.Counting. A macro that was stopped must return false.
        return stopWhile(
            folder / (L"started." + fromUtf8(macro)), [&] { EXPECT_FALSE(macros().executeMacro(fromUtf8(macro))); },
            meanwhile, everyMs);
    }

    /// As `runAndStop` does for a macro, for anything that runs script code, once that code has left `marker`.
    ULONGLONG stopWhile(const std::wstring& marker, const std::function<void()>& action,
                        const std::function<void()>& meanwhile = {}, DWORD everyMs = 300)
    {
        // A marker left by an earlier round would let the thread press Esc before the script has
        // begun.
        DeleteFileW(marker.c_str());
        std::atomic<bool> ended = false;
        std::atomic<ULONGLONG> firstKey = 0;
        // The window handle is fetched here, before the thread starts, so the thread need not ask
        // the frame for it. The other captures are references, which stay valid because the thread
        // is joined before this method returns.
        std::thread user([&, window = frame().hwnd()] {
            // This wait also ends with the action; otherwise a script that failed before leaving
            // its marker would keep the join below waiting forever.
            while (!ended && !FileSystem::existsFile(marker))
                Sleep(5);
            if (meanwhile && !ended) meanwhile();
            // Taken after the extra work, whose own waits are thus not counted.
            firstKey = GetTickCount64();
            while (!ended) {
                PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
                // The pause is cut into steps of 5 ms so that the thread notices the end soon,
                // even where the keys are 300 ms apart.
                for (DWORD waited = 0; waited < everyMs && !ended; waited += 5)
                    Sleep(5);
            }
        });
        action();
        // Taken before the join, so the last sleep of the thread is not part of the result.
        const ULONGLONG end = GetTickCount64();
        ended = true;
        user.join();
        // The time of the first key is read after the join, when the thread is certain to have set
        // it.
        return end - firstKey;
    }

    /// A file whose own statements leave the marker and then run `loop`, unless the file `done` exists.
    std::string slowFile(const std::wstring& marker, const std::wstring& done, const std::string& loop) const
    {
        // The loop stands among the file's own statements, so it runs during the load and not when
        // Slow is called. Creating the done file later lets such a file load to its end, and Slow
        // in the list of macros then shows that it did.
        return "Set fso = CreateObject(\"Scripting.FileSystemObject\")\nIf Not fso.FileExists(\"" + toUtf8(done) +
               "\") Then\n    fso.CreateTextFile(\"" + toUtf8(marker) + "\").Close\n    " + loop +
               "\nEnd If\nSub Slow\n    Trace \"slow\"\nEnd Sub\n";
    }

    /// The memory that the process has committed.
    static SIZE_T privateBytes()
    {
        // PagefileUsage is the commit charge, which does not fall when the system merely trims the
        // working set, so two readings can be compared.
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return counters.PagefileUsage;
    }
};

// Helper needs an argument and is not listed. Twice is in both files and counts for the user's
// folder, which comes before the shared one. Total shows that a Function is listed like a Sub.
TEST_F(Macros, ProceduresWithoutParametersAreListedUnderTheirFirstFile)
{
    const std::wstring first = writeMacros(L"a.vbs", "Sub Helper(x)\nEnd Sub\nSub Twice\nEnd Sub\n");
    const std::wstring shared = folder / L"shared\\a.vbs";
    test::writeFile(shared, "Sub Twice\nEnd Sub\nFunction Total\nEnd Function\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    useSharedFolder(folder / L"shared");

    EXPECT_EQ(macros().getMacroNames(), (Lines{L"Twice", L"Total"}));
    EXPECT_EQ(macros().getMacroFile(L"Twice"), first);
    EXPECT_EQ(macros().getMacroLine(L"Twice"), 3);
    EXPECT_EQ(macros().getMacroFile(L"Total"), shared);
    // Nothing was written since the last load, so this look at the files finds no change.
    EXPECT_FALSE(macros().reloadIfChanged());

    // Both folders change before the next look, which executeMacro takes by itself. A look that
    // ended at the first folder with a change would miss Ours.
    writeMacros(L"b.vbs", "Sub Mine\nEnd Sub");
    test::writeFile(folder / L"shared\\b.vbs", "Sub Ours\nEnd Sub");
    EXPECT_TRUE(macros().executeMacro(L"Ours")) << "A change in one folder has hidden that in the other.";

    // Without the shared folder Total and Ours are gone, while Mine, which came from the user's
    // folder, stays.
    useSharedFolder({});
    EXPECT_EQ(macros().getMacroNames(), (Lines{L"Twice", L"Mine"}));
}

// The files share their global names but run one after the other. CallsLater is read before Box
// and FromB exist and finds them when it is called, once b.vbs has loaded as well.
TEST_F(Macros, ProceduresCallEachOtherAcrossFilesWhoseStatementsRunInOrder)
{
    const std::wstring a = writeMacros(L"a.vbs", "Option Explicit\n"
                                                 "Dim count\n"
                                                 "Const Steps = 1\n"
                                                 "count = 1\n"
                                                 "Trace \"a runs \" & Twice(2)\n"
                                                 "Which\n"
                                                 "Function Twice(x)\n"
                                                 "    Twice = 2 * x\n"
                                                 "End Function\n"
                                                 "Sub Bump(ByRef n) : n = n + count * Steps : End Sub\n"
                                                 "Sub Which\n"
                                                 "    Trace \"which of a\"\n"
                                                 "End Sub\n"
                                                 "Sub CallsLater\n"
                                                 "    Dim box : Set box = New Box\n"
                                                 "    Trace \"later gives \" & FromB() & box.Size\n"
                                                 "End Sub\n");
    const std::wstring b = writeMacros(L"b.vbs", "Class Box\n"
                                                 "    Public Function Size : Size = 3 : End Function\n"
                                                 "End Class\n"
                                                 "Trace \"b runs after \" & count\n"
                                                 "Function FromB\n"
                                                 "    Dim n : n = 1\n"
                                                 "    Bump n\n"
                                                 "    FromB = n\n"
                                                 "End Function\n"
                                                 "Sub Which\n"
                                                 "    Trace \"which of b\"\n"
                                                 "End Sub\n"
                                                 "Sub Fails\n"
                                                 "    Dim n : n = 5\n"
                                                 "    Bump n : Hidden n\n"
                                                 "End Sub\n"
                                                 "Sub Hidden(n)\n"
                                                 "    Trace \"hidden \" & n\n"
                                                 "    x = 1 / 0\n"
                                                 "End Sub\n"
                                                 "Sub Forgives\n"
                                                 "    On Error Resume Next\n"
                                                 "    Hidden 1\n"
                                                 "    Trace \"error \" & Err.Number\n"
                                                 "End Sub\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    // Twice(2) gives 4 although it is defined below the statement that calls it. Which is still
    // the one of a.vbs at that moment, and b.vbs finds count at 1, as a.vbs has set it.
    EXPECT_EQ(takeOutput(), (Lines{L"a runs 4", L"which of a", L"b runs after 1"}));
    // Twice, Bump and Hidden have parameters and Size belongs to a class, so none of them is a
    // macro.
    EXPECT_EQ(macros().getMacroNames(), (Lines{L"Which", L"CallsLater", L"FromB", L"Fails", L"Forgives"}));

    const struct {
        std::wstring macro;
        bool succeeds;
        Lines output;
    } runs[] = {
        {L"CallsLater", true, {L"later gives 23"}},
        {L"Which", true, {L"which of b"}}, // the later file's, as the engine has it
        // The error of a procedure that it calls names that one's file and line.
        {L"Fails", false, {L"hidden 6", Failed, L"Error 11: Division by zero", b + L"(19)"}},
        // The engine's own number of the error, not that of one reported on the way.
        {L"Forgives", true, {L"hidden 1", L"error " + std::to_wstring(DISP_E_DIVBYZERO)}},
    };
    for (const auto& [macro, succeeds, output] : runs) {
        EXPECT_EQ(macros().executeMacro(macro), succeeds) << macro;
        EXPECT_EQ(takeOutput(), output) << macro;
    }
    // The list goes by the first file that defines a name, although running the macro uses the
    // last one.
    EXPECT_EQ(macros().getMacroFile(L"Which"), a);
}

// The file that is taken whole stands between two ordinary ones: its statements must see a.vbs,
// its Which must replace the earlier one, and its Last must give way to that of c.vbs.
TEST_F(Macros, AFileThatTheEngineTakesWholeStandsInLineWithTheOthers)
{
    writeMacros(L"a.vbs", "Sub Which\n    Trace \"which of a\"\nEnd Sub\n"
                          "Sub Bump(ByRef n)\n    n = n + 1\nEnd Sub\n"
                          "Function FromA\n    FromA = \"from a\"\nEnd Function\n");
    // A default Function outside a class is read by the engine alone, and the file's procedures with it.
    writeMacros(L"b.vbs", "Trace \"b runs \" & FromA\n"
                          "Public Default Function Odd\nEnd Function\n"
                          "Sub Which\n    Trace \"which of b\"\nEnd Sub\n"
                          "Sub Last\n    Trace \"last of b\"\nEnd Sub\n"
                          "Sub CallsA\n    n = 1 : Bump n\n    Trace \"bumped \" & n\nEnd Sub\n");
    writeMacros(L"c.vbs", "Sub Last\n    Trace \"last of c\"\nEnd Sub\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    EXPECT_EQ(takeOutput(), Lines{L"b runs from a"});
    // Odd, Last and CallsA show that the procedures of b.vbs are listed although the engine read
    // it whole. Which and Last are defined twice but appear once, where they came first.
    EXPECT_EQ(macros().getMacroNames(), (Lines{L"Which", L"FromA", L"Odd", L"Last", L"CallsA"}));

    // Each name runs the procedure of the last file that defines it, as the engine has it.
    const std::pair<std::wstring, std::wstring> runs[] = {
        {L"CallsA", L"bumped 2"}, {L"Which", L"which of b"}, {L"Last", L"last of c"}};
    // CallsA sets n to 1 and the Bump of a.vbs makes it 2, so a ByRef argument works out of such a
    // file too.
    for (const auto& [macro, output] : runs) {
        EXPECT_TRUE(macros().executeMacro(macro)) << macro;
        EXPECT_EQ(takeOutput(), Lines{output}) << macro;
    }
}

TEST_F(Macros, AFileOfFiftyThousandSubsLoadsWholeAndStopsAtEsc)
{
    writeMacros(L"a.vbs", "Sub Later\n    Trace \"later\"\nEnd Sub\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    constexpr int Subs = 50'000;
    std::string library;
    for (int sub = 0; sub < Subs; ++sub)
        library += "Sub Step" + std::to_string(sub) + "\n    Trace " + std::to_string(sub) + "\nEnd Sub\n";
    // Its own statements come after all its Subs, and loop until they are stopped.
    const std::wstring marker = folder / L"loading", done = folder / L"done";
    const std::wstring file = writeMacros(L"b.vbs", library + slowFile(marker, done, "Do : n = n + 1 : Loop"));
    // The result is true even though the load is stopped, so what became of it has to be read from
    // the output and the names below. The keys come 50 ms apart and go on while the earlier macros
    // are put back.
    EXPECT_LT(stopWhile(
                  marker, [&] { EXPECT_TRUE(macros().reloadIfChanged()); }, {}, 50),
              1000u);
    // Takes the Esc messages that are still queued, which could otherwise stop a load that
    // follows.
    test::pump();
    EXPECT_EQ(takeOutput(), (Lines{formatText(L"Loading the macros was stopped in \"%s\".", file),
                                   L"Stopped by the user.", L"The macros loaded before stay loaded."}));
    EXPECT_EQ(macros().getMacroNames(), Lines{L"Later"});

    // With this file there, the statements of b.vbs skip their loop. The text of b.vbs has to
    // differ as well, because a file whose load was stopped is not tried again by a mere look
    // until it changes.
    test::writeFile(done, "");
    writeMacros(L"b.vbs", library + slowFile(marker, done, "Do : Loop") + "\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    EXPECT_TRUE(takeOutput().empty());
    // These are the 50,000 Subs plus Later and Slow. Later has index 0 and Step0 index 1, so
    // Step49999 is found at index 50,000.
    ASSERT_EQ(macros().getMacroNames().size(), Subs + 2u);
    EXPECT_EQ(macros().getMacroNames()[Subs], L"Step49999");
    EXPECT_TRUE(macros().executeMacro(L"Step49999"));
    EXPECT_EQ(takeOutput(), Lines{L"49999"});
    EXPECT_EQ(macros().getMacroLine(L"Step49999"), 3 * Subs - 2);
}

TEST_F(Macros, EscStopsTheLoadOfALargeFileWhileItCompiles)
{
    // The first file's own statements tell that the load has begun, and the second takes a while to read.
    const std::wstring marker = folder / L"loading";
    // The marker is created whenever a.vbs is loaded. stopWhile deletes the one from the first
    // load, and its thread then waits until the second load runs a.vbs again, ahead of b.vbs.
    writeMacros(L"a.vbs", "CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"" + toUtf8(marker) +
                              "\").Close\nSub Later\n    Trace \"later\"\nEnd Sub\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    std::string library;
    // The file holds nothing but Subs, so it has no statement of its own that could be stopped;
    // Esc has to interrupt the work of reading it.
    for (int sub = 0; sub < 200'000; ++sub)
        library += "Sub Step" + std::to_string(sub) + "\n    Trace " + std::to_string(sub) + "\nEnd Sub\n";
    const std::wstring file = writeMacros(L"b.vbs", library);
    EXPECT_LT(stopWhile(
                  marker, [&] { EXPECT_TRUE(macros().reloadIfChanged()); }, {}, 50),
              1000u);
    test::pump();
    EXPECT_EQ(takeOutput(), (Lines{formatText(L"Loading the macros was stopped in \"%s\".", file),
                                   L"Stopped by the user.", L"The macros loaded before stay loaded."}));
    EXPECT_EQ(macros().getMacroNames(), Lines{L"Later"});
    // b.vbs has not changed since the stop, so running Later does not start its load again and the
    // output holds nothing else.
    EXPECT_TRUE(macros().executeMacro(L"Later"));
    EXPECT_EQ(takeOutput(), Lines{L"later"});
}

TEST_F(Macros, WhatCannotRunIsReported)
{
    writeMacros(L"a.vbs", "Sub Report\nEnd Sub\nSub Helper(x)\nEnd Sub");
    // The name must match in case here, though VBScript itself does not tell Report from report.
    EXPECT_FALSE(macros().executeMacro(L"report"));
    EXPECT_EQ(takeOutput(), Lines{L"Macro \"report\" was not found!"});
    // Helper exists but is given no argument, so this counts as a run that failed and not as a
    // macro that was not found.
    EXPECT_EQ(app->ExecuteMacro(makeBstr(L"Helper").get()), E_FAIL);
    EXPECT_EQ(takeOutput().at(0), Failed);

    const std::wstring broken = writeMacros(L"b.vbs", "\nIf Then\n");
    EXPECT_EQ(app->ExecuteMacro(makeBstr(L"Report").get()), S_OK);
    const Lines reported = takeOutput();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_TRUE(reported[0].ends_with(L" : Error 1002: Syntax error")) << reported[0];
    EXPECT_EQ(reported[1], broken + L"(2)");
    writeMacros(L"c.vbs", "Sub Divide\n  x = 1 / 0\nEnd Sub\n");
    EXPECT_FALSE(macros().executeMacro(L"Divide"));
    const Lines divided = takeOutput();
    // The message is searched for because other lines stand around it in the output.
    EXPECT_NE(std::ranges::find(divided, L"Error 11: Division by zero"), divided.end())
        << testing::PrintToString(divided);
}

// Each of the four files prints the same text from different bytes, so a wrong guess at one
// encoding shows as a line that differs.
TEST_F(Macros, FilesAreReadInTheEncodingsOfTheirEditors)
{
    using namespace std::literals;
    writeMacros(L"utf8.vbs", "Sub Plain\r\nTrace \"K\xC3\xA4se \xE2\x82\xAC\"\r\nEnd Sub\r\n");
    writeMacros(L"utf8mark.vbs", "\xEF\xBB\xBFSub Marked\r\nTrace \"K\xC3\xA4se \xE2\x82\xAC\"\r\nEnd Sub\r\n");
    std::string wide = "\xFF\xFE";
    // Low byte first, as the mark FF FE says: U+20AC becomes AC 20. The sv literal leaves out the
    // terminating null, which a loop over the plain literal would write into the file as well.
    for (const wchar_t unit : L"Sub Wide\r\nTrace \"K\u00E4se \u20AC\"\r\nEnd Sub\r\n"sv)
        wide += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    writeMacros(L"utf16.vbs", wide);
    // E4 followed by the letter s is not valid UTF-8. Only a code page with E4 as the a umlaut and
    // 80 as the euro sign gives the expected text.
    writeMacros(L"ansi.vbs", "Sub Ansi\r\nTrace \"K\xE4se \x80\"\r\nEnd Sub\r\n");
    ASSERT_TRUE(macros().reloadIfChanged());

    // The order is that of the file names: ansi, utf16, utf8, utf8mark.
    EXPECT_EQ(macros().getMacroNames(), (Lines{L"Ansi", L"Wide", L"Plain", L"Marked"}));
    for (const std::wstring& name : macros().getMacroNames())
        EXPECT_TRUE(macros().executeMacro(name)) << name;
    EXPECT_EQ(takeOutput(), Lines(4, L"K\u00E4se \u20AC"));
    // The byte order mark does not count as a line.
    EXPECT_EQ(macros().getMacroLine(L"Wide"), 1);
}

TEST_F(Macros, AnErrorNamesItsOwnFileAndLineAndKeepsTheChangesAsOneStep)
{
    openOffice();
    writeMacros(L"a.vbs", "Sub First\r\nEnd Sub\r\n");
    const std::wstring second = writeMacros(L"b.vbs", "Sub Second\r\n"
                                                      "  Application.Database.ProjectRoot.CreateTask().Name = \"A\"\r\n"
                                                      "  Application.Database.ProjectRoot.CreateTask().Name = \"B\"\r\n"
                                                      "  Err.Raise 5, \"Planner\", \"No way\"\r\n"
                                                      "End Sub\r\n");
    EXPECT_FALSE(macros().executeMacro(L"Second"));
    EXPECT_EQ(takeOutput(), (Lines{Failed, L"Planner : No way", second + L"(4)"}));
    // The state of a running script has to be cleared on the way out of an error too.
    EXPECT_FALSE(isScriptRunning());

    EXPECT_EQ(taskNames(), L"Design Build A B");
    // One undo takes back both tasks: the failed run keeps its changes and closes them as a single
    // step.
    run(Command::Undo);
    EXPECT_EQ(taskNames(), L"Design Build");
}

TEST_F(Macros, AnErrorInAFileOfCarriageReturnsNamesThatFile)
{
    // The engine counts the lines by their LF alone: to it this file is one line.
    const std::wstring first = writeMacros(L"a.vbs", "Option Explicit\rSub Divide\r    Trace 1\r    Dim x : x = 1 / 0\r"
                                                     "End Sub\rSub Undeclared\r    y = 2\rEnd Sub\r");
    // A second file with ordinary line ends is loaded after it, so an error blamed on the wrong
    // file would show.
    writeMacros(L"b.vbs", "Sub Other\n    Trace 3\nEnd Sub\n");
    // Divide fails by its division, Undeclared because Option Explicit at the top of the file
    // forbids the use of y.
    for (const std::wstring macro : {L"Divide", L"Undeclared"}) {
        EXPECT_FALSE(macros().executeMacro(macro));
        const Lines output = takeOutput();
        ASSERT_FALSE(output.empty()) << macro;
        // The place of the error is the last line printed, whatever text comes before it.
        EXPECT_EQ(output.back(), first + L"(1)") << macro;
    }
}

TEST_F(Macros, RecursionWithoutEndIsAnErrorAndTheProgramGoesOn)
{
    openOffice();
    const std::wstring file = writeMacros(L"a.vbs", R"(
        Function D(n, l)
            If n >= l Then D = n Else D = D(n + 1, l) End If
        End Function
        Function Endless(n)
            Endless = Endless(n + 1)
        End Function
        Sub Deep
            Trace D(0, 5000)
        End Sub
        Sub Deeper
            Database.ProjectRoot.CreateTask().Name = "A"
            Trace Endless(0)
        End Sub)");
    EXPECT_TRUE(macros().executeMacro(L"Deep"));
    EXPECT_EQ(takeOutput(), Lines{L"5000"});
    // Each level of the recursion holds memory of the engine's, which it gives back only as it returns.
    SIZE_T first = 0;
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(macros().executeMacro(L"Deeper"));
        EXPECT_EQ(takeOutput(),
                  (Lines{Failed, L"Microsoft VBScript runtime error : Error 28: Out of stack space", file + L"(6)"}));
        // Taken after the first failure, so that what the engine allocates once and keeps does not
        // count. The two rounds that follow must together add less than 20 MB.
        if (round == 0) first = privateBytes();
        EXPECT_EQ(macros().getMacroNames(), (Lines{L"Deep", L"Deeper"}));
    }
    EXPECT_LT(privateBytes(), first + (SIZE_T{20} << 20));
    // Each round made its task before it failed and is an undo step of its own, so one undo leaves
    // two of the three.
    EXPECT_EQ(taskNames(), L"Design Build A A A");
    run(Command::Undo);
    EXPECT_EQ(taskNames(), L"Design Build A A");

    // A recursion of 5000 levels must still fit after three that ran out of stack.
    EXPECT_TRUE(macros().executeMacro(L"Deep"));
    EXPECT_EQ(takeOutput(), Lines{L"5000"});
}

TEST_F(Macros, AnEndlessMacroStopsAtTheKeyAndKeepsItsChangesAsOneStep)
{
    openOffice();
    // Each leaves a file once it has come to its loop.
    const std::string started = toUtf8(folder / L"started.");
    // The raw literals break off inside the script's own quotes: the first stops right after the
    // opening quote of CreateTextFile, the path follows, and the next goes on with Endless and the
    // closing quote. Endless calls nothing in its loop, while Busy calls the application at each
    // turn.
    writeMacros(L"a.vbs", R"(
        Sub Endless
            Database.ProjectRoot.CreateTask().Name = "A"
            CreateObject("Scripting.FileSystemObject").CreateTextFile(")" +
                              started + R"(Endless").Close
            Do : Loop
        End Sub
        Sub Busy
            CreateObject("Scripting.FileSystemObject").CreateTextFile(")" +
                              started + R"(Busy").Close
            Do : n = Database.ProjectRoot.TaskCount : Loop
        End Sub
        Sub Later
            Trace "later"
        End Sub)");
    ASSERT_TRUE(macros().reloadIfChanged());
    // stopWhile posts nothing but Esc, so this test has a thread of its own that can also send
    // VK_CANCEL, the key code of Ctrl+Break.
    for (const auto& [macro, key] : {std::pair{L"Endless", VK_ESCAPE}, {L"Busy", VK_CANCEL}}) {
        // Another thread plays the user, who presses the key, and again each second until the macro has ended. A key
        // pressed just after the macro stopped would stop the reading of the files that follows, as a user's would.
        std::atomic<bool> ended = false;
        std::thread user([&, window = frame().hwnd(), marker = folder / (L"started." + std::wstring(macro))] {
            while (!ended && !FileSystem::existsFile(marker))
                Sleep(10);
            while (!ended) {
                PostMessageW(window, WM_KEYDOWN, key, 1);
                // 100 steps of 10 ms make up the second between two keys, and the wait breaks off
                // once the macro has ended.
                for (int wait = 0; wait < 100 && !ended; ++wait)
                    Sleep(10);
            }
        });
        EXPECT_FALSE(macros().executeMacro(macro));
        ended = true;
        user.join();
        test::pump(); // the keys that came too late
        EXPECT_EQ(takeOutput(), Lines{formatText(L"Macro \"%s\" was stopped.", macro)});
    }
    // Endless made its task before the loop, and the stop keeps it. Busy only read, so it adds no
    // undo step and the single undo below reaches that task.
    EXPECT_EQ(taskNames(), L"Design Build A");
    run(Command::Undo);
    EXPECT_EQ(taskNames(), L"Design Build");
    EXPECT_TRUE(macros().executeMacro(L"Later"));
    EXPECT_EQ(takeOutput(), Lines{L"later"});
}

TEST_F(Macros, EscStopsAnyLoopWithinASecondAndTheMacrosStayLoaded)
{
    openOffice();
    // The loops differ in how a stop can reach them. Painting and Reading call the application
    // again and again, and Counting calls nothing. Ignoring would skip an error that a call
    // returns, so a failing call alone does not end it.
    const std::vector<std::pair<std::string, std::string>> loops{
        {"Painting", "Do : UpdateWindows : Loop"},
        {"Reading", "Do : n = Database.ProjectRoot.TaskCount : Loop"},
        {"Ignoring", "On Error Resume Next\nDo : UpdateWindows : n = Database.ProjectRoot.TaskCount : Loop"},
        {"Counting", "Do : n = n + 1 : Loop"},
    };
    writeLoops(loops);
    // Each stop must leave an engine that can run the next macro and be stopped again, hence
    // several rounds over the same loops.
    for (int round = 0; round < 3; ++round)
        for (const auto& [macro, body] : loops) {
            // The time covers all of executeMacro after the first key, so whatever has to be
            // loaded again after the stop counts as well.
            EXPECT_LT(runAndStop(macro), 1000u) << macro;
            EXPECT_EQ(takeOutput(), Lines{formatText(L"Macro \"%s\" was stopped.", fromUtf8(macro))});
            EXPECT_EQ(macros().getMacroNames().size(), loops.size()) << macro;
        }
    test::pump();
    EXPECT_TRUE(frame().exists());
}

TEST_F(Macros, EscPressedAgainWhileTheMacrosLoadAfterAStopLeavesThemLoaded)
{
    // A loop that calls nothing is left where it was, and the macros load anew, which takes a while with many.
    writeLoops({{"Counting", "Do : n = n + 1 : Loop"}}, 2000);
    for (int round = 0; round < 2; ++round) {
        // With a key each 50 ms, Esc keeps coming while the fillers load. The names expected below
        // are the 2000 fillers and Counting.
        runAndStop("Counting", {}, 50);
        EXPECT_EQ(takeOutput(), Lines{L"Macro \"Counting\" was stopped."});
        EXPECT_EQ(macros().getMacroNames().size(), 2001u);
    }
}

TEST_F(Macros, AStoppedLoadLeavesTheMacrosLoadedBefore)
{
    writeMacros(L"a.vbs", "Sub Later\n    Trace \"later\"\nEnd Sub\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    const std::wstring marker = folder / L"loading", done = folder / L"done";
    // Whether the engine is left in its loop or its calls fail, and Esc again while the macros are put back.
    for (const std::string loop : {"Do : n = n + 1 : Loop", "Do : UpdateWindows : Loop"}) {
        // The loop differs between the rounds, so the file counts as changed the second time,
        // although the first load of it was stopped.
        const std::wstring file = writeMacros(L"b.vbs", slowFile(marker, done, loop));
        stopWhile(
            marker, [&] { EXPECT_TRUE(macros().reloadIfChanged()); }, {}, 50);
        test::pump();
        EXPECT_EQ(takeOutput(), (Lines{formatText(L"Loading the macros was stopped in \"%s\".", file),
                                       L"Stopped by the user.", L"The macros loaded before stay loaded."}))
            << loop;
        EXPECT_EQ(macros().getMacroNames(), Lines{L"Later"}) << loop;
        // The text of b.vbs is the same as at the stop, so running a macro does not try it again
        // and Later prints its line alone.
        EXPECT_TRUE(macros().executeMacro(L"Later")) << loop;
        EXPECT_EQ(takeOutput(), Lines{L"later"});
    }
    // The file that changed loads once it changes again.
    test::writeFile(done, "");
    writeMacros(L"b.vbs", slowFile(marker, done, "Do : Loop") + "\n");
    ASSERT_TRUE(macros().reloadIfChanged());
    EXPECT_EQ(macros().getMacroNames(), (Lines{L"Later", L"Slow"}));
    EXPECT_TRUE(takeOutput().empty());
}

TEST_F(Macros, AFirstLoadThatWasStoppedIsDoneAgainWhenAMacroIsWanted)
{
    const std::wstring marker = folder / L"loading", done = folder / L"done";
    const std::wstring file = writeMacros(L"b.vbs", slowFile(marker, done, "Do : n = n + 1 : Loop"));
    // A second engine on the same shell lets the test see a first load. It has no earlier macros
    // to fall back on, so the last line of the message differs from that of a stopped reload.
    ScriptingEngine starting{shell().automation, shell().manager};
    stopWhile(
        marker, [&] { starting.init(getMacroFolders(getUserDataFolder(), shell().config->macroPath)); }, {}, 50);
    test::pump();
    EXPECT_EQ(takeOutput(), (Lines{formatText(L"Loading the macros was stopped in \"%s\".", file),
                                   L"Stopped by the user.", L"The macros load again when one is next run or listed."}));
    EXPECT_TRUE(starting.getMacroNames().empty());
    // Passing false leaves the stopped load undone, since no file has changed since then.
    EXPECT_FALSE(starting.reloadIfChanged(false)) << "Only a file that changed loads at every look.";

    // b.vbs itself is not touched. Running Slow is what does the stopped load again, and the done
    // file lets it come to its end.
    test::writeFile(done, "");
    EXPECT_TRUE(starting.executeMacro(L"Slow"));
    EXPECT_EQ(takeOutput(), Lines{L"slow"});
    EXPECT_EQ(starting.getMacroNames(), Lines{L"Slow"});
}

TEST_F(Macros, AStoppedMacroGivesBackItsMemoryAndClosesItsFiles)
{
    openOffice();
    const std::wstring file = folder / L"held.txt";
    // Space gives a string of two bytes a character, which Holding still has in a variable when it
    // is stopped. In Opening, 8 opens the file for appending and True creates it if it is not
    // there.
    writeLoops({{"Holding", "text = Space(4000000)\nDo : n = Database.ProjectRoot.TaskCount : Loop"}, // 8 MB
                {"Opening", "Set file = CreateObject(\"Scripting.FileSystemObject\").OpenTextFile(\"" + toUtf8(file) +
                                "\", 8, True)\nDo : n = Database.ProjectRoot.TaskCount : Loop"}});
    runAndStop("Opening");
    EXPECT_EQ(takeOutput(), Lines{L"Macro \"Opening\" was stopped."});
    // A share mode of 0 makes this call fail while another handle to the file is open, so a valid
    // handle shows that the stop has released the one of the script.
    const HANDLE alone = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(alone, INVALID_HANDLE_VALUE) << "The macro's file is still open.";
    CloseHandle(alone);

    SIZE_T first = 0;
    for (int round = 0; round < 10; ++round) {
        runAndStop("Holding");
        EXPECT_EQ(takeOutput(), Lines{L"Macro \"Holding\" was stopped."});
        // An Esc pressed while the stopped macro's changes were shown would stop the next one before its first call.
        test::pump();
        // The first round sets the mark. If each of the nine that follow kept its 8 MB, that would
        // add 72 MB, far over the 20 MB allowed below.
        if (round == 0) first = privateBytes();
    }
    EXPECT_LT(privateBytes(), first + (SIZE_T{20} << 20));
}

TEST_F(Macros, ACloseThatArrivesDuringAMacroComesAfterItWithItsQuestion)
{
    openOffice();
    writeLoops({{"Painting", "Database.ProjectRoot.CreateTask().Name = \"A\"\nDo : UpdateWindows : Loop"}});
    // Starts as true so that the check at the end also fails if the question is not asked at all.
    bool runningWhenAsked = true;
    const test::DialogAnswer question{[&](win::WindowRef dialog) {
        runningWhenAsked = macros().isExecuting();
        // Cancel keeps the main window open, which the last check relies on.
        dialog.postCommand(IDCANCEL);
    }};
    // The wait lets the close reach the window while the macro is still in its loop; Esc is
    // pressed only afterwards.
    runAndStop("Painting", [window = frame().hwnd()] {
        PostMessageW(window, WM_CLOSE, 0, 0);
        Sleep(200);
    });
    // The close is held back and not lost: there is no question up to here, and it comes once
    // messages are pumped.
    EXPECT_FALSE(question.wasShown());
    EXPECT_EQ(taskNames(), L"Design Build A");
    ASSERT_TRUE(test::pumpUntil([&] { return question.wasShown(); }));
    EXPECT_FALSE(runningWhenAsked);
    EXPECT_TRUE(frame().exists());
}

TEST_F(Macros, AnotherProgramsCallWaitsForTheMacro)
{
    openOffice();
    writeLoops({{"Painting", "Database.ProjectRoot.CreateTask().Name = \"A\"\nDo : UpdateWindows : Loop"}});
    // Another apartment reaches the application object as another program does, through the system's marshalling.
    IStream* stream = nullptr;
    // An interface pointer belongs to its apartment. The stream carries it to the other thread,
    // which gets a proxy out of it; the call that does so also releases the stream.
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IDispatch, app.get(), &stream), S_OK);
    std::atomic<bool> closed = false;
    std::thread other;
    runAndStop("Painting", [&] {
        // The call needs a thread of its own: it does not return before the macro has ended, and
        // the thread that plays the user has yet to press Esc to end it.
        other = std::thread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                // The block around the proxy releases it before CoUninitialize takes down the
                // apartment it belongs to.
                ComPtr<IDispatch> remote;
                CoGetInterfaceAndReleaseStream(stream, IID_IDispatch, remote.putVoid());
                EXPECT_EQ(test::LateBound(remote).call(L"Close", LONG{0}), S_OK);
            }
            closed = true;
            CoUninitialize();
        });
        // Gives the call time to arrive at the busy thread before Esc ends the macro.
        Sleep(300);
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(taskNames(), L"Design Build A");
    // The call is carried out by this thread as it pumps, so the join has to come after. The other
    // way round, the two threads would wait for each other.
    EXPECT_TRUE(test::pumpUntil([&] { return closed.load(); }));
    other.join();
    EXPECT_FALSE(shell().manager.getDatabase());
}

TEST_F(Macros, WhatArrivesWhileAMacrosBoxIsOpenComesAfterTheMacro)
{
    openOffice();
    const std::string body = "Database.ProjectRoot.CreateTask().Name = \"A\"\nMsgBox \"Wait\"\n"
                             "Database.ProjectRoot.CreateTask().Name = \"B\"";
    // While the box is open, something arrives; the box is answered a moment after it has.
    std::atomic<bool> arrived = false;
    // The answer comes from another thread, so the box stays open for 300 ms after the arrival,
    // time enough for a call or message that is not held back to be carried out too early. The
    // limit of 5 s closes the box even if nothing arrives.
    const auto answerLater = [&](win::WindowRef dialog) {
        return std::thread([&, window = dialog.hwnd()] {
            for (int waited = 0; !arrived && waited < 5000; waited += 10)
                Sleep(10);
            Sleep(300);
            PostMessageW(window, WM_COMMAND, IDOK, 0);
        });
    };
    std::thread answer;
    {
        bool runningWhenAsked = true;
        const test::DialogAnswer box{[&](win::WindowRef dialog) {
            PostMessageW(frame().hwnd(), WM_CLOSE, 0, 0);
            arrived = true;
            answer = answerLater(dialog);
        }};
        const test::DialogAnswer question{[&](win::WindowRef dialog) {
            runningWhenAsked = macros().isExecuting();
            dialog.postCommand(IDCANCEL);
        }};
        EXPECT_TRUE(runMacro(body));
        answer.join();
        EXPECT_FALSE(question.wasShown()) << "The close came in the middle of the macro.";
        // One task was made before the box and one after it, so both names show that the macro
        // went on to its end.
        EXPECT_EQ(taskNames(), L"Design Build A B");
        EXPECT_TRUE(test::pumpUntil([&] { return question.wasShown(); }));
        EXPECT_FALSE(runningWhenAsked);
        EXPECT_TRUE(frame().exists());
    }

    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IDispatch, app.get(), &stream), S_OK);
    std::atomic<bool> closed = false;
    std::thread other;
    // Set back for the second half; otherwise its box would be answered without waiting for the
    // call.
    arrived = false;
    const test::DialogAnswer box{[&](win::WindowRef dialog) {
        other = std::thread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                ComPtr<IDispatch> remote;
                CoGetInterfaceAndReleaseStream(stream, IID_IDispatch, remote.putVoid());
                // Set before the call, because Close returns only after the macro has ended and
                // the macro is waiting for its box. Set after it, the box would stay open for the
                // full 5 s.
                arrived = true;
                EXPECT_EQ(test::LateBound(remote).call(L"Close", LONG{0}), S_OK);
            }
            closed = true;
            CoUninitialize();
        });
        answer = answerLater(dialog);
    }};
    EXPECT_TRUE(runMacro(body));
    answer.join();
    EXPECT_FALSE(closed) << "Another program's call ran in the middle of the macro.";
    EXPECT_EQ(taskNames(), L"Design Build A B A B");
    EXPECT_TRUE(test::pumpUntil([&] { return closed.load(); }));
    other.join();
    EXPECT_FALSE(shell().manager.getDatabase());
}

TEST_F(Macros, KeysTypedDuringAMacroReachTheWindowsAfterItAsTyped)
{
    openOffice();
    writeLoops({{"Painting", "Database.ProjectRoot.CreateTask().Name = \"A\"\nDo : UpdateWindows : Loop"}});
    // SendInput types into the window that has the focus, so the main window has to be in front
    // first.
    test::activate(frame());
    runAndStop("Painting", [] {
        // Ctrl goes down, Z goes down and up, and Ctrl goes up. Ctrl is released well before the
        // macro ends, so Z works as Ctrl+Z only if the keys are handled in the state in which they
        // were typed.
        for (const auto& [key, flags] :
             {std::pair{VK_CONTROL, 0}, {'Z', 0}, {'Z', KEYEVENTF_KEYUP}, {VK_CONTROL, KEYEVENTF_KEYUP}}) {
            INPUT input{.type = INPUT_KEYBOARD};
            input.ki.wVk = static_cast<WORD>(key);
            input.ki.dwFlags = static_cast<DWORD>(flags);
            SendInput(1, &input, sizeof input);
        }
        Sleep(200);
    });
    // The task is still there right after the stop; it goes when the keys that were held back are
    // handled below.
    EXPECT_EQ(taskNames(), L"Design Build A");
    EXPECT_TRUE(test::pumpUntil([&] { return taskNames() == L"Design Build"; })) << "Ctrl+Z did not undo the macro.";
}

TEST_F(Macros, AMacrosBoxStaysInFrontOfTheMainWindow)
{
    test::activate(frame());
    bool inFront = false;
    const test::DialogAnswer box{[&](win::WindowRef dialog) {
        // A real click into the middle of the main window tries to bring it in front of the box.
        test::click(frame(), {frame().clientRect().width() / 2, frame().clientRect().height() / 2});
        // A window that belongs to another is kept above it by the system.
        inFront = GetWindow(dialog, GW_OWNER) == frame().hwnd() && GetForegroundWindow() != frame().hwnd();
        dialog.postCommand(IDOK);
    }};
    EXPECT_TRUE(runMacro("MsgBox \"Wait\""));
    EXPECT_TRUE(inFront);
}

TEST_F(Macros, TheCommandLineRunsThemInOrderOnItsProject)
{
    openOffice();
    writeMacros(L"a.vbs", R"(
        Sub Fill
            For i = 1 To 3
                Database.ProjectRoot.CreateTask().Name = "T" & i
            Next
        End Sub
        Sub Count
            Trace Database.ProjectRoot.TaskCount
        End Sub)");
    // Missing is reported and the others still run. Macros.Count finds Count in spite of the name
    // before the dot; it sees the two tasks of the project and the three of Fill, which makes 5.
    start(L"/EXECMACRO Missing /EXECMACRO Fill /EXECMACRO Macros.Count \"" + officePath + L'"');
    EXPECT_EQ(takeOutput(), (Lines{L"Macro \"Missing\" was not found!", L"5"}));
    EXPECT_EQ(shell().manager.getDataModel().getTaskRows().size(), 5);
    // Count changes nothing, so the step taken back is that of Fill, with its three tasks at once.
    run(Command::Undo);
    EXPECT_EQ(taskNames(), L"Design Build");
}

TEST_F(Macros, ANestedRunLeavesTheOuterOneAsItWas)
{
    openOffice();
    writeMacros(L"a.vbs", R"(
        Sub Outer
            Database.ProjectRoot.CreateTask().Name = "Before"
            ScriptHost.Display "Wait"
            Database.ProjectRoot.CreateTask().Name = "After"
        End Sub
        Sub Inner
            Database.ProjectRoot.CreateTask().Name = "Inner"
        End Sub)");
    test::writeFile(folder / L"shared\\a.vbs", "Sub Ours\nEnd Sub");
    // This runs while Outer waits in its box, so the files, the shared folder and the engine are
    // all touched in the middle of a run.
    const test::DialogAnswer meanwhile{[&](win::WindowRef) {
        writeMacros(L"b.vbs", "Sub Mine\nEnd Sub");
        useSharedFolder(folder / L"shared");
        EXPECT_TRUE(macros().executeMacro(L"Inner"));
        // These are still Outer and Inner: neither Mine nor Ours is loaded while a macro is
        // running.
        EXPECT_EQ(macros().getMacroNames().size(), 2u);
        // The end of Inner must not end the batch and the running state, which belong to Outer.
        EXPECT_TRUE(macros().isExecuting() && macros().isUpdateBatchOpen() && isScriptRunning());
    }};
    EXPECT_TRUE(macros().executeMacro(L"Outer"));
    // Ours is known as soon as Outer has ended, without an explicit reload: the change of folder
    // was only put off.
    EXPECT_EQ(macros().getMacroFile(L"Ours"), folder / L"shared\\a.vbs");
    EXPECT_TRUE(macros().executeMacro(L"Mine"));

    EXPECT_EQ(taskNames(), L"Design Build Before Inner After");
    // The task of Inner lies within the step of Outer, so one undo takes back all three.
    run(Command::Undo);
    EXPECT_EQ(taskNames(), L"Design Build");
}

TEST_F(Macros, AMacroSurvivesTheEndOfTheMainWindow)
{
    openOffice();
    // The macro goes on to UpdateWindows with the main window gone. The run must then return false
    // and leave no script marked as running.
    const test::DialogAnswer meanwhile{[&](win::WindowRef) { frame().destroy(); }};
    EXPECT_FALSE(runMacro("Database.ProjectRoot.CreateTask\nScriptHost.Display \"Wait\"\nUpdateWindows"));
    EXPECT_FALSE(isScriptRunning());
}

TEST_F(Macros, WhatTheWindowIsToldMeanwhileWaitsForTheMacroToEnd)
{
    openOffice();
    // A command posted during the macro, such as its own Quit, is carried out once the macro has made all its changes.
    bool runningWhenAsked = true;
    const test::DialogAnswer question{[&](win::WindowRef dialog) {
        runningWhenAsked = isScriptRunning();
        dialog.postCommand(IDCANCEL);
    }};
    // The empty loop between Quit and the second task gives the posted command time to come
    // through too early, which would show as a question asked while the script runs.
    EXPECT_TRUE(runMacro(R"(
        Database.ProjectRoot.CreateTask().Name = "A"
        Quit
        For i = 1 To 200000 : Next
        Database.ProjectRoot.CreateTask().Name = "B")"));
    EXPECT_EQ(taskNames(), L"Design Build A B");
    test::pump();
    EXPECT_TRUE(question.wasShown());
    EXPECT_FALSE(runningWhenAsked);
    EXPECT_TRUE(frame().exists());
}

TEST_F(Macros, TheSamplesDoWhatTheySay)
{
    useSamples();
    ASSERT_EQ(macros().getMacroNames(), (Lines{L"LinkSubtasks", L"ListUnassignedTasks", L"NumberTasks"}));
    // No project is open yet, and the samples must still end without an error.
    for (const std::wstring& name : macros().getMacroNames())
        EXPECT_TRUE(macros().executeMacro(name)) << "without a project: " << name;

    const test::Plan plan;
    const CICalendar calendar = plan.calendar();
    const CITask house = plan.task(L"House");
    plan.subtask(house, L"Walls", 2, plan.resource(L"Ann", calendar));
    plan.subtask(house, L"Roof", 1, plan.resource(L"Bob", calendar));
    // Garden is the one task without both a resource and subtasks, so it is what
    // ListUnassignedTasks has to find; House has no resource of its own either but is a parent.
    plan.task(L"Garden", 3);
    open(plan);

    EXPECT_TRUE(macros().executeMacro(L"NumberTasks"));
    // House is 1 and Walls 1.1, so Roof as the second subtask gets 1.2, and Garden as the second
    // task at the top gets 2.
    EXPECT_EQ(findTask(L"Roof")->getIdentifier(), L"1.2");
    EXPECT_EQ(findTask(L"Garden")->getIdentifier(), L"2");

    select(findTask(L"House"));
    // The macro runs twice on purpose: the second run must not add another link, so Roof still has
    // one dependency below.
    EXPECT_TRUE(macros().executeMacro(L"LinkSubtasks") && macros().executeMacro(L"LinkSubtasks"));
    EXPECT_EQ(findTask(L"Roof")->getDependencyCount(), 1u);
    // The link has to take effect in the calculated times as well, with Roof starting no earlier
    // than Walls ends.
    EXPECT_GE(findTask(L"Roof")->getCalculatedStartTime(), findTask(L"Walls")->getCalculatedEndTime());

    EXPECT_TRUE(macros().executeMacro(L"ListUnassignedTasks"));
    // The printed line also holds the UID of its task, so it refers to Garden itself and not just
    // to its name.
    EXPECT_EQ(macroPane().lines().at(0).object, findTask(L"Garden")->getUID());
    EXPECT_EQ(takeOutput(), (Lines{L"Garden", L"Days without a resource: 3"}));
}

} // namespace
