#include "vu-ta/dialogs/panes/DocumentationDialog.h"

#include "tests/vu-ta/dialogs/panes/PaneFixture.h"

namespace {

class DocumentationPane : public PaneFixture<CDocumentationDialog> {
protected:
    bool isReadOnly() const { return pane.editor().style() & ES_READONLY; }
};

TEST_F(DocumentationPane, EditsTheCurrentItemWhileThatIsWritable)
{
    const CITask design = task(L"Design");
    const CITask locked = task(L"Locked");
    locked->setDocumentation(L"Hands off");
    open();
    EXPECT_EQ(pane.text(), L"Documentation");
    locked->setWritable(false, true);

    select(design);
    pane.setFocus();
    test::typeText(L"one");
    test::pressKey(VK_RETURN);
    test::pressKey(VK_ESCAPE);
    test::typeText(L"two");
    EXPECT_EQ(design->getDocumentation(), L"one\r\ntwo");

    frame.window.setFocus();
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(pane.editor().text(), L"");

    select(locked);
    EXPECT_EQ(pane.editor().text(), L"Hands off");
    EXPECT_TRUE(isReadOnly());

    manager.closeProject();
    EXPECT_EQ(pane.editor().text(), L"");
    EXPECT_TRUE(isReadOnly());
}

} // namespace
