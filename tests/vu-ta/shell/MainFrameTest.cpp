/*
 * Drives the main window through commands, keys, the mouse and repeated runs, and reads back its
 * bars, the settings file and its message boxes. The fixture starts the program; tests about
 * starting call stop() first, so that the ended run can no longer write to the settings file, and
 * then start it themselves. AnotherProgramInFront and RefusedWindowClass set up a hostile
 * surrounding for as long as the object lives. The last two tests need no window.
 */
#include "vu-ta/shell/MainFrame.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "config/ObjectFactory.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestWindow.h"
#include "vu-ta/controls/CommandShortcuts.h"
#include "vu-ta/shell/menus/ResourceMenu.h"
#include "vu-ta/shell/startup/FrameCommandLine.h"
#include "vu-ta/shell/startup/Program.h"
#include "vu-ta/shell/startup/SettingsFile.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Id.h"
#include "vu-ta/win/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct MainFrame : testing::Test, test::ShellFixture {
    win::WindowRef buttons() { return shell().toolbar.buttons(); }
    // TB_GETRECT finds the button by its command id, not by its position, and gives the client
    // coordinates of the button window, which the mouse and pixel helpers are used with.
    win::Point centerOf(Command command)
    {
        win::Rect button;
        buttons().send(TB_GETRECT, idOf(command), win::toLParam(&button));
        return button.center();
    }
};

TEST_F(MainFrame, NoTwoCommandsShareAnIdOrAKey)
{
    const CommandTable& table = shell().commands;
    // Each row must find itself again by its id and by each of its keys. If two rows shared one,
    // the lookup could return only one of them, and the other would fail.
    for (const CommandRow* row : table.commands()) {
        EXPECT_EQ(table.find(idOf(row->id)), row) << idOf(row->id);
        for (const KeyStroke key : row->keys)
            EXPECT_EQ(table.findKey(key), row) << idOf(row->id);
    }
}

TEST_F(MainFrame, EveryCommandThatNeedsAProjectIsHarmlessWithoutOne)
{
    // Runs just the commands that are disabled without a project; the title shows that none of
    // them brought one in.
    for (const CommandRow* row : shell().commands.commands())
        if (!isEnabled(row->id)) run(row->id);
    EXPECT_EQ(frame().text(), L"vu-ta - no project loaded");
}

TEST_F(MainFrame, KeyReachesItsCommandAlthoughTheMenuLastShowedItGreyed)
{
    // The menu is shown while no project is open, so Close was last seen greyed. The key pressed
    // after open() has to go by the present state instead.
    const win::MenuRef fileMenu = shell().commandBar.menu().submenuAt(0);
    frame().send(WM_INITMENUPOPUP, win::toWParam(HMENU{fileMenu}));
    EXPECT_TRUE(GetMenuState(fileMenu, idOf(Command::Close), MF_BYCOMMAND) & MF_GRAYED);

    open(test::Plan{});
    test::pressKey(VK_F4, {VK_CONTROL});
    EXPECT_FALSE(shell().session.isOpen());
}

