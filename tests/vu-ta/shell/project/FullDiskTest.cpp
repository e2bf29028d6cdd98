// A disk that fills or fails under the working copy, while the plan's own folder takes what is written to it.
#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "objstore/MemBlockFile.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/document/Guards.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class FullDiskTest : public testing::Test, public test::ShellFixture {
public:
    /// "Design" and "Build", opened from their XML file.
    void openPlan()
    {
        {
            test::Plan plan{path};
            plan.task(L"Design", 2);
            plan.task(L"Build", 1);
            ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
        }
        ASSERT_TRUE(shell().files.openProject(path));
    }

    /// The file in which the open project's objects live while it is open.
    std::wstring workingCopy()
    {
        return MemBlockFile::getTempFileName(FileSystem::getFullPath(database().getStorageFileName()));
    }

    /// Every write to the working copy fails, as on a full disk; reads go on.
    FileFault::Rule fullDisk()
    {
        return [full = workingCopy()](FileOperation operation, const std::wstring& file) {
            return operation == FileOperation::Write && FileSystem::checkIdenticalPaths(file, full);
        };
    }

    void change(std::wstring_view task, const std::function<void(const CITask&)>& edit)
    {
        const CITask item = findTask(task);
        select(item);
        const ModelChange step;
        edit(item);
    }

    std::vector<std::wstring> output()
    {
        std::vector<std::wstring> texts;
        for (const OutputLine& line : shell().output.list(PaneId::Output).lines())
            texts.push_back(line.text);
        return texts;
    }

    bool hasLine(const std::wstring& text)
    {
        const std::vector<std::wstring> lines = output();
        return std::ranges::find(lines, text) != lines.end();
    }

    static std::wstring tasksIn(const std::wstring& file)
    {
        const test::TempFolder elsewhere;
        test::writeFile(elsewhere / L"copy.px", test::readFile(file));
        const test::Plan plan = test::Plan::open(elsewhere / L"copy.px");
        std::wstring names;
        for (const CITask& task : plan.project->tasks())
            names += task->getName() + L'(' + std::to_wstring(task->getDocumentation().size()) + L')';
        return names;
    }

    ~FullDiskTest() override { stop(); }

    const test::TempFolder plans;
    const std::wstring path = plans / L"office.px";
    const std::wstring refused = L"The last changes could not be stored for Undo: " + errorText(ERROR_DISK_FULL);
};

// Undo waits for a change that the working copy could not take, instead of stepping past it; once the disk takes it,
// every step comes and goes as it was made, and the save holds them all.
TEST_F(FullDiskTest, UndoIsNotTakenPastAChangeThatCouldNotBeStored)
{
    openPlan();
    change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
    const std::wstring text = L"Pour the concrete after the frost.";
    ASSERT_FALSE(shell().panes.isVisible(PaneId::Output));
    std::optional<FileFault> full(std::in_place, fullDisk());
    change(L"Build", [&](const CITask& task) { task->setDocumentation(text); });
    EXPECT_TRUE(hasLine(refused));
    EXPECT_TRUE(shell().panes.isVisible(PaneId::Output));

    for (const Command step : {Command::Undo, Command::Redo}) {
        run(step);
        EXPECT_TRUE(findTask(L"E1"));
        EXPECT_EQ(findTask(L"Build")->getDocumentation(), text);
    }

    full.reset();
    run(Command::Undo);
    EXPECT_EQ(findTask(L"Build")->getDocumentation(), L"");
    EXPECT_TRUE(findTask(L"E1"));
    run(Command::Undo);
    EXPECT_TRUE(findTask(L"Design"));
    run(Command::Redo);
    run(Command::Redo);
    EXPECT_TRUE(findTask(L"E1"));
    EXPECT_EQ(findTask(L"Build")->getDocumentation(), text);
    EXPECT_EQ(database().getRedoCount(), 0u);

    ASSERT_TRUE(shell().files.saveProject());
    EXPECT_FALSE(database().isModified());
    EXPECT_EQ(tasksIn(path), L"E1(0)Build(34)");
}

} // namespace
