/*
 * Runs a sheet with two pages as a real modal dialog and operates it by mouse and keyboard. A test
 * passes a script to run, which executes while doModal is waiting. Position and tab travel between
 * sheets through the stored entry named Sheet, which store can fill beforehand. The remaining
 * tests cover the stack of modal dialogs, handle leaks and the folder a file dialog remembers.
 */
#include "vu-ta/controls/dialog/AppDialog.h"

#include "tests/support/TempFolder.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/HandleCount.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestHost.h"
#include "tests/vu-ta/controls/dialog/TestDialogIds.h"
#include "vu-ta/controls/WindowPositions.h"
#include "vu-ta/controls/dialog/StoreDefaultFileDialog.h"
#include "vu-ta/controls/dialog/TabbedDialog.h"

#include <gtest/gtest.h>

namespace {

using enum win::AnchorKind;
// The text follows the width of the page, which the resizing test measures.
constexpr win::Anchor PageAnchors[] = {{IDC_GROUP, Grow}, {IDC_TEXT, Widen}};
constexpr win::Anchor SheetAnchors[] = {{IDC_TABS, Grow},
                                        {IDC_PAGE_AREA, Grow},
                                        {IDC_HELP_BUTTON, MoveDown},
                                        {IDOK, MoveWithCorner},
                                        {IDCANCEL, MoveWithCorner}};

struct SheetPage : AppDialog {
    explicit SheetPage(std::wstring_view help)
        : AppDialog({.templateId = IDD_SHEET_PAGE, .helpPage = help, .anchors = PageAnchors})
    {}
    void onPageShown() override { ++timesShown; }

    // Counts the calls of onPageShown, to show that one click on a tab shows the page once.
    int timesShown = 0;
};

struct Sheet : TabbedDialog {
    Sheet()
        : TabbedDialog({.templateId = IDD_SHEET, .positionName = L"Sheet", .anchors = SheetAnchors, .sizeGrip = true},
                       IDC_TABS, IDC_PAGE_AREA)
    {}
    // The order here gives the page indexes: first is 0 and second is 1.
    void onInit() override { createPages({{L"First", first}, {L"Second", second}}); }

    SheetPage first{L"first.html"};
    SheetPage second{L"second.html"};
};

struct AppDialogTest : testing::Test {
    void run(Sheet& dialog, const std::function<void()>& script)
    {
        // Has to exist before doModal, which does not return until the dialog is closed.
        const test::DialogAnswer user([&](win::WindowRef) { script(); });
        dialog.doModal(host.window);
    }
    void store(const win::Rect& rect, int tab = 0)
    {
        const CIWindowsPosition entry = getWindowPosition(L"Sheet");
        // The entry holds a size, not the right and bottom edges: 200, 200, 210, 210 is stored
        // with a width and height of 10.
        std::tie(entry->x, entry->y, entry->w, entry->h) = std::tuple(rect.left, rect.top, rect.width(), rect.height());
        entry->activeTab = tab;
    }

