/*
 * Works the macro dialog as a user does, with real keys and clicks, and checks its list, its
 * buttons and what the macros trace. A modal dialog holds up its caller, so the steps to take in
 * it are handed over before it opens, and the test goes on once it has closed.
 */
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/vu-ta/automation/MacroFixture.h"
#include "vu-ta/automation/MacroDialogIds.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/settings/ShortCutKeyDialog.h"
#include "vu-ta/settings/ShortCutKeyIds.h"

#include <vector>

namespace {

// Finds the C++ object behind the dialog's list control. The cast to a reference throws if the
// control is of another class.
CListImpl& listOf(win::WindowRef dialog)
{
    return dynamic_cast<CListImpl&>(*win::Window::fromHandle(dialog.item(IDC_MACRO_LIST)));
}

// Gives the macro in that row the key together with Ctrl. The answer to the key dialog has to
// exist before the command is sent, because the command returns only when that dialog has closed.
void assignKey(win::WindowRef dialog, int row, int key)
{
    listOf(dialog).selectItem(row);
    const test::DialogAnswer capture{[&](win::WindowRef keyDialog) {
        test::pressKey(key, {VK_CONTROL});
        test::screenshot(keyDialog, L"ShortCutKeyDialog");
        test::pressKey(VK_RETURN);
    }};
    dialog.sendCommand(IDC_MACRO_ASSIGN_KEY);
}

class MacroDialog : public MacroFixture {
public:
    // Runs the script inside the macro dialog and returns after it has closed; the answer has to
    // live that long.
    void useDialog(test::DialogAnswer::Script script)
    {
        const test::DialogAnswer answer{std::move(script)};
        run(Command::Macros);
    }
};

TEST_F(MacroDialog, ANewFileIsListedAndItsKeyWorksAfterARestart)
{
    useDialog([](win::WindowRef dialog) {
        // Each button that acts on a macro waits for one to be selected.
        const auto enabledButtons = [&] {
            std::vector<int> enabled;
            for (const int button : {IDC_MACRO_EXECUTE, IDC_MACRO_ASSIGN_KEY, IDC_MACRO_EDIT})
                if (dialog.item(button).isEnabled()) enabled.push_back(button);
            return enabled;
        };
        EXPECT_EQ(enabledButtons(), std::vector<int>{});
        writeMacros(L"a.vbs", "Sub First\nEnd Sub\nSub Second\nTrace \"second\"\nEnd Sub");
        const CListImpl& list = listOf(dialog);
        // The file appears while the dialog is open, so the list fills only as messages are
        // handled. A new list selects nothing, and the buttons stay disabled.
        ASSERT_TRUE(test::pumpUntil([&] { return list.getItemCount() == 2; }));
        EXPECT_EQ(enabledButtons(), std::vector<int>{});
        listOf(dialog).selectItem(1);
        EXPECT_EQ(enabledButtons(), (std::vector<int>{IDC_MACRO_EXECUTE, IDC_MACRO_ASSIGN_KEY, IDC_MACRO_EDIT}));

        assignKey(dialog, 0, 'K');
        EXPECT_EQ(list.getItemText(0, 1), L"Ctrl-K");
        // A key belongs to one macro: giving Ctrl-K to the second row takes it from the first.
        assignKey(dialog, 1, 'K');
        EXPECT_EQ(list.getItemText(0, 1), L"");
        EXPECT_EQ(list.getItemText(1, 1), L"Ctrl-K");
        test::screenshot(dialog, L"MacroDialog");
        dialog.setBounds({dialog.bounds().topLeft(), win::Size{760, 500}});
        test::screenshot(dialog, L"MacroDialogResized");
    });
    // Starts the program anew, so the key works only if it was stored. No dialog is open now, and
    // Ctrl-K runs Second.
    start();
    test::pressKey('K', {VK_CONTROL});
    EXPECT_EQ(takeOutput(), Lines{L"second"});
}

TEST_F(MacroDialog, AFileCopiedIntoTheUsersFolderAfterTheFirstStartIsListed)
{
    // As the README has it: the sample copied into the folder, then Ctrl+M.
    const FilePathString sample = test::installationFolder() << L"samples" << L"macros" << L"NumberTasks.vbs";
    ASSERT_TRUE(FileSystem::copyFile(sample, getUserDataFolder() << L"macros" << L"NumberTasks.vbs", true));
    // The program was already running when the file was copied, so opening the dialog has to find
    // it without a restart.
    useDialog([](win::WindowRef dialog) {
        const CListImpl& list = listOf(dialog);
        ASSERT_EQ(list.getItemCount(), 1);
        EXPECT_EQ(list.getItemText(0, 0), L"NumberTasks");
    });
}

TEST_F(MacroDialog, ADoubleClickRunsTheMacroWhichIsSelectedNextTime)
{
    writeMacros(L"a.vbs", "Sub First\nEnd Sub\nSub Second\nTrace \"second\"\nEnd Sub");
    useDialog([](win::WindowRef dialog) {
        const CListImpl& list = listOf(dialog);
        // Row 1 is Second. The double click also closes the dialog, or useDialog would not return.
        test::doubleClick(list, list.layout().getItemRect({1, 0})->center());
    });
    EXPECT_EQ(takeOutput(), Lines{L"second"});

    useDialog([](win::WindowRef dialog) {
        EXPECT_EQ(listOf(dialog).getSelectedItems(), std::vector{1});
        // Return closes the dialog without running the selected macro, hence the empty output.
        test::pressKey(VK_RETURN);
    });
    EXPECT_EQ(takeOutput(), Lines{});
}

TEST_F(MacroDialog, TheEditorGetsFileAndLineOrIsReportedMissing)
{
    const std::wstring file = writeMacros(L"a b.vbs", "\r\nSub First\r\nEnd Sub");
    const std::wstring editor = folder / L"editor.bat";
    shell().config->editorPath = folder / L"missing.exe";
    useDialog([&](win::WindowRef dialog) {
        listOf(dialog).selectItem(0);
        dialog.sendCommand(IDC_MACRO_EDIT);
        EXPECT_NE(takeOutput().at(0).find(L"missing.exe"), std::wstring::npos);

        test::writeFile(editor, "@>\"%~dp0call.txt\" echo %*");
        shell().config->editorPath = editor;
        dialog.sendCommand(IDC_MACRO_EDIT);
        const std::string expected = toUtf8(L'"' + file + L"\" -n2\r\n");
        // The editor runs as a process of its own, so its file is awaited until the content is
        // complete, with the line end that echo adds.
        EXPECT_TRUE(test::pumpUntil([&] { return test::readFile(folder / L"call.txt") == expected; }))
            << test::readFile(folder / L"call.txt");
    });
}

TEST_F(MacroDialog, OnlyANamedKeyIsHandedOver)
{
    const auto capture = [](int key, std::initializer_list<int> modifiers, std::wstring_view shown) {
        const test::DialogAnswer answer{[&](win::WindowRef dialog) {
            test::pressKey(key, modifiers);
            EXPECT_EQ(dialog.item(IDC_SHORTCUT_KEY).text(), shown);
            test::pressKey(VK_RETURN);
        }};
        CShortCutKeyDialog dialog;
        EXPECT_EQ(dialog.doModal(), IDOK);
        return dialog.keyText();
    };
    EXPECT_EQ(capture(VK_F5, {VK_CONTROL, VK_SHIFT}, L"Ctrl-Shift-F5"), L"Ctrl-Shift-F5");
    // The left arrow has no name here: the field shows the modifier alone, and although OK is
    // accepted, the key text is empty.
    EXPECT_EQ(capture(VK_LEFT, {VK_CONTROL}, L"Ctrl-"), L"");
}

} // namespace
