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
#include "vu-ta/shell/menus/ResourceMenu.h"
#include "vu-ta/shell/startup/FrameCommandLine.h"
#include "vu-ta/shell/startup/Program.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Id.h"
#include "vu-ta/win/Runtime.h"

#include <gtest/gtest.h>

namespace {

struct MainFrame : testing::Test, test::ShellFixture {
    win::WindowRef buttons() { return shell().toolbar.buttons(); }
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
    for (const CommandRow* row : table.commands()) {
        EXPECT_EQ(table.find(idOf(row->id)), row) << idOf(row->id);
        for (const KeyStroke key : row->keys)
            EXPECT_EQ(table.findKey(key), row) << idOf(row->id);
    }
}

TEST_F(MainFrame, EveryCommandThatNeedsAProjectIsHarmlessWithoutOne)
{
    for (const CommandRow* row : shell().commands.commands())
        if (!isEnabled(row->id)) run(row->id);
    EXPECT_EQ(frame().text(), L"vu-ta - no project loaded");
}

TEST_F(MainFrame, KeyReachesItsCommandAlthoughTheMenuLastShowedItGreyed)
{
    const win::MenuRef fileMenu = win::MenuRef(GetMenu(frame())).submenuAt(0);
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
        shell().statusBar.setPaneText(StatusPane::ServerIcon, L"");
        shell().statusBar.setPaneText(StatusPane::ServerIcon, L"0");
        win::Rect pane;
        shell().statusBar.send(SB_GETRECT, 2, win::toLParam(&pane));
        return std::pair(test::capture(shell().statusBar), pane);
    };
    const auto looksLike = [](const test::Picture& shown, const win::Rect& pane, int size) {
        const win::MemoryDc drawn({size, size});
        win::fillRect(drawn, {0, 0, size, size}, getUiResources().getColor(UiColor::MenuBackground));
        const win::UniqueIcon picture(static_cast<HICON>(::LoadImageW(
            win::moduleInstance(), win::Id(Icon::NoServer).resourceName(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        ::DrawIconEx(drawn, 0, 0, picture.get(), size, size, 0, nullptr, DI_NORMAL);
        const UiResources& ui = getUiResources();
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
    larger->copyFrom(usual);
    larger->font = L"Liberation Sans";
    larger->fontSize = 18;
    shell().statusBar.send(SB_SETMINHEIGHT, 30); // room above and below
    frame().send(WM_SIZE);
    const auto [large, largePane] = showServerIcon(larger);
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
    EXPECT_EQ(test::pixelAt(buttons(), {buttons().clientRect().right - 1, centerOf(Command::Open).y}), background);
    EXPECT_NE(test::pixelAt(buttons(), centerOf(Command::Open)), background);

    test::moveMouse(buttons(), centerOf(Command::Open));
    test::moveMouse(buttons(), centerOf(Command::New));
    EXPECT_EQ(shell().statusBar.prompt(), L"Create a new document");

    const test::DialogAnswer configuration{IDOK};
    test::click(buttons(), centerOf(Command::New));
    EXPECT_TRUE(shell().session.untitled);
    test::moveMouse(frame(), frame().clientRect().center());
    EXPECT_TRUE(test::pumpUntil([&] { return !shell().statusBar.prompt(); }));
}

TEST_F(MainFrame, FocusReturnsToItsPaneAfterAnotherWindowWasActive)
{
    run(Command::ShowFindResults);
    const HWND focus = GetFocus();
    ASSERT_TRUE(shell().panes.isActive(PaneId::Find));
    const test::TestWindow other;
    test::activate(frame());
    EXPECT_EQ(GetFocus(), focus);
}

TEST_F(MainFrame, SettingsOutliveTheRunExceptForDebugMessages)
{
    run(Command::ViewToolbar);
    run(Command::ViewStatusBar);
    shell().config->showDebugMessages = true;
    start();
    EXPECT_FALSE(shell().toolbar.isVisible() || shell().statusBar.isVisible());
    EXPECT_FALSE(shell().config->showDebugMessages);

    run(Command::ViewToolbar);
    EXPECT_EQ(shell().toolbar.bounds().width(), frame().clientRect().width());
    EXPECT_TRUE(buttons().isVisible());
}

TEST_F(MainFrame, DamagedSettingsAreReplacedAfterAWarning)
{
    stop();
    test::writeFile(SettingsFile::path(), "<Root Type=\"6\"><ShowToolbar>");
    const test::DialogAnswer warning{IDOK};
    start();
    EXPECT_NE(warning.text().find(SettingsFile::path().str()), std::wstring::npos);
    EXPECT_TRUE(createConfigBase()->load(SettingsFile::path(), getFactory()));
}

TEST_F(MainFrame, CommandLineOpensAProjectAndStartsATrace)
{
    const std::wstring path = folder / L"my plan.px";
    ASSERT_TRUE(saveDistributedDatabase(test::Plan{path}.db.get()));
    start(formatText(L"/TRACEOUT \"%s\" \"%%APPDATA%%/../my plan.px\"", folder / L"trace.txt"));
    BaseKit::DebugMessenger::getInstance().closeDumpFile();
    EXPECT_EQ(frame().text(), L"vu-ta - " + path);
    EXPECT_NE(test::readFile(folder / L"trace.txt").find("Performing file open"), std::string::npos);
}

TEST(CommandLine, SwitchesAreExactAndAnyOtherWordIsTheFile)
{
    const auto line = FrameCommandLine::parse(
        L"a.px /EXECMACRO One  \"b c\".px /SHOW 3x /TRACELEVEL error /TRACELEVEL None /EXECMACRO \"T wo\" "
        L"/Embedding -Embedding /Automation \"\" /TRACEOUT");
    EXPECT_EQ(line.fileToOpen, L"b c.px");
    EXPECT_EQ(line.macrosToRun, (std::vector<std::wstring>{L"One", L"T wo"}));
    EXPECT_EQ(line.showCommand, 3);
    EXPECT_EQ(line.traceLevel, BaseKit::eMessageLevel::Error);
    EXPECT_EQ(line.traceFile, L"");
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
    buildResourceMenu(menu, items, std::array{DBUID::filledWith(7), DBUID::filledWith(99), DBUID::filledWith(8)});

    ASSERT_EQ(menu.count(), 4);
    EXPECT_EQ(menu.submenuAt(0).count(), 2);
    EXPECT_EQ(menu.submenuAt(0).commandAt(0), 8);
    EXPECT_EQ(menu.textAt(1), L"1 -- 21");
    EXPECT_EQ(menu.textAt(3), L"43 -- 61");
    EXPECT_EQ(menu.submenuAt(3).count(), 19);
}

} // namespace