    test::TestHost host;
    Sheet sheet;
};

TEST_F(AppDialogTest, TabsSwitchThePagesAndHelpFollowsThem)
{
    run(sheet, [&] {
        test::pressKey(VK_F1);
        const auto tabs = sheet.item<win::TabControl>(IDC_TABS);
        test::click(tabs, tabs.tabRect(1).center());
        EXPECT_FALSE(sheet.first.isVisible() || sheet.first.isEnabled());
        EXPECT_EQ(sheet.second.timesShown, 1);

        // The click left the focus on the tabs; Tab has to lead into the page, although that is a
        // window of its own.
        test::pressKey(VK_TAB);
        EXPECT_TRUE(sheet.second.item(IDC_TEXT).hasFocus());
        test::click(sheet.item(IDC_HELP_BUTTON));
        test::click(sheet.second.item(IDC_TEXT));
        test::typeText(L"Typed");
        EXPECT_EQ(sheet.second.item(IDC_TEXT).text(), L"Typed");
        test::screenshot(sheet, L"TabbedDialog");
    });
    // F1 on the first page and the help button on the second each ask for the help of the page in
    // front.
    EXPECT_EQ(host.helpPages, (std::vector<std::wstring>{L"first.html", L"second.html"}));
}

TEST_F(AppDialogTest, ControlTabGoesRoundThePages)
{
    // A sheet opens on its stored tab, so the starting page is set here.
    store({}, 0);
    run(sheet, [&] {
        test::click(sheet.first.item(IDC_TEXT));
        test::pressKey(VK_TAB, {VK_CONTROL});
        EXPECT_EQ(sheet.currentPage(), 1);
        EXPECT_TRUE(sheet.second.isVisible());
        test::pressKey(VK_TAB, {VK_CONTROL, VK_SHIFT});
        EXPECT_EQ(sheet.currentPage(), 0);
        // Page Up goes backwards, and from page 0 it wraps round to the last one, 1.
        test::pressKey(VK_PRIOR, {VK_CONTROL});
        EXPECT_EQ(sheet.currentPage(), 1);
        test::pressKey(VK_TAB);
        EXPECT_EQ(sheet.currentPage(), 1) << "Tab alone moves the focus, not the page";
    });
}

TEST_F(AppDialogTest, ResizingReachesThePagesAndRectangleAndTabComeBack)
{
    win::Rect enlarged;
    int textWidth = 0;
    run(sheet, [&] {
        MINMAXINFO limits{};
        sheet.send(WM_GETMINMAXINFO, 0, win::toLParam(&limits));
        // Asked before resizing, as the width the sheet opens with is also its smallest.
        EXPECT_EQ(limits.ptMinTrackSize.x, sheet.windowRect().width());

        // Inflating by 50 adds 50 on the left and on the right, hence 100. The second page is
        // still hidden at this point and has to follow all the same.
        textWidth = sheet.second.item(IDC_TEXT).bounds().width() + 100;
        sheet.setBounds(enlarged = sheet.windowRect().inflated(50, 30));
        sheet.selectPage(1);
    });
    // A new object, so rectangle and tab can only come from the stored entry.
    Sheet again;
    run(again, [&] {
        EXPECT_EQ(again.windowRect(), enlarged);
        EXPECT_TRUE(again.second.isVisible());
        EXPECT_EQ(again.second.item(IDC_TEXT).bounds().width(), textWidth);
        test::screenshot(again, L"TabbedDialogEnlarged");

        const win::Rect tabs = again.item(IDC_TABS).bounds();
        // The free strip beside the tabs has to show the same background as the edge of the
        // dialog.
        EXPECT_EQ(test::pixelAt(again, {tabs.right - 10, tabs.top + 5}), test::pixelAt(again, {2, 2}));
        EXPECT_EQ(test::pixelAt(again.second, again.second.clientRect().center()), test::pixelAt(again.second, {1, 1}));

        // The page has to stay in front when only the tab control behind it is painted.
        const test::Picture before = test::capture(again.second);
        again.item(IDC_TABS).invalidate();
        EXPECT_TRUE(test::capture(again.second) == before);
    });
}

TEST_F(AppDialogTest, UnusableStoredValuesAreMended)
{
    // The rectangle lies far off the screen and there is no tab 17. The size of 600 by 400 is kept
    // but centred on the owner, and the first page is shown.
    store({5000, 5000, 5600, 5400}, 17);
    run(sheet, [&] {
        EXPECT_EQ(sheet.windowRect(), win::Rect(0, 0, 600, 400).centeredOn(host.window.windowRect()));
        EXPECT_EQ(sheet.currentPage(), 0);
    });
    // A size of 10 by 10 is too small for the controls; the sheet has to grow until Cancel fits.
    store({200, 200, 210, 210});
    run(sheet, [&] { EXPECT_TRUE(sheet.clientRect().contains(sheet.item(IDCANCEL).bounds().bottomRight())); });

    store({-100, 50, 300, 350});
    // A negative left edge is a valid position, not a sign of a missing one.
    EXPECT_EQ(loadWindowPosition(L"Sheet"), win::Rect(-100, 50, 300, 350));
    // Names are compared with regard to case.
    EXPECT_EQ(loadWindowPosition(L"sheet"), std::nullopt);
}

TEST_F(AppDialogTest, StackHoldsTheModalDialogsThatAreOpen)
{
    run(sheet, [&] {
        Sheet inner, modeless;
        // Runs while inner is open, so inner has to be the innermost dialog and not the sheet
        // below it.
        const test::DialogAnswer user([](win::WindowRef dialog) { EXPECT_EQ(getInnermostDialog(), dialog.hwnd()); });
        inner.doModal(sheet);
        ASSERT_TRUE(modeless.create(sheet));
        // Inner has left the stack again, and a modeless dialog never enters it.
        EXPECT_EQ(getInnermostDialog(), sheet.hwnd());
    });
    EXPECT_EQ(getInnermostDialog(), nullptr);
}

TEST_F(AppDialogTest, LeaksNoHandles)
{
    // The temporary sheet is destroyed at the end of the statement, so each round creates and
    // destroys a whole set of windows.
    EXPECT_EQ(test::leakedHandles(100, [&] { ASSERT_TRUE(Sheet().create(host.window)); }), 0);
}

TEST_F(AppDialogTest, FileDialogStartsBesideAnExistingFileAndRemembersOnlyAChoice)
{
    const test::TempFolder folder;
    test::writeFile(folder / L"plan.px", "");
    std::wstring remembered = L"C:/Work";

    // A pattern names no existing file, so the dialog starts in the remembered folder, whose
    // slashes are turned round in the variable as well.
    CStoreDefaultFileDialog pattern({.fileName = L"*.px"}, remembered);
    EXPECT_EQ(pattern.options().initialFolder, L"C:\\Work");
    const test::DialogAnswer cancel(IDCANCEL);
    EXPECT_EQ(pattern.DoModal(host.window), IDCANCEL);
    EXPECT_EQ(remembered, L"C:\\Work");

    CStoreDefaultFileDialog existing({.fileName = folder / L"plan.px"}, remembered);
    const test::DialogAnswer open(IDOK);
    EXPECT_EQ(existing.DoModal(host.window), IDOK);
    EXPECT_EQ(existing.path(), folder / L"plan.px");
    // Confirming replaces the remembered folder by that of the chosen file; the cancelled dialog
    // above left it alone.
    EXPECT_EQ(remembered, folder.path());
}

} // namespace