// With a larger font the server state shows the picture drawn at the largest size that fits, never one stretched: at 96
// DPI the pane is tall enough for 24 pixels, but only wide enough for 20.
TEST_F(MainFrame, TheStatusBarTakesTheServerPictureOfItsSize)
{
    const auto showServerIcon = [&](const CIAppearance& appearance) {
        const win::ScreenDc screen;
        getUiResources().updateFromAppearance(appearance, screen);
        // Emptying the pane first makes the "0" that follows a real change of text, even if the
        // pane showed it already.
        shell().statusBar.setPaneText(StatusPane::ServerIcon, L"");
        shell().statusBar.setPaneText(StatusPane::ServerIcon, L"0");
        win::Rect pane;
        shell().statusBar.send(SB_GETRECT, 2, win::toLParam(&pane));
        return std::pair(test::capture(shell().statusBar), pane);
    };
    const auto looksLike = [](const test::Picture& shown, const win::Rect& pane, int size) {
        // Draws the icon at the given size on the menu's background and compares it with the
        // captured bar pixel by pixel. A picture stretched from another size would differ.
        const win::MemoryDc drawn({size, size});
        win::fillRect(drawn, {0, 0, size, size}, getUiResources().getColor(UiColor::MenuBackground));
        const win::UniqueIcon picture(static_cast<HICON>(::LoadImageW(
            win::moduleInstance(), win::Id(Icon::NoServer).resourceName(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        ::DrawIconEx(drawn, 0, 0, picture.get(), size, size, 0, nullptr, DI_NORMAL);
        const UiResources& ui = getUiResources();
        // The place is the centre of the pane, moved to the right by two scaled pixels and up by
        // one. At 96 DPI a picture of 20 in a pane 30 high begins 5 below its top, and 4 after the
        // move.
        const win::Point corner =
            win::Rect(0, 0, size, size).centeredOn(pane).moved(ui.scaleX(2), -ui.scaleX(1)).topLeft();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (shown.at(corner + win::Point(x, y)) != ::GetPixel(drawn, x, y)) return false;
        return true;
    };

    const CIAppearance usual = shell().config->appearance;
    const auto [small, smallPane] = showServerIcon(usual);
    EXPECT_TRUE(looksLike(small, smallPane, getUiResources().getIconSize()));

    const CIAppearance larger = makeCounted<Appearance>();
    // Works on a copy, so that `usual` can be put back later.
    larger->copyFrom(usual);
    larger->font = L"Liberation Sans";
    larger->fontSize = 18;
    shell().statusBar.send(SB_SETMINHEIGHT, 30); // room above and below
    // A new minimum height takes effect only when the bar is laid out again.
    frame().send(WM_SIZE);
    const auto [large, largePane] = showServerIcon(larger);
    // The UI resources are shared, so the usual appearance is put back. The large picture has been
    // captured by then and is not affected.
    showServerIcon(usual);
    int fitting = 16;
    for (const int size : {20, 24, 32})
        if (size <= largePane.height() && size + getUiResources().scaleX(2) <= largePane.width()) fitting = size;
    ASSERT_GT(fitting, 16);
    EXPECT_TRUE(looksLike(large, largePane, fitting))
        << "in a pane of " << largePane.width() << " by " << largePane.height();
}

TEST_F(MainFrame, ToolbarFollowsTheStatesShowsPromptsAndRunsCommands)
{
    EXPECT_EQ(shell().config->toolbarCommands.size(), 44u);
    EXPECT_FALSE(buttons().send(TB_ISBUTTONENABLED, idOf(Command::SaveAs)));
    open(test::Plan{});
    EXPECT_TRUE(buttons().send(TB_ISBUTTONENABLED, idOf(Command::SaveAs)));

    const COLORREF background = getUiResources().getColor(UiColor::MenuBackground);
    // The right end of the bar has no button and shows the plain background; in the middle of Open
    // a picture must be drawn over it.
    EXPECT_EQ(test::pixelAt(buttons(), {buttons().clientRect().right - 1, centerOf(Command::Open).y}), background);
    EXPECT_NE(test::pixelAt(buttons(), centerOf(Command::Open)), background);

    // The mouse passes from one button to the next, and the prompt must be that of the second.
    test::moveMouse(buttons(), centerOf(Command::Open));
    test::moveMouse(buttons(), centerOf(Command::New));
    EXPECT_EQ(shell().statusBar.prompt(), L"Create a new document");

    // New asks for a configuration in a modal dialog, so the answer has to be ready before the
    // click.
    const test::DialogAnswer configuration{IDOK};
    test::click(buttons(), centerOf(Command::New));
    EXPECT_TRUE(shell().session.untitled);
    test::moveMouse(frame(), frame().clientRect().center());
    // The bar may learn only from later messages that the mouse has left, so the test pumps until
    // the prompt is gone.
    EXPECT_TRUE(test::pumpUntil([&] { return !shell().statusBar.prompt(); }));
}

TEST_F(MainFrame, FocusReturnsToItsPaneAfterAnotherWindowWasActive)
{
    run(Command::ShowFindResults);
    // Keeps the window itself, since the focus must return to the very same control and not just
    // to some part of the pane.
    const HWND focus = GetFocus();
    ASSERT_TRUE(shell().panes.isActive(PaneId::Find));
    const test::TestWindow other;
    test::activate(frame());
    EXPECT_EQ(GetFocus(), focus);
}

/// The window of another program in front, as when the user turns to one while a command of vu-ta is on its way: the
/// main window loses its activation, and the thread has no active window.
class AnotherProgramInFront {
public:
    AnotherProgramInFront()
        : m_thread([this] {
              // A window belongs to the thread that creates it, and activation is kept per thread.
              // Only a window of another thread can therefore leave this one without an active
              // window.
              const HWND window = CreateWindowExW(0, L"Static", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                  50, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
              SetForegroundWindow(window);
              // Set only after the window was created, when this thread already has a message
              // queue, so the WM_QUIT posted by the destructor cannot get lost for want of one.
              m_threadId = GetCurrentThreadId();
              MSG message;
              // Ends at WM_QUIT, for which GetMessage returns 0, and also at an error, for which
              // it returns -1.
              while (GetMessageW(&message, nullptr, 0, 0) > 0)
                  DispatchMessageW(&message);
              DestroyWindow(window);
          })
    {
        // Pumps meanwhile, since the other thread's activation sends to the windows of this one.
        EXPECT_TRUE(test::pumpUntil([&] { return m_threadId && !GetActiveWindow(); }));
    }
    // The thread writes to m_threadId through `this`, so the object must not be copied or moved.
    AnotherProgramInFront(const AnotherProgramInFront&) = delete;
    AnotherProgramInFront& operator=(const AnotherProgramInFront&) = delete;
    ~AnotherProgramInFront()
    {
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        // The thread must have ended before its members go; destroying a std::thread that was not
        // joined would end the program.
        m_thread.join();
    }

private:
    // Declared before m_thread, because members are initialized in this order: the thread may
    // store its id at once, and a later initialization would overwrite it with 0.
    std::atomic<DWORD> m_threadId = 0;
    std::thread m_thread;
};

// A macro, a timer or a key that arrived meanwhile can open a dialog while another program is in front. The dialog
// must still belong to the main window and disable it; without an owner it left the main window open to clicks, and
// the random walk waited for ever for a dialog that no one could find.
TEST_F(MainFrame, ADialogOpenedWhileAnotherProgramIsInFrontBelongsToTheMainWindow)
{
    open(test::Plan{});
    const AnotherProgramInFront other;
    HWND owner = nullptr;
    bool frameEnabled = true;
    // Owner and enabled state are read while the dialog is open, since closing it enables the
    // frame again.
    const test::DialogAnswer find{[&](win::WindowRef dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        frameEnabled = frame().isEnabled();
    }};
    run(Command::Find);
    EXPECT_EQ(owner, frame().hwnd());
    EXPECT_FALSE(frameEnabled);
}

TEST_F(MainFrame, SettingsOutliveTheRunExceptForDebugMessages)
{
    // Both commands toggle, so the two bars are hidden when the next run begins.
    run(Command::ViewToolbar);
    run(Command::ViewStatusBar);
    shell().config->showDebugMessages = true;
    start();
    EXPECT_FALSE(shell().toolbar.isShown() || shell().statusBar.isVisible());
    EXPECT_FALSE(shell().config->showDebugMessages);

    // A toolbar that started hidden must still get its full width when it is shown for the first
    // time.
    run(Command::ViewToolbar);
    EXPECT_EQ(shell().toolbar.bounds().width(), frame().clientRect().width());
    EXPECT_TRUE(buttons().isVisible());
}

// As when the user drags the buttons by their gripper onto a row of their own, or back beside the menus.
TEST_F(MainFrame, TheButtonsKeepTheirRowBelowOrBesideTheMenus)
{
    const auto placeBelow = [&](bool below) {
        const Toolbar& bars = shell().toolbar;
        // Band 1 holds the buttons. Its style is read first, so that only RBBS_BREAK, which starts
        // a new row, changes and the other bits stay.
        REBARBANDINFOW band{.cbSize = sizeof band, .fMask = RBBIM_STYLE};
        bars.send(RB_GETBANDINFOW, 1, win::toLParam(&band));
        band.fStyle = below ? band.fStyle | RBBS_BREAK : band.fStyle & ~RBBS_BREAK;
        bars.send(RB_SETBANDINFOW, 1, win::toLParam(&band));
    };
    EXPECT_FALSE(shell().toolbar.liesBelowCommandBar());
    for (const bool below : {true, false}) {
        placeBelow(below);
        // The panes must begin exactly where the toolbar ends, right after the change of rows and
        // again after the restart.
        EXPECT_EQ(shell().panes.dockFrame().bounds().top, shell().toolbar.bounds().bottom) << below;
        start();
        EXPECT_EQ(shell().config->toolbarNewLine, below);
        EXPECT_EQ(shell().toolbar.liesBelowCommandBar(), below);
        EXPECT_EQ(shell().panes.dockFrame().bounds().top, shell().toolbar.bounds().bottom) << below;
    }
}

/// What the program says before it has a window must not hide behind another: no window owns it, so that the task
/// bar shows it, and it is in the foreground.
bool isInFrontOnTheTaskBar(win::WindowRef box)
{
    // An owned window or a tool window gets no button on the task bar, so both have to be ruled
    // out.
    return !GetWindow(box, GW_OWNER) && !(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
           GetForegroundWindow() == box;
}

TEST_F(MainFrame, DamagedSettingsAreKeptAsideAndReplacedAfterAWarningInFront)
{
    // A program still running could write its own settings over the damaged file when it ends.
    stop();
    const FilePathString file = SettingsFile::path();
    const auto besideIt = [&](const wchar_t* name) { return FilePathString(file) << L".." << name; };
    const std::string damaged = "<Root Type=\"6\"><ShowToolbar>";
    // In the second round the first copy is already there, so the name with the 2 must be taken
    // and the earlier copy is not overwritten.
    for (const FilePathString& kept : {besideIt(L"vu-ta (unreadable).cfg"), besideIt(L"vu-ta (unreadable 2).cfg")}) {
        test::writeFile(file, damaged);
        bool inFront = false;
        const test::DialogAnswer warning{[&](win::WindowRef box) { inFront = isInFrontOnTheTaskBar(box); }};
        // Another window is active beforehand, behind which a badly placed box would stay hidden.
        const test::TestWindow active;
        test::activate(active);
        start();
        EXPECT_EQ(warning.caption(), L"Configuration file load error");
        EXPECT_TRUE(warning.text().starts_with(formatText(L"The configuration file\r\n%s\r\ncan not be loaded.\r\n"
                                                          L"All application settings are reset to default values!",
                                                          file.str())))
            << warning.text();
        EXPECT_NE(warning.text().find(kept.str()), std::wstring::npos) << warning.text();
        EXPECT_TRUE(inFront);
        EXPECT_EQ(test::readFile(kept), damaged);
        // A file that can be loaded has already taken the place of the damaged one, before the run
        // has ended.
        EXPECT_TRUE(createConfigBase()->load(file, getFactory()));
        stop();
    }
}

/// Keeps windows of one class from being made on this thread, as a lack of resources would, and counts the message
/// boxes meanwhile.
class RefusedWindowClass {
public:
    explicit RefusedWindowClass(std::wstring name)
    {
        // Name and counter are static because the hook procedure gets no object, so one instance
        // at a time. Both are set before the hook is installed, which may call onEvent from then
        // on.
        s_name = std::move(name);
        s_boxes = 0;
        m_hook = SetWindowsHookExW(WH_CBT, &onEvent, nullptr, GetCurrentThreadId());
    }
    RefusedWindowClass(const RefusedWindowClass&) = delete;
    RefusedWindowClass& operator=(const RefusedWindowClass&) = delete;
    ~RefusedWindowClass() { UnhookWindowsHookEx(m_hook); }

    int boxes() const { return s_boxes; }

private:
    static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam)
    {
        // A nonzero result makes Windows give up the window, and the creating call fails. Class
        // names are compared without regard to case, as Windows does.
        if (code == HCBT_CREATEWND) {
            const std::wstring className = win::WindowRef(reinterpret_cast<HWND>(wParam)).className();
            if (equalsNoCase(className, s_name)) return 1;
            const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            // #32770 is the system's class for dialogs, message boxes among them; dialogs embedded
            // as children are not counted.
            if (className == L"#32770" && !(creation->lpcs->style & WS_CHILD)) ++s_boxes;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::wstring s_name;
    static inline int s_boxes = 0;
    HHOOK m_hook = nullptr;
};

TEST_F(MainFrame, AFrameThatCouldNotBeMadeLeavesTheSettingsAsTheyWere)
{
    // The shortcut gives the saved file something to lose. The check for Ctrl-T below makes sure
    // that it was written, or the comparison would prove little.
    shell().macroKeys.shortcuts.setCommandShortcut(commandOfMacro(L"Tidy"), L"Ctrl-T");
    stop();
    const std::string saved = test::readFile(SettingsFile::path());
    ASSERT_NE(saved.find("Ctrl-T"), std::string::npos);
    for (const wchar_t* part : {REBARCLASSNAMEW, STATUSCLASSNAMEW, L"GridControl"}) {
        {
            const RefusedWindowClass refused{part};
            // The unfinished frame is destroyed at the end of this block, before the file is read,
            // so whatever its destructor might write would be noticed.
            CMainFrame frame;
            EXPECT_FALSE(frame.create({}));
        }
        EXPECT_EQ(test::readFile(SettingsFile::path()), saved) << part;
    }
}

TEST_F(MainFrame, AStartThatFailsSaysWhatFailedInOneBoxInFront)
{
    stop();
    // Pairs the class that is refused with the words by which the box must name the missing part.
    const struct {
        const wchar_t* windowClass;
        const wchar_t* named;
    } cases[] = {{CMainFrame::ClassName, L"the main window"},
                 {REBARCLASSNAMEW, L"the toolbar"},
                 {STATUSCLASSNAMEW, L"the status bar"},
                 {L"GridControl", L"the panes"}};
    for (const auto& c : cases) {
        const test::TestWindow active;
        test::activate(active);
        const RefusedWindowClass refused{c.windowClass};
        bool inFront = false;
        const test::DialogAnswer box{[&](win::WindowRef dialog) { inFront = isInFrontOnTheTaskBar(dialog); }};
        // Returns only after the box has been answered, which `box` does, and a failed start must
        // give a result other than 0.
        EXPECT_NE(runMainWindow({}), 0) << c.named;
        // Counts the boxes through the hook, so that a second message from an outer level would be
        // noticed.
        EXPECT_EQ(refused.boxes(), 1) << c.named;
        EXPECT_EQ(box.caption(), L"vu-ta");
        EXPECT_EQ(box.text(), formatText(L"vu-ta cannot start, because %s could not be created.", c.named));
        EXPECT_TRUE(inFront) << c.named;
    }
}

TEST_F(MainFrame, CommandLineOpensAProjectAndStartsATrace)
{
    const std::wstring path = folder / L"my plan.px";
    ASSERT_TRUE(saveDistributedDatabase(test::Plan{path}.db.get()));
    // formatText makes % out of %%, so the program receives %APPDATA%/../my plan.px. The title
    // checked below shows that the variable was replaced and the path resolved.
    start(formatText(L"/TRACEOUT \"%s\" \"%%APPDATA%%/../my plan.px\"", folder / L"trace.txt"));
    // Closes the trace, so that all of it is in the file before it is read.
    BaseKit::DebugMessenger::getInstance().closeDumpFile();
    EXPECT_EQ(frame().text(), L"vu-ta - " + path);
    EXPECT_NE(test::readFile(folder / L"trace.txt").find("Performing file open"), std::string::npos);
}

TEST(CommandLine, SwitchesAreExactAndAnyOtherWordIsTheFile)
{
    const auto line = FrameCommandLine::parse(
        L"a.px /EXECMACRO One  \"b c\".px /SHOW 3x /TRACELEVEL error /TRACELEVEL None /EXECMACRO \"T wo\" "
        L"/Embedding -Embedding /Automation \"\" /TRACEOUT");
    // The later word replaces a.px, and quotes may cover just a part of a word: "b c".px becomes b
    // c.px. Of 3x the number 3 is taken, and the None after error leaves the level as it was.
    EXPECT_EQ(line.fileToOpen, L"b c.px");
    EXPECT_EQ(line.macrosToRun, (std::vector<std::wstring>{L"One", L"T wo"}));
    EXPECT_EQ(line.showCommand, 3);
    EXPECT_EQ(line.traceLevel, BaseKit::eMessageLevel::Error);
    EXPECT_EQ(line.traceFile, L"");
    // In small letters this is not the trace switch, which would have taken the next word as its
    // file. A quote that is never closed reaches to the end of the line.
    EXPECT_EQ(FrameCommandLine::parse(L"/traceout \"open quote").fileToOpen, L"open quote");

    EXPECT_EQ(findStartupSwitch(L"x /activate"), StartupSwitch::Activate);
    EXPECT_EQ(findStartupSwitch(L"/UnRegServer"), StartupSwitch::UnregServer);
    EXPECT_EQ(findStartupSwitch(L"/RegServer x"), StartupSwitch::None);
    EXPECT_EQ(findStartupSwitch(L"-RegServer"), StartupSwitch::None);
}

TEST(ResourceMenu, RecentOnesComeFirstAndManyAreSplitEvenly)
{
    std::vector<ResourceMenuItem> items;
    for (std::uint8_t number = 1; number <= 61; ++number)
        items.push_back({number, std::to_wstring(number), DBUID::filledWith(number)});
    const win::Menu menu;
    // The recent ones are 7, 99 and 8, but no item has the id of 99, so their submenu has two
    // entries. The first is 8, the last of the array.
    buildResourceMenu(menu, items, std::array{DBUID::filledWith(7), DBUID::filledWith(99), DBUID::filledWith(8)});

    // One submenu for the recent ones and three for all 61: 21 + 21 + 19, that is 1 to 21, 22 to
    // 42 and 43 to 61.
    ASSERT_EQ(menu.count(), 4);
    EXPECT_EQ(menu.submenuAt(0).count(), 2);
    EXPECT_EQ(menu.submenuAt(0).commandAt(0), 8);
    EXPECT_EQ(menu.textAt(1), L"1 -- 21");
    EXPECT_EQ(menu.textAt(3), L"43 -- 61");
    EXPECT_EQ(menu.submenuAt(3).count(), 19);
}

} // namespace
