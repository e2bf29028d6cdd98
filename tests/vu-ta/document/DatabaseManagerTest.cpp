#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/server/ProjectCopies.h"

#include <string>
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

TEST_F(DatabaseManagerTest, AnEditThatMovesEveryTaskIsUndoneAndRedoneByteForByte)
{
    // A chain through phases and two people, so that the calculation writes new dates and allocations back to every
    // task, and the phases' dates with them: more records than one chunk of a commit or a step holds.
    const CIResource bob = resource(L"Bob", week);
    std::vector<CITask> chain;
    for (int phase = 0; phase < 8; ++phase) {
        const CITask parent = task(L"Phase " + std::to_wstring(phase));
        for (int step = 0; step < 125; ++step) {
            chain.push_back(subtask(parent, L"Step " + std::to_wstring(step), 0.5 + step % 3, step % 2 ? ann : bob));
            if (chain.size() > 1) test::link(chain[chain.size() - 2], chain.back());
        }
    }
    open();
    const test::TempFolder folder;
    const auto saved = [&](const wchar_t* name) {
        const std::wstring path = folder / name;
        EXPECT_TRUE(saveAsOneFile(*manager.getDatabase(), path));
        return test::readFile(path);
    };
    const auto starts = [&] {
        std::vector<unsigned> times;
        for (const CITask& task : chain)
            times.push_back(task->getCalculatedStartTime());
        return times;
    };
    const std::string start = saved(L"start.px");
    ASSERT_NE(start.find("Name=\"Step 124\""), std::string::npos) << "the file holds the tasks, not only its root";
    const std::vector<unsigned> before = starts();

    {
        const ModelChange change;
        chain.front()->setWork(chain.front()->getWork() + 20);
    }
    const std::vector<unsigned> after = starts();
    for (std::size_t index = 1; index < chain.size(); ++index)
        ASSERT_GT(after[index], before[index]) << "task " << index;
    const std::string edited = saved(L"edited.px");
    EXPECT_NE(edited, start);

    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(starts(), before);
    EXPECT_EQ(saved(L"undone.px"), start);
    ASSERT_TRUE(manager.redo());
    EXPECT_EQ(starts(), after);
    EXPECT_EQ(saved(L"redone.px"), edited);

    // Another edit after the undo drops the step to redo, and its records take that step's blocks.
    ASSERT_TRUE(manager.undo());
    {
        const ModelChange change;
        chain.front()->setWork(chain.front()->getWork() + 10);
    }
    const std::string other = saved(L"other.px");
    EXPECT_NE(other, start);
    EXPECT_NE(other, edited);
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(saved(L"undone-other.px"), start);
    ASSERT_TRUE(manager.redo());
    EXPECT_EQ(saved(L"redone-other.px"), other);
}

} // namespace
