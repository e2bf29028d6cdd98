/*
 * Covers the output panes end to end: how a text is recognised as a file position, how reports,
 * plain output and macro text reach their lists, and how a list steps, copies and lays out its
 * rows. The fixture creates docked panes in a test frame window and attaches the output to them
 * only once they exist. Tests write through OutputPanes and read the outcome back from the list
 * control, the current object or the clipboard.
 */
#include "vu-ta/shell/panes/OutputPanes.h"

#include "schedcore/MessageCollector.h"
#include "tests/support/OpenProject.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/shell/panes/OutputListDlg.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/win/Clipboard.h"
#include "vu-ta/win/DeviceContext.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputLines, OnlyAWholePathWithANumberNamesAFile)
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"m (2).vbs";
    test::writeFile(path, "");

    const std::optional<FileLine> place = parseFileLineSuffix(path + L"(12)");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->path, path);
    EXPECT_EQ(place->line, 12);
    for (const std::wstring& text : {L"Error in " + path + L"(12)", path + L"(1a)", path + L"(12) ",
                                     std::wstring(L"12)"), std::wstring(L"(12)"), std::wstring()})
        EXPECT_FALSE(parseFileLineSuffix(text)) << text;
}

class Output : public testing::Test, public test::OpenProject {
protected:
    Output()
    {
        EXPECT_TRUE(panes.createPanes(frame.window, *config->viewSettings));
        panes.dockFrame().setBounds(frame.window.clientRect());
        output.attach();
    }

    COutputListView& fill(std::wstring_view letters)
    {
        output.present(PaneId::Find);
        for (const wchar_t letter : letters)
            output.list(PaneId::Find).addLine({{letter}});
        return output.list(PaneId::Find);
    }

    // Hands the key straight to the handler, without a message loop. The result tells whether
    // there was a line to step to.
    bool pressF4() { return output.handleStepKey({.message = WM_KEYDOWN, .wParam = VK_F4}); }

    // output keeps to these panes, so they must be declared, and thus constructed, before it.
    PaneManager panes;
    OutputPanes output{panes};
};

TEST_F(Output, F4StepsThroughTheCheckReportAndShowsEachObject)
{
    const CITask design = task(L"Design", 2);
    const CITask build = task(L"Build", 2);
    open();
    EXPECT_FALSE(pressF4());

    MessageCollector messages;
    messages.add({4001, eCheckState::Warning, L"Warning 4001:", L"Design", design->getUID()});
    messages.add({3001, eCheckState::Error, L"Error 3001:", L"", build->getUID()});
    const COutputListView& list = output.list(PaneId::Check);
    output.writeCheckOutput(messages, false);
    EXPECT_TRUE(list.lines().empty());
    output.writeCheckOutput(messages, true);
    // Written twice on purpose: the second report has to replace the first, leaving two lines and
    // one message for the object.
    output.writeCheckOutput(messages, true);
    frame.window.setFocus();
    output.present(PaneId::Check);
    ASSERT_EQ(list.lines().size(), 2U);
    EXPECT_EQ(list.lines()[0].text, L"Warning 4001: Design");
    EXPECT_EQ(list.lines()[1].textColor, RGB(255, 0, 0));
    ASSERT_TRUE(manager.getObjectMessages(design->getUID()));
    EXPECT_EQ(manager.getObjectMessages(design->getUID())->size(), 1U) << "each report replaces the last";

    for (const CITask& expected : {design, build}) {
        EXPECT_TRUE(pressF4());
        EXPECT_EQ(manager.getCurrentObject().get(), expected.get());
        EXPECT_TRUE(frame.window.hasFocus());
    }
    test::screenshot(frame.window, L"check-output");
    // The step past the last line clears the selection; from there Shift+F4 goes backwards and
    // lands on the last line, index 1.
    pressF4();
    EXPECT_EQ(list.selection(), -1);
    const test::HeldKeys shift{VK_SHIFT};
    pressF4();
    EXPECT_EQ(list.selection(), 1);
}

TEST_F(Output, OnlyMacroOutputComesToTheFront)
{
    fill(L"a");
    output.writeOutput(L"quiet");
    output.writeTraceOutput({}, L"switched off");
    EXPECT_TRUE(panes.isVisible(PaneId::Find));
    EXPECT_EQ(output.list(PaneId::Output).lines().size(), 1U);

    // The 9001 characters of the formatted text arrive as a line of 8191; the rest is cut off.
    output.printMacroOutput(L"%s!", std::wstring(9000, L'x'));
    EXPECT_TRUE(panes.isActive(PaneId::Macro));
    ASSERT_EQ(output.messageListView(), &output.list(PaneId::Macro));
    EXPECT_EQ(output.messageListView()->lines().at(0).text.size(), 8191U);
}

TEST_F(Output, AHistoryForgetsWhatFollowedTheSelectedLine)
{
    COutputListView& list = fill(L"abcd");
    list.setHistoryMode(true);
    list.selectRelative(1);
    // These differ from the first two lines only in case, and the four lines stay. "xx" matches
    // nothing that follows the selected "b", so "c" and "d" give way to it.
    fill(L"AB");
    EXPECT_EQ(list.selection(), 1);
    EXPECT_EQ(list.lines().size(), 4U);

    fill(L"xx");
    list.send(WM_COPY);
    EXPECT_EQ(win::clipboardText(frame.window), L"a\nb\nx\nx");
}

TEST_F(Output, RowsFollowTheFontAndTheWidthOfThePane)
{
    const COutputListView& list = fill(std::wstring(100, L'a'));
    const auto rowRect = [&] {
        // LVM_GETITEMRECT reads from the left member which part of the row is wanted, hence the
        // code in that place. Index 99 is the last of the 100 rows.
        win::Rect row(LVIR_BOUNDS, 0, 0, 0);
        list.send(LVM_GETITEMRECT, 99, win::toLParam(&row));
        return row;
    };
    ASSERT_TRUE(test::pumpUntil([&] { return list.send(LVM_GETITEMCOUNT) == 100; }));
    EXPECT_TRUE(list.clientRect().contains(rowRect().center()));
    EXPECT_EQ(rowRect().height(), getUiResources().getLineHeight() - 2);
    EXPECT_EQ(rowRect().width(), list.clientRect().width());
    EXPECT_FALSE(list.style() & WS_HSCROLL);

    config->appearance->fontSize = 20;
    // The shared resources take the new font size first; the panes are told to update their font
    // after that.
    getUiResources().updateFromAppearance(config->appearance, win::ScreenDc());
    panes.updateFont();
    EXPECT_GT(rowRect().height(), 30);
}

} // namespace
