/*
 * Runs the stored layout dialog modally with a scripted user and checks what it leaves in the
 * configuration. A test may first fill config->storedViewSettings, then hands edit() a script for
 * the open dialog, and afterwards compares the stored names, the working layout in viewSettings
 * and the fixture's count of stored arrangements.
 */
#include "tests/vu-ta/settings/SettingsFixture.h"
#include "vu-ta/settings/StoredLayoutDialog.h"
#include "vu-ta/settings/StoredLayoutIds.h"

namespace {

class StoredLayouts : public SettingsFixture {
protected:
    void store(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
            config->storedViewSettings.create()->name = name;
    }

    std::wstring storedNames() const
    {
        std::wstring names;
        for (const CIAppViewSettings& layout : config->storedViewSettings)
            names += (names.empty() ? L"" : L"|") + layout->name;
        return names;
    }

    // The answer has to exist before doModal, which returns only once the dialog has ended; the
    // script runs in between. The result is that of the dialog, such as IDOK.
    int edit(const std::function<void(win::WindowRef dialog, CListImpl& list)>& script)
    {
        const test::DialogAnswer user([&](win::WindowRef dialog) { script(dialog, listIn(dialog, IDC_LAYOUT_LIST)); });
        return CStoredLayoutDialog{config, *this}.doModal(frame.window);
    }
};

TEST_F(StoredLayouts, AddedLayoutIsNamedAtOnceAndBecomesTheWorkingOne)
{
    edit([&](win::WindowRef dialog, CListImpl& list) {
        test::click(dialog.item(IDC_ADD_LAYOUT));
        test::typeText(L"Review");
        test::pressKey(VK_RETURN);
        test::pressKey(VK_INSERT);
        test::typeText(L"Planning");
        screenshots(dialog, L"layouts");
        typeInCell(list, 0, 0, L"Old");
        test::click(dialog.item(IDC_AUTO_SAVE_LAYOUT));
    });
    EXPECT_EQ(storedNames(), L"Old|Planning");
    EXPECT_EQ(config->viewSettings->name, L"Planning");
    // Two layouts were added and one was renamed; the count stands at the two additions.
    EXPECT_EQ(arrangementsStored, 2);
    EXPECT_TRUE(config->autoSaveLayout);
}

TEST_F(StoredLayouts, RowsAreDeletedAndDraggedTogetherWithTheirLayouts)
{
    store({L"a", L"b", L"c", L"b", L"e"});
    config->viewSettings->name = L"b";
    edit([&](win::WindowRef dialog, CListImpl& list) {
        // Rows 1 and 3 are both called "b", and the dialog selects the later one.
        EXPECT_EQ(list.getSelectedItems(), std::vector{3});
        // With Control, row 1 joins row 3 in the selection, and two selected layouts leave nothing
        // definite to save to.
        list.selectItem(1, NoIndex, MK_CONTROL);
        EXPECT_FALSE(dialog.item(IDOK).isEnabled());
        test::click(dialog.item(IDC_DELETE_LAYOUT));
        EXPECT_EQ(storedNames(), L"a|c|e");

        test::drag(list, pointIn(list, 0), pointIn(list, 2));
        EXPECT_EQ(textsOf(list, 0), L"c|e|a");
        EXPECT_EQ(list.getSelectedItems(), std::vector{2});
    });
    EXPECT_EQ(storedNames(), L"c|e|a");
    EXPECT_EQ(config->viewSettings->name, L"b");
}

TEST_F(StoredLayouts, SaveNeedsASelectedLayout)
{
    store({L"a", L"b"});
    EXPECT_EQ(edit([](win::WindowRef dialog, CListImpl&) { test::click(dialog.item(IDOK)); }), IDOK);
    EXPECT_EQ(arrangementsStored, 0);

    // Marks the working layout, so that the stored one can be seen to take over its contents.
    getListSetting(L"Marker");
    edit([](win::WindowRef dialog, CListImpl& list) {
        clickCell(list, 1);
        test::click(dialog.item(IDOK));
    });
    EXPECT_EQ(arrangementsStored, 1);
    EXPECT_EQ(config->viewSettings->name, L"b");
    EXPECT_EQ(storedNames(), L"a|b");
    EXPECT_TRUE(config->storedViewSettings[1]->listSettings.find(L"Marker"));
}

} // namespace
