#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/operations/Deleting.h"

#include <vector>

namespace {

using DatabaseManagerTest = DocumentTest;

TEST_F(DatabaseManagerTest, TenRecentResourcesAreKeptFromRunToRun)
{
    std::vector<CIResource> people;
    for (int index = 0; index < 10; ++index)
        people.push_back(resource(std::to_wstring(index)));
    open();
    for (const CIResource& person : people)
        manager.setObjectKey(ObjectKey::LastAssignedResource, person);
    manager.setObjectKey(ObjectKey::LastAssignedResource, {});
    manager.setObjectKey(ObjectKey::LastAssignedResource, people[5]);
    deleteResourceConfirmed(people[9]);

    for (int run = 0; run < 2; ++run) {
        manager.saveToProjectSetting(frame.setting);
        manager.closeProject();
        EXPECT_EQ(frame.setting->recentAssignments.size(), 10U);
        open();
    }
    std::wstring names;
    for (const CIResource& recent : manager.getRecentResources())
        names += recent ? recent->getName() : L"-";
    EXPECT_EQ(names, L"5-8764321");
    EXPECT_EQ(manager.getObjectByKey(ObjectKey::LastAssignedResource), people[5]);
}

TEST_F(DatabaseManagerTest, ANewCheckReplacesTheMessages)
{
    MessageCollector messages;
    messages.add({4001, eCheckState::Warning, L"Overdue", L"", ann->getUID()});
    manager.setObjectMessages(messages);
    manager.setObjectMessages(messages);
    ASSERT_TRUE(manager.getObjectMessages(ann->getUID()));
    EXPECT_EQ(manager.getObjectMessages(ann->getUID())->size(), 1U);
    manager.setObjectMessages({});
    EXPECT_FALSE(manager.getObjectMessages(ann->getUID()));
}

TEST_F(DatabaseManagerTest, WithoutAProjectNothingHappens)
{
    EXPECT_EQ(manager.getReferenceDay(), Calendar::today());
    EXPECT_FALSE(manager.undo() || manager.redo() || manager.showItemById(ann->getUID()));
    EXPECT_FALSE(manager.copyToClipboard(ann, false));
    manager.paste();
    open();
    EXPECT_EQ(manager.getReferenceDay(), test::PlanStartDay);
}

TEST_F(DatabaseManagerTest, ASecondManagerLeavesTheFirstOneListening)
{
    const CITask design = task(L"Design", 1, ann);
    open();
    {
        DatabaseManagerImpl exporter{getUiResources()};
        exporter.setMainFrame(&frame);
        exporter.attachDatabase(db, false);
        EXPECT_EQ(exporter.getDataModel().getTaskRows().size(), 1);
        exporter.closeProject();
    }
    EXPECT_FALSE(db->isModified());
    design->setWork(3);
    EXPECT_EQ(endDayOf(design), 2);
}

TEST(UserDataFolder, CopesWithALongAndAMissingVariable)
{
    wchar_t original[MAX_PATH] = {};
    ::GetEnvironmentVariableW(L"APPDATA", original, MAX_PATH);

    const std::wstring longFolder = L"C:\\" + std::wstring(300, L'x');
    ::SetEnvironmentVariableW(L"APPDATA", longFolder.c_str());
    EXPECT_EQ(getUserDataFolder().str(), longFolder + L"\\tarvik-software\\vu-ta");
    ::SetEnvironmentVariableW(L"APPDATA", nullptr);
    EXPECT_TRUE(getUserDataFolder().isAbsolute());

    ::SetEnvironmentVariableW(L"APPDATA", original);
}

} // namespace
