/*
 * Opens dialogs and common dialogs for real, lets simulated keys and clicks answer them, and
 * checks the values that come back. A modal call blocks until its dialog closes, so the
 * DialogAnswer that acts on it has to be constructed before the call. Form copies its controls
 * into members while it is being destroyed, which lets a test read them after doModal has
 * returned. The anchor test at the end opens no window and checks the layout arithmetic alone.
 */
#include "vu-ta/win/Dialog.h"

#include "tests/support/TempFolder.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestWindow.h"
#include "tests/vu-ta/win/TestDialogIds.h"
#include "vu-ta/win/Clipboard.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/DialogResize.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

struct Form : Dialog {
    explicit Form(Id templateId = IDD_FORM) : Dialog(templateId) {}

    void onInit() override
    {
        // Zero leaves the focus where the dialog puts it by itself.
        if (initialFocus) focusItem(initialFocus);
    }
    void onDestroy() override
    {
        // The controls still exist here but no longer when doModal returns, so their state is
        // saved now.
        entered = item(IDC_NAME).text() + L'|' + item(IDC_NOTE).text();
        urgent = item<Button>(IDC_URGENT).isChecked();
    }
    void onCancel() override
    {
        // Without askFirst no question appears. An answer other than Yes skips the base call, and
        // that is what keeps the dialog open.
        if (!askFirst || messageBox(*this, L"Discard?", L"Form", MB_YESNO) == IDYES) Dialog::onCancel();
    }

    int initialFocus = 0;
    bool askFirst = false;
    std::wstring entered;
    bool urgent = false;
};

struct DialogTest : testing::Test {
    test::TestWindow frame;
    Form form;
};

TEST_F(DialogTest, ModalRunTakesKeysAndClicksAndCanBeRepeated)
{
    // The same keys give different results depending on the starting focus. From the name field,
    // "a" goes there, Tab moves on and "b" lands in the note, giving "a|b". With the focus set to
    // the note, "a" lands there and Tab takes "b" out of the text fields, giving "|a".
    const auto fillIn = [](WindowRef dialog) {
        test::typeText(L"a\tb");
        test::click(dialog.item(IDC_URGENT));
        test::pressKey(VK_RETURN);
    };
    const test::DialogAnswer first(fillIn);
    EXPECT_EQ(form.doModal(frame), IDOK);
    EXPECT_EQ(form.entered, L"a|b");
    EXPECT_TRUE(form.urgent);

    form.initialFocus = IDC_NOTE;
    const test::DialogAnswer second(fillIn);
    EXPECT_EQ(form.doModal(frame), IDOK);
    EXPECT_EQ(form.entered, L"|a");
    EXPECT_EQ(Dialog(1).doModal(frame), -1);
}

TEST_F(DialogTest, CancelCanBeRefused)
{
    form.askFirst = true;
    const test::DialogAnswer user([](WindowRef dialog) {
        test::pressKey(VK_ESCAPE);
        test::click(dialog.item(IDOK));
    });
    // Both answers wait at once. Escape from the first opens the message box while the form is
    // still running, this one says No to it, and the first then clicks OK in the form that stayed
    // open.
    const test::DialogAnswer question(IDNO);
    EXPECT_EQ(form.doModal(frame), IDOK);
    EXPECT_EQ(question.text(), L"Discard?");
}

