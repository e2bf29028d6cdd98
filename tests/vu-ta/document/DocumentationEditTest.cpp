/*
 * Types into a plain edit control and a rich edit control, both bound to the documentation of one
 * object, and checks the model, the other control and the undo history. The constructor creates
 * the controls inside the fixture's frame window, stores "ad" and then opens the document. The
 * fixture is also the host of the single-line edit and gathers the reasons with which its edits
 * end.
 */
#include "vu-ta/document/edits/DocumentationEdit.h"

#include "basekit/ScopedValue.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Runtime.h"

#include <richedit.h>

#include <vector>

namespace {

class DocumentationEditTest : public DocumentTest, public CustomControlParent {
protected:
    DocumentationEditTest()
    {
        EXPECT_TRUE(win::initControlClasses());
        EXPECT_TRUE(line.attach(control(L"EDIT", 0, ES_AUTOHSCROLL)));
        EXPECT_TRUE(page.attach(control(RICHEDIT_CLASSW, 100, ES_MULTILINE)));
        ann->setDocumentation(L"ad");
        open();
    }

    HWND control(const wchar_t* className, int top, DWORD style)
    {
        return win::createControl(
            className, {.parent = frame.window, .bounds = {0, top, 300, top + 80}, .style = win::ChildStyle | style});
    }

    void onEditorEnd(const std::wstring&, EditorEndReason reason) override { reasons.push_back(reason); }

    CStringEditImpl line;
    CLongStringEditImpl page;
    std::vector<EditorEndReason> reasons;
};

TEST_F(DocumentationEditTest, TypingReachesTheModelAndUndoComesBack)
{
    line.bindObject(ann);
    page.bindObject(ann);
    for (CommonDbView* const edit : std::initializer_list<CommonDbView*>{&line, &page}) {
        edit->setFocus();
        // The caret goes between a and d, so typing bc gives abcd and leaves the caret at 3.
        win::Edit(*edit).select(1, 1);
        test::typeText(L"bc");
        EXPECT_EQ(ann->getDocumentation(), L"abcd");
        EXPECT_EQ(win::Edit(*edit).selection().start, 3);
        EXPECT_EQ(line.text(), page.text());

        finishInplaceEdit();
        EXPECT_FALSE(manager.getEditFocusWindow());
        EXPECT_EQ(db->getUndoCount(), 1U);
        EXPECT_TRUE(manager.undo());
        test::pump();
        EXPECT_EQ(edit->text(), L"ad");
        EXPECT_EQ(db->getRedoCount(), 1U);
    }
}

TEST_F(DocumentationEditTest, ShowingATextDoesNotChangeIt)
{
    page.bindObject(ann);
    // A rich edit control keeps line breaks in a form of its own and can read text that starts
    // with {\rtf as formatting; neither may be written back to the model.
    for (const wchar_t* text : {L"one\ntwo", L"{\\rtf1 plain}"}) {
        ann->setDocumentation(text);
        const std::wstring stored = ann->getDocumentation();
        page.invalidate();
        test::pump();
        EXPECT_EQ(ann->getDocumentation(), stored);
    }
    EXPECT_EQ(page.text(), L"{\\rtf1 plain}");

    page.bindObject(project);
    EXPECT_EQ(page.text(), L"");
    EXPECT_FALSE(ann->getDocumentation().empty());
}

TEST_F(DocumentationEditTest, ALineCanBeShown)
{
    ann->setDocumentation(L"ab\r\ncd\r\nef");
    page.bindObject(ann);
    const auto rangeOf = [&](unsigned number) {
        manager.showObjectLine(ann, number);
        const win::Edit::Range range = win::Edit(page).selection();
        return std::pair(range.start, range.end);
    };
    // The control counts a line break as one character: ab is 0 to 2, its break 2 to 3, cd 3 to 5.
    // The selection takes in the breaks around the line, hence 2 to 6 for the second.
    EXPECT_EQ(rangeOf(1), std::pair(0, 3));
    EXPECT_EQ(rangeOf(2), std::pair(2, 6));
    EXPECT_EQ(rangeOf(3), std::pair(5, 8));
    EXPECT_EQ(rangeOf(0), std::pair(0, 0));
    EXPECT_TRUE(page.hasFocus());
}

TEST_F(DocumentationEditTest, KeysAndLossOfFocusEndTheEditForTheHost)
{
    using enum EditorEndReason;
    line.setHost(this);
    line.setFocus();
    test::pressKey(VK_TAB);
    test::pressKey(VK_TAB, {VK_SHIFT});
    test::pressKey(VK_UP);
    {
        // While this flag is set the Down key ends no edit, so the expected list has nothing
        // between PreviousRow and Finished.
        const ScopedValue busy{viewTimerBusy, true};
        test::pressKey(VK_DOWN);
    }
    page.setFocus();
    EXPECT_EQ(reasons, (std::vector{NextCell, PreviousCell, PreviousRow, Finished}));
}

} // namespace
