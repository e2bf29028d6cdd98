// The working copy of an open plan: a disk that fills or fails under it, and what an instance that was ended left.
#include "basekit/Calendar.h"
#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/FreeAccessFile.h"
#include "objstore/MemBlockFile.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/server/ServerFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr const wchar_t* FreeSpaceAndOpenAgain = L" Free space on that disk and open the plan again.";

class WorkingCopyTest : public testing::Test, public test::ShellFixture {
public:
    /// "Design" and "Build", and as many more tasks as asked for, in an XML file or a block file.
    void writePlan(bool blockFile = false, int moreTasks = 0)
    {
        test::Plan plan{path};
        plan.task(L"Design", 2);
        plan.task(L"Build", 1);
        for (int number = 1; number <= moreTasks; ++number)
            plan.task(L"Task " + std::to_wstring(number));
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
        if (!blockFile) return;
        const std::wstring store = plan.db->getStorageFileName();
        ASSERT_TRUE(plan.db->close(true, false));
        test::writeFile(path, test::readFile(store));
        FileSystem::deleteFile(store);
    }

    void openPlan(bool blockFile = false, int moreTasks = 0)
    {
        writePlan(blockFile, moreTasks);
        ASSERT_TRUE(shell().files.openProject(path));
    }

    /// Presses OK in the message box, once it is photographed.
    static test::DialogAnswer::Script photograph(const std::wstring& name)
    {
        return [name](win::WindowRef box) {
            test::screenshot(box, name);
            box.sendCommand(IDOK);
        };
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

    bool hasLine(const std::wstring& text) { return linesOf(text) != 0; }

    long linesOf(const std::wstring& text) { return std::ranges::count(output(), text); }

    /// Every write to a file in the Temp folder whose name ends so fails with the error.
    static FileFault::Rule failingWrites(std::wstring suffix)
    {
        return [suffix](FileOperation operation, const std::wstring& file) {
            return (operation == FileOperation::Write || operation == FileOperation::Copy) && file.ends_with(suffix);
        };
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

    ~WorkingCopyTest() override { stop(); }

    const test::TempFolder plans;
    const std::wstring path = plans / L"office.px";
    /// What the Output pane says of a change that the working copy of the open project could not take.
    std::wstring refusal(DWORD error, std::wstring_view remedy)
    {
        return formatText(L"The last changes could not be stored for Undo in the working copy \"%s\": %s They are "
                          L"kept in memory; %s.",
                          workingCopyOf(database()), errorText(error), remedy);
    }
    std::wstring refusedForSpace()
    {
        return refusal(ERROR_DISK_FULL, L"free space on that disk, or save the plan elsewhere with Save As");
    }
};

// Undo waits for a change that the working copy could not take, instead of stepping past it; once the disk takes it,
// every step comes and goes as it was made, and the save holds them all.
TEST_F(WorkingCopyTest, UndoIsNotTakenPastAChangeThatCouldNotBeStored)
{
    openPlan();
    change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
    const std::wstring text = L"Pour the concrete after the frost.";
    ASSERT_FALSE(shell().panes.isVisible(PaneId::Output));
    std::optional<FileFault> full(std::in_place, fullDisk());
    change(L"Build", [&](const CITask& task) { task->setDocumentation(text); });
    EXPECT_TRUE(hasLine(refusedForSpace()));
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

// The plan's file is written whole from the objects, which hold the change, so the save succeeds and the project is
// unmodified; the Output pane says that the change is kept in memory for undo, and once the disk takes it, it is the
// saved state, which an undo leaves.
TEST_F(WorkingCopyTest, AnXmlPlanIsSavedWhileItsWorkingCopyIsFull)
{
    openPlan();
    {
        const FileFault full(fullDisk());
        change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
        EXPECT_TRUE(database().isModified());
        ASSERT_TRUE(shell().files.saveProject());
        EXPECT_FALSE(database().isModified());
        // The check of the plan, which the idle work runs after a change, writes its findings, which the file leaves
        // out.
        const unsigned count = database().getModificationCount();
        shell().idle.run(::GetTickCount() + 60'000);
        ASSERT_NE(database().getModificationCount(), count);
        EXPECT_FALSE(database().isModified());
        EXPECT_EQ(tasksIn(path), L"E1(0)Build(0)");
    }
    EXPECT_TRUE(hasLine(refusedForSpace()));
    EXPECT_TRUE(shell().manager.commitChanges());
    EXPECT_FALSE(database().isModified());
    run(Command::Undo);
    EXPECT_TRUE(findTask(L"Design"));
    EXPECT_TRUE(database().isModified());
    run(Command::Redo);
    EXPECT_FALSE(database().isModified());
}

// A block file is built from its working copy beside it, which names the box, with what the user can do; Save As
// writes the plan elsewhere from the objects.
TEST_F(WorkingCopyTest, ABlockFileWhoseWorkingCopyIsFullIsSavedElsewhere)
{
    openPlan(true);
    const std::string before = test::readFile(path);
    const std::wstring other = plans / L"other.px";
    {
        const FileFault full(fullDisk());
        change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
        const test::DialogAnswer failure{photograph(L"block-file-working-copy-full")};
        EXPECT_FALSE(shell().files.saveProject());
        EXPECT_EQ(failure.text(), L"Save of XML file failed!\n\n" + workingCopy() + L"\n" + errorText(ERROR_DISK_FULL) +
                                      L"\nThe changes are kept in memory. Free space on that disk and save again, or "
                                      L"save the plan elsewhere with Save As.");
        EXPECT_TRUE(database().isModified());
        EXPECT_EQ(test::readFile(path), before);

        EXPECT_TRUE(shell().files.saveProjectTo(other));
    }
    EXPECT_EQ(tasksIn(other), L"E1(0)Build(0)");
    EXPECT_EQ(database().getDocumentFileName(), other);
    EXPECT_FALSE(database().isModified());
}

// A disk that says it has written the working copy and does not keep it, as one whose write-back fails, shows once the
// plan is built from there: the box names the working copy, says that the disk lost data and that the plan must be
// saved elsewhere. Undo takes the document's own blocks, a redo that needs the lost ones says the same, and Save As
// writes what the objects hold.
TEST_F(WorkingCopyTest, ABlockFileWhoseWorkingCopyLostDataIsSavedElsewhere)
{
    // Far more than stays of the working copy in memory, from where what the disk lost would be read.
    const struct SmallFileCache {
        SmallFileCache() { FreeAccessFile::setCacheSize(0); }
        ~SmallFileCache() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    } smallCache;
    openPlan(true, 3000);
    const std::string before = test::readFile(path);
    {
        const FileFault loss(
            [lost = workingCopy()](FileOperation, const std::wstring& file) {
                return FileSystem::checkIdenticalPaths(file, lost);
            },
            FileFault::Effect::LostWrite);
        const ModelChange step;
        for (const CITask& task : rootOf(database())->getProjectRoot()->tasks())
            task->setName(task->getName() + L" checked");
    }
    const std::wstring lost = errorText(DataLostOnDisk);
    {
        const test::DialogAnswer failure{photograph(L"block-file-working-copy-lost")};
        EXPECT_FALSE(shell().files.saveProject());
        EXPECT_EQ(failure.text(), L"Save of XML file failed!\n\n" + workingCopy() + L"\n" + lost +
                                      L"\nThe changes are kept in memory, but the plan can no longer be saved from "
                                      L"this working copy. Save it elsewhere with Save As.");
    }
    EXPECT_TRUE(database().isModified());
    EXPECT_TRUE(test::readFile(path) == before);

    run(Command::Undo);
    EXPECT_TRUE(findTask(L"Design") && findTask(L"Task 3000"));
    run(Command::Redo);
    EXPECT_TRUE(findTask(L"Design"));
    EXPECT_TRUE(hasLine(L"The undo history could not be read: The disk has lost data that had been written to the "
                        L"working copy \"" +
                        workingCopy() + L"\". The changes are kept in memory; save the plan elsewhere with Save As."));

    const std::wstring other = plans / L"other.px";
    change(L"Build", [](const CITask& task) { task->setName(L"Build checked"); });
    EXPECT_TRUE(shell().files.saveProjectTo(other));
    EXPECT_FALSE(database().isModified());
    EXPECT_TRUE(findTask(L"Design") && findTask(L"Build checked") && findTask(L"Task 3000"));
    EXPECT_EQ(database().getDocumentFileName(), other);
}

// A disk that fails under the plan's folder is not taken for a full one, and the plan stays as it was.
TEST_F(WorkingCopyTest, ASaveThatTheDiskFailsNamesTheFileAndTheError)
{
    openPlan();
    change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
    const std::string before = test::readFile(path);
    {
        const FileFault failure(
            [](FileOperation operation, const std::wstring& file) {
                return operation == FileOperation::Write && !file.ends_with(L".~in");
            },
            ERROR_NOT_READY);
        const test::DialogAnswer box{photograph(L"save-io-error")};
        EXPECT_FALSE(shell().files.saveProject());
        EXPECT_EQ(box.text(), L"Save of XML file failed!\n\n" + path + L"\n" + errorText(ERROR_IO_DEVICE) +
                                  L"\nSave the plan elsewhere with Save As.");
        EXPECT_TRUE(database().isModified());
        EXPECT_EQ(test::readFile(path), before);
    }
    ASSERT_TRUE(shell().files.saveProject());
    EXPECT_EQ(tasksIn(path), L"E1(0)Build(0)");
}

// Opening needs room for the working copy in the Temp folder; the box says which file could not be written, and why.
TEST_F(WorkingCopyTest, OpenSaysWhyTheWorkingCopyCannotBeMade)
{
    writePlan();
    const std::wstring temp = FileSystem::getTempFileName(L"", {});
    std::wstring failed;
    const FileFault full([&](FileOperation operation, const std::wstring& file) {
        if (operation != FileOperation::Write || !file.ends_with(L".~in")) return false;
        failed = file;
        return true;
    });
    const test::DialogAnswer failure{photograph(L"open-temp-full")};
    EXPECT_FALSE(shell().files.openProject(path));
    EXPECT_TRUE(failed.starts_with(temp)) << failed;
    EXPECT_EQ(failure.text(), L"Load of file \"" + path + L"\" failed!\nThe working copy \"" + failed +
                                  L"\" could not be written: " + errorText(ERROR_DISK_FULL) + FreeSpaceAndOpenAgain);
    EXPECT_FALSE(FileSystem::existsFile(failed));
}

// A block file is worked on in a copy beside it, which a full disk refuses as it would the one in the Temp folder; a
// damaged file is the file's own fault, and the box says nothing of a working copy.
TEST_F(WorkingCopyTest, OpenOfABlockFileSaysWhyItsWorkingCopyCannotBeMade)
{
    writePlan(true);
    const std::wstring copy = plans / L"office.~x";
    {
        const FileFault full(failingWrites(L".~x"), ERROR_DISK_FULL);
        const test::DialogAnswer failure{photograph(L"open-block-file-disk-full")};
        EXPECT_FALSE(shell().files.openProject(path));
        EXPECT_EQ(failure.text(), L"Load of file \"" + path + L"\" failed!\nThe working copy \"" + copy +
                                      L"\" could not be written: " + errorText(ERROR_DISK_FULL) +
                                      FreeSpaceAndOpenAgain);
        EXPECT_FALSE(FileSystem::existsFile(copy));
        EXPECT_FALSE(shell().session.isOpen());
    }
    ASSERT_TRUE(shell().files.openProject(path));
    EXPECT_EQ(test::namesOf(rootOf(database())->getProjectRoot()->tasks()), L"Design Build");
    shell().files.closeProject();

    test::writeFile(path, test::readFile(path).substr(0, 60));
    const test::DialogAnswer damaged{IDOK};
    EXPECT_FALSE(shell().files.openProject(path));
    EXPECT_EQ(damaged.text(), L"Load of file \"" + path + L"\" failed!");
}

// Save As writes the plan whole from the objects, but the file cannot be opened without room for its working copy. The
// project in hand stays open under its own name, modified as far as its own file goes, and the box says so.
TEST_F(WorkingCopyTest, ASaveAsWhoseFileCannotBeOpenedKeepsTheProjectOpen)
{
    openPlan();
    const std::string before = test::readFile(path);
    const std::wstring other = plans / L"other.px";
    const std::wstring third = plans / L"third.px";
    {
        const FileFault full(failingWrites(L".~in"), ERROR_DISK_FULL);
        change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
        const test::DialogAnswer failure{photograph(L"save-as-temp-full")};
        EXPECT_FALSE(shell().files.saveProjectTo(other));
        EXPECT_TRUE(failure.text().starts_with(L"The plan is saved whole in \"" + other +
                                               L"\", but that file cannot be opened, so the project stays open as \"" +
                                               path + L"\".\nThe working copy \""))
            << failure.text();
        EXPECT_TRUE(
            failure.text().ends_with(L"\" could not be written: " + errorText(ERROR_DISK_FULL) + FreeSpaceAndOpenAgain))
            << failure.text();
        ASSERT_TRUE(shell().session.isOpen());
        EXPECT_EQ(database().getDocumentFileName(), path);
        EXPECT_TRUE(findTask(L"E1"));
        EXPECT_TRUE(database().isModified());
        EXPECT_EQ(test::readFile(path), before);
    }
    EXPECT_EQ(tasksIn(other), L"E1(0)Build(0)");
    ASSERT_TRUE(shell().files.saveProject());
    EXPECT_FALSE(database().isModified());
    EXPECT_EQ(tasksIn(path), L"E1(0)Build(0)");

    // Unchanged, the project's own file holds what the other one does.
    const FileFault full(failingWrites(L".~in"), ERROR_DISK_FULL);
    const test::DialogAnswer failure{IDOK};
    EXPECT_FALSE(shell().files.saveProjectTo(third));
    EXPECT_EQ(database().getDocumentFileName(), path);
    EXPECT_FALSE(database().isModified());
}

// What the opening of the file that Save As wrote calculates is stored in the same writing as what it read: a second
// writing would come after the project in hand is closed, and a full disk would then leave no project open. The
// settings go over to the new file, and with them the reference day, which the calculation takes for the first day of
// bookings that an old file counts from there.
TEST_F(WorkingCopyTest, ASaveAsStoresTheFileItOpensInOneWriting)
{
    {
        test::Plan plan{path};
        const CITask design = plan.task(L"Design", 2);
        // Eight hours on each of two days, counted from the reference day.
        test::assign(design, plan.resource(L"Ann", plan.calendar()))->setAllocations({0, 0xE0, 0x01, 0xE0, 0x01});
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    }
    ASSERT_TRUE(shell().files.openProject(path));
    const unsigned statusDate = Calendar::today() + 30;
    shell().session.setting->todayStatus = false;
    shell().session.setting->statusDate = statusDate;
    const std::wstring own = workingCopy();
    change(L"Design", [](const CITask& task) { task->setName(L"E1"); });
    const std::wstring other = plans / L"other.px";
    {
        int writes = 0;
        const FileFault fullAfterOne(
            [&](FileOperation operation, const std::wstring& file) {
                return operation == FileOperation::Write && file.ends_with(L".~in") &&
                       !FileSystem::checkIdenticalPaths(file, own) && ++writes > 1;
            },
            ERROR_DISK_FULL);
        EXPECT_TRUE(shell().files.saveProjectTo(other));
    }
    ASSERT_TRUE(shell().session.isOpen());
    EXPECT_EQ(database().getDocumentFileName(), other);
    EXPECT_EQ(findTask(L"E1")->getCalculatedStartTime() / MinutesPerDay, statusDate);
    EXPECT_FALSE(database().isModified());
    EXPECT_EQ(database().getUndoCount(), 0U);
}

// The line comes once for failures with the same reason, as when a script goes on working on a full disk; another
// reason, or a failure after a change that was stored, writes it again.
TEST_F(WorkingCopyTest, ARunOfFailuresForOneReasonIsToldOnce)
{
    openPlan();
    const std::wstring refused = refusedForSpace();
    const std::wstring ioError = refusal(ERROR_IO_DEVICE, L"save the plan to keep them");
    std::optional<FileFault> fault(std::in_place, fullDisk());
    for (const std::wstring name : {L"E1", L"E2", L"E3"})
        change(L"Build", [&](const CITask& task) { task->setDocumentation(name); });
    EXPECT_EQ(linesOf(refused), 1);
    EXPECT_TRUE(shell().panes.isVisible(PaneId::Output));

    fault.emplace(failingWrites(L".~in"), ERROR_IO_DEVICE);
    change(L"Build", [&](const CITask& task) { task->setDocumentation(L"E4"); });
    change(L"Build", [&](const CITask& task) { task->setDocumentation(L"E5"); });
    EXPECT_EQ(linesOf(ioError), 1);
    fault.emplace(fullDisk());
    change(L"Build", [&](const CITask& task) { task->setDocumentation(L"E6"); });
    EXPECT_EQ(linesOf(refused), 2);
    EXPECT_EQ(shell().manager.getCommitFailure(), refused);

    fault.reset();
    change(L"Build", [&](const CITask& task) { task->setDocumentation(L"E7"); });
    EXPECT_EQ(shell().manager.getCommitFailure(), L"");
    fault.emplace(fullDisk());
    change(L"Build", [&](const CITask& task) { task->setDocumentation(L"E8"); });
    EXPECT_EQ(linesOf(refused), 3);
    EXPECT_EQ(output().back(), refused);
}

// An untitled project lives in the Temp folder while an instance holds its lock file there. What an ended instance
// left, with its lock file or without one, goes at the next start; one that is held stays, and so do names that are
// not the program's.
TEST_F(WorkingCopyTest, AnUntitledProjectThatAnEndedInstanceLeftGoesAtTheNextStart)
{
    const auto inTemp = [](const std::wstring& name) { return FileSystem::getTempFileName(name, {}); };
    const std::wstring left = inTemp(L"0123456789ABCDEF0123456789ABCDEF.tmp");
    const std::wstring leftLock = inTemp(L"0123456789ABCDEF0123456789ABCDEF.~lock");
    const std::wstring leftAlone = inTemp(L"1123456789ABCDEF0123456789ABCDEF.tmp");
    const std::wstring held = inTemp(L"2123456789ABCDEF0123456789ABCDEF.tmp");
    const std::wstring notOurs = inTemp(L"0123456789ABCDEF0123456789ABCDEX.tmp");
    for (const std::wstring& file : {left, leftLock, leftAlone, held, notOurs})
        test::writeFile(file, "left");
    ServerFile other; // as another instance holds the lock of its untitled project
    ASSERT_TRUE(other.openLockFile(held));

    start();
    EXPECT_FALSE(FileSystem::existsFile(left));
    EXPECT_FALSE(FileSystem::existsFile(leftLock));
    EXPECT_FALSE(FileSystem::existsFile(leftAlone));
    EXPECT_TRUE(FileSystem::existsFile(held));
    EXPECT_TRUE(FileSystem::existsFile(ServerFile::getLockPath(held)));
    EXPECT_TRUE(FileSystem::existsFile(notOurs));

    other.closeAndDelete();
    FileSystem::deleteFile(held);
    FileSystem::deleteFile(notOurs);
}

// A killed instance leaves its working copy in the Temp folder and the file of a save that it had begun beside the
// plan. The next start removes the first, the next opening of the plan the second; what a running instance holds
// stays, however it is named.
TEST_F(WorkingCopyTest, WhatAnEndedInstanceLeftGoesAtTheNextStartOrOpen)
{
    openPlan();
    const std::wstring leftCopy = FileSystem::getTempFileName(L"0123456789ABCDEF0123456789ABCDEF.~in", {});
    const std::wstring leftInTemp = FileSystem::getTempFileName(L"~0123456789ABCDEF0123456789ABCDEF.tmp", {});
    const std::wstring leftBeside = plans / L"~FEDCBA9876543210FEDCBA9876543210.tmp";
    const std::wstring notOurs = plans / L"~notes.tmp";
    for (const std::wstring& file : {leftCopy, leftInTemp, leftBeside, notOurs})
        test::writeFile(file, "left");
    const std::wstring running = workingCopy();
    FreeAccessFile other; // as another instance holds its own
    const std::wstring othersCopy = FileSystem::getTempFileName(L"00000000000000000000000000000001.~in", {});
    ASSERT_TRUE(other.create(othersCopy));

    start();
    EXPECT_FALSE(FileSystem::existsFile(leftCopy));
    EXPECT_FALSE(FileSystem::existsFile(leftInTemp));
    EXPECT_TRUE(FileSystem::existsFile(othersCopy));
    EXPECT_TRUE(FileSystem::existsFile(leftBeside));
    EXPECT_FALSE(FileSystem::existsFile(running)) << "closed with its project";

    ASSERT_TRUE(shell().files.openProject(path));
    EXPECT_FALSE(FileSystem::existsFile(leftBeside));
    EXPECT_TRUE(FileSystem::existsFile(notOurs));
    EXPECT_TRUE(FileSystem::existsFile(workingCopy()));
    EXPECT_TRUE(FileSystem::existsFile(othersCopy));
    EXPECT_EQ(test::namesOf(rootOf(database())->getProjectRoot()->tasks()), L"Design Build");
    ASSERT_TRUE(other.close());
    FileSystem::deleteFile(othersCopy);
}

} // namespace