TEST_F(DialogTest, ModelessDialogHasItsKeyboardInterfaceAlsoInAPage)
{
    Form page(IDD_FORM_PAGE);
    ASSERT_TRUE(form.create(frame));
    form.setVisible(true);
    test::activate(form);
    // The page needs the form's window as its parent, so it is created second. Both dialogs have
    // an IDC_NAME, and item looks it up in its own dialog.
    ASSERT_TRUE(page.create(form));
    EXPECT_TRUE(form.item(IDC_NAME).hasFocus());

    test::pressKey(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(page.item(IDC_NAME).hasFocus());
    // Cancelling the page has to close the form around it too, and both objects must then have
    // given up their handles.
    page.sendCommand(IDCANCEL);
    EXPECT_FALSE(form.hwnd() || page.hwnd());
}

TEST_F(DialogTest, ControlViewsReadWhatTheyWrote)
{
    ASSERT_TRUE(form.create(frame));
    for (const ItemBox box : {ItemBox(form.item<ComboBox>(IDC_UNIT)), ItemBox(form.item<ListBox>(IDC_PEOPLE))}) {
        box.add(L"Days", 480);
        box.add(L"Hours", 60);
        EXPECT_EQ(box.selectedData(), std::nullopt);
        box.selectData(60);
        EXPECT_EQ(box.itemText(box.selection()), L"Hours");
        // The search distinguishes case: "Days" is in the box, yet "days" is not found.
        EXPECT_EQ(box.findText(L"days"), NoItem);
        // Removing Days moves Hours up to index 0. Index 1 is then past the end and must read as
        // empty text.
        box.remove(0);
        EXPECT_EQ(box.itemData(0), 60);
        EXPECT_EQ(box.itemText(1), L"");
    }
    const auto due = form.item<DatePicker>(IDC_DUE);
    due.setDate(SYSTEMTIME{.wYear = 2031, .wMonth = 2, .wDay = 28});
    EXPECT_EQ(due.date().value().wYear, 2031);
    due.setDate(std::nullopt);
    EXPECT_FALSE(due.date());
}

TEST_F(DialogTest, FileDialogGivesTheChosenPathAndLeavesTheCurrentDirectory)
{
    const test::TempFolder folder;
    const auto currentDirectory = [] {
        wchar_t path[MAX_PATH];
        // GetCurrentDirectoryW returns the length without the terminator, which is the count the
        // string constructor needs.
        return std::wstring(path, GetCurrentDirectoryW(MAX_PATH, path));
    };
    const std::wstring before = currentDirectory();
    FileDialogOptions options{.kind = FileDialogKind::Save,
                              .filter = L"Projects|*.px",
                              .defaultExtension = L"px",
                              .fileName = L"plan",
                              .initialFolder = folder.path()};
    const test::DialogAnswer save(IDOK);
    EXPECT_EQ(chooseFile(frame, options), folder / L"plan.px");
    EXPECT_EQ(currentDirectory(), before);

    // 40000 characters are more than Windows allows for a path, so chooseFile has to cope with
    // values that fit no path buffer and still return no value.
    options.fileName = options.initialFolder = std::wstring(40000, L'x');
    const test::DialogAnswer cancel(IDCANCEL);
    EXPECT_EQ(chooseFile(frame, options), std::nullopt);
}

TEST_F(DialogTest, ChoosersStartFromTheGivenValue)
{
    const test::DialogAnswer color(IDOK), font(IDOK), browse(IDOK);
    EXPECT_EQ(chooseColor(frame, RGB(255, 0, 0)), RGB(255, 0, 0));
    // A height of -16 asks for characters 16 pixels high. At 96 DPI that is 16 * 72 / 96 = 12
    // points, hence 120 tenths.
    EXPECT_EQ(chooseFont(frame, {.lfHeight = -16, .lfWeight = FW_NORMAL, .lfFaceName = L"Liberation Sans"})
                  .value()
                  .tenthsOfPoint,
              120);
    // A shallow path, since Wine's folder tree now and then loses its way to a deep one.
    EXPECT_EQ(chooseFolder(frame, L"Macros", L"C:\\users"), L"C:\\users");
}

TEST_F(DialogTest, ClipboardKeepsText)
{
    for (const std::wstring text : {L"Pl\u00E4ne\r\n\u20AC", L""}) {
        ASSERT_TRUE(setClipboardText(frame, text));
        EXPECT_EQ(clipboardText(frame), text);
    }
}

TEST(Anchors, EachKindPlacesItsControl)
{
    using enum AnchorKind;
    const ControlRects initial{{DialogArea, {0, 0, 300, 200}}, {1, {10, 20, 50, 40}}, {2, {100, 110, 200, 150}}};
    // The dialog grows from 300 x 200 to 400 x 250, so Grow adds 100 to the right edge and 50 to
    // the bottom. The distance of 10 is scaled for each axis: 15 at 144 DPI across, 20 at 192 DPI
    // down. LeftToRight thus puts the left edge at 200 + 15 = 215 and leaves the right edge at 50,
    // while the Move kinds shift both edges and keep the size.
    const std::pair<AnchorKind, Rect> cases[] = {
        {Grow, {10, 20, 150, 90}},
        {MoveWithCorner, {110, 70, 150, 90}},
        {Widen | MoveDown, {10, 70, 150, 90}},
        {CenterHorizontally | CenterVertically, {180, 115, 220, 135}},
        {RightAtPerMille, {10, 20, 101, 40}},
        {LeftToRight, {215, 20, 50, 40}},
        {RightToLeft, {10, 20, 115, 40}},
        {TopToTop, {10, 130, 50, 40}},
        {BottomToBottom, {10, 20, 50, 170}},
        {MoveLeftToLeft, {115, 20, 155, 40}},
        {MoveRightToRight, {175, 20, 215, 40}},
        {MoveBottomToTop, {10, 110, 50, 130}},
        {MoveTopToBottom, {10, 170, 50, 190}},
        {MoveMiddleToMiddle, {10, 140, 50, 160}},
    };
    for (const auto& [kind, expected] : cases) {
        // The two entries that name the unknown control 99, once as the reference and once as the
        // target, must have no effect on control 1.
        const Anchor anchors[] = {{1, kind, 2, 10}, {1, LeftToLeft, 99}, {99, Grow}};
        EXPECT_EQ(applyAnchors(anchors, initial, {400, 250}, {144, 192}).at(1), expected) << static_cast<int>(kind);
    }

    // Control 1 depends on control 2, whose own anchor comes later in the list. Its right edge
    // must still follow the moved left edge, 100 + 100 = 200, and not the initial 100.
    const Anchor forward[] = {{1, RightToLeft, 2}, {2, MoveRight}};
    EXPECT_EQ(applyAnchors(forward, initial, {400, 250}, {96, 96}).at(1).right, 200);
}

} // namespace
