#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "objstore/MemBlockFile.h"
#include "tests/objstore/DatabaseFixture.h"
#include "tests/support/TempFolder.h"

#include <numeric>
#include <random>

namespace {

using namespace test;

// The disk file keeps the fewest pages it can, so that a commit's writes and its reads reach the disk.
struct SmallFileCache {
    SmallFileCache() { FreeAccessFile::setCacheSize(0); }
    ~SmallFileCache() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    SmallFileCache(const SmallFileCache&) = delete;
    SmallFileCache& operator=(const SmallFileCache&) = delete;
};

using Names = std::vector<std::wstring>;

class Files : public DatabaseFixture {
protected:
    void SetUp() override { start(createObjectDB(path, &nodeFactory)); }

    // Makes the document a block file of the root and that many children, and opens it.
    void openBlockFile(int children = 2)
    {
        for (int number = 1; number <= children; ++number)
            add(root(), number);
        commit();
        const std::wstring storage = db->getStorageFileName();
        ASSERT_TRUE(db->close(true, false));
        ASSERT_TRUE(::MoveFileExW(storage.c_str(), path.c_str(), MOVEFILE_COPY_ALLOWED));
        reopen();
    }

    void reopen(bool readOnly = false)
    {
        db.reset();
        db = openObjectDB(path, &nodeFactory, readOnly);
        ASSERT_TRUE(db);
    }

    // Each file operation of the save fails in turn, until one save meets no fault.
    void expectSaveToBeAllOrNothing(const std::function<bool()>& save)
    {
        for (const auto duration : {FileFault::Duration::Once, FileFault::Duration::Lasting}) {
            for (unsigned n = 1;; ++n) {
                const std::string before = readFile(path);
                const Names entries = folder.entries();
                root()->setValue(root()->value + 1);
                std::optional<FileFault> fault(std::in_place, n, duration);
                const bool saved = save();
                const bool struck = fault->struck();
                fault.reset();

                ASSERT_EQ(readFile(path) != before, saved) << n;
                ASSERT_EQ(db->isModified(), !saved) << n;
                ASSERT_EQ(folder.entries(), entries) << n;
                if (struck) continue;
                ASSERT_TRUE(saved && n > 3);
                break;
            }
        }
    }

    TempFolder folder;
    const std::wstring path = folder / L"office.px";
};

TEST_F(Files, OnlySaveWritesABlockFileDocument)
{
    openBlockFile();
    EXPECT_TRUE(db->isBlockFileDocument() && checkForBinaryFile(path));
    EXPECT_EQ(db->getDocumentFileName(), path);
    EXPECT_EQ(folder.entries(), (Names{L"office.px", L"office.~x"}));

    node(1)->setValue(1);
    commit();
    EXPECT_FALSE(db->isModified());
    node(1)->setValue(10);
    EXPECT_TRUE(db->save());
    EXPECT_FALSE(db->isModified());
    node(2)->setValue(20);
    EXPECT_TRUE(db->resolveDeferredLinks());
    EXPECT_FALSE(db->exportXML());
    EXPECT_TRUE(db->close(true, true));
    EXPECT_EQ(folder.entries(), Names{L"office.px"});
    EXPECT_FALSE(db->getRoot() || db->save());

    reopen();
    EXPECT_EQ(node(1)->value, 10);
    EXPECT_EQ(node(2)->value, 2);
    db.reset();
    EXPECT_EQ(folder.entries(), Names{L"office.px"});
}

TEST_F(Files, AReadOnlyDocumentCanBeEditedButNotSaved)
{
    openBlockFile();
    const std::string stored = readFile(path);
    reopen(true);
    node(1)->setValue(10);
    EXPECT_FALSE(db->save());
    undo();
    redo();
    EXPECT_EQ(node(1)->value, 10);
    EXPECT_TRUE(db->isModified() && db->isReadOnly());
    EXPECT_EQ(readFile(path), stored);
}

TEST_F(Files, ATemporaryStoreIsOnlyCommittedAndLeavesNothing)
{
    const std::wstring storage = db->getStorageFileName();
    const std::wstring working = MemBlockFile::getTempFileName(storage);
    root()->setValue(1);
    EXPECT_TRUE(db->save());
    EXPECT_TRUE(db->isModified() && exists(working));
    EXPECT_FALSE(exists(storage));
    EXPECT_TRUE(db->close(true, true));
    EXPECT_FALSE(exists(storage) || exists(working) || exists(path));

    const FileFault fault(1);
    EXPECT_FALSE(createObjectDB(path, &nodeFactory));
}

TEST_F(Files, ABlockFileSaveIsAllOrNothing)
{
    openBlockFile(1000); // more than a file buffer holds
    expectSaveToBeAllOrNothing([&] { return db->save(); });
    const int value = root()->value;
    reopen();
    EXPECT_EQ(root()->value, value);
    for (int number = 1; number <= 1000; ++number)
        ASSERT_EQ(node(number)->value, number);
}

TEST_F(Files, AnXmlSaveIsAllOrNothing)
{
    ASSERT_TRUE(db->exportXML());
    expectSaveToBeAllOrNothing([&] { return db->save() && db->exportXML(); });
}

TEST_F(Files, AFailedCommitLeavesEverythingPending)
{
    add(root(), 1);
    commit();
    node(1)->remove();
    add(root(), 2);
    {
        const FileFault fault(1, FileFault::Duration::Lasting);
        EXPECT_FALSE(db->commitChanges());
    }
    EXPECT_EQ(db->getUndoCount(), 1U);
    commit();
    EXPECT_EQ(node(2)->value, 2);
    undo();
    EXPECT_TRUE(node(1) && !node(2));
}

// Also when the store is far larger than what stays of it in memory, where the commit's pages wait.
TEST_F(Files, AProjectOnAFullDiskCanBeSavedElsewhere)
{
    const SmallFileCache smallCache;
    constexpr int Nodes = 8'000;
    openBlockFile(Nodes);
    const FileFault fault([](FileOperation operation, const std::wstring& file) {
        return operation == FileOperation::Write && file.ends_with(L".~x");
    });
    node(1)->setValue(-1);
    node(Nodes)->setValue(-1);
    EXPECT_FALSE(db->commitChanges());
    for (int number = 1; number <= Nodes; ++number)
        db->keepObject(node(number).get());
    ASSERT_TRUE(db->exportXML(L"rescued.px"));
    EXPECT_EQ(std::ranges::count(readFile(folder / L"rescued.px"), '\n'), Nodes + 1);
}

// A disk that fails for a while, from any of the commit's writes on, leaves nothing behind once it works again: the
// changes are stored, undo leads back to the start, and the save holds the last state.
TEST_F(Files, AStoreRecoversWhenTheDiskWorksAgain)
{
    const SmallFileCache smallCache;
    constexpr int Nodes = 2'000;
    openBlockFile(Nodes);
    for (unsigned n = 1;; ++n) {
        const int round = static_cast<int>(n);
        for (int number = 1; number <= Nodes; number += 7)
            node(number)->setValue(round * Nodes + number);
        bool struck = false;
        {
            // Three operations in a row fail, as they do while a disk recovers from an I/O error.
            const FileFault fault([&, count = 0u](FileOperation, const std::wstring&) mutable {
                ++count;
                return count >= n && count < n + 3;
            });
            const bool committed = db->commitChanges();
            struck = fault.struck();
            ASSERT_NE(committed, struck) << n;
        }
        if (struck) commit();
        ASSERT_EQ(db->getUndoCount(), n) << n;
        if (!struck) break;
    }
    ASSERT_TRUE(db->save());
    const int last = static_cast<int>(db->getUndoCount());
    while (db->getUndoCount() != 0)
        undo();
    for (int number = 1; number <= Nodes; ++number)
        ASSERT_EQ(node(number)->value, number) << number;
    reopen();
    for (int number = 1; number <= Nodes; ++number)
        ASSERT_EQ(node(number)->value, number % 7 == 1 ? last * Nodes + number : number) << number;
}

// A disk may say that it has written what it then does not keep, as one whose write-back fails. That shows when the
// bytes are read back once they have left the file's pages in memory: at the end of the file, which is shorter than
// what the disk took, or in a block that was used before, which holds its old bytes again. The store says so in place
// of giving what is left, goes on with the rest, and the project can still be saved elsewhere from what is in memory.
TEST_F(Files, DataThatTheDiskLostIsToldAndTheProjectCanBeSavedElsewhere)
{
    const SmallFileCache smallCache;
    constexpr int Nodes = 12'000;
    const auto setChanged = [&](int factor) {
        for (int number = 1; number <= Nodes; number += 3)
            node(number)->setValue(number * factor);
    };
    for (const bool inUsedBlocks : {false, true}) {
        SCOPED_TRACE(inUsedBlocks ? "in blocks that were used before" : "at the end");
        openBlockFile(Nodes);
        if (inUsedBlocks) {
            setChanged(-1);
            commit();
            undo(); // the next change drops the step, and its blocks take the next commit
        }
        setChanged(10);
        {
            const FileFault loss([](FileOperation, const std::wstring& file) { return file.ends_with(L".~x"); },
                                 FileFault::Effect::LostWrite);
            commit();
            ASSERT_TRUE(loss.struck());
        }
        for (int number = 2; number <= Nodes; number += 3)
            ASSERT_TRUE(node(number)) << number;

        const std::string document = readFile(path);
        EXPECT_FALSE(db->save());
        EXPECT_EQ(::GetLastError(), DataLostOnDisk);
        EXPECT_TRUE(readFile(path) == document);
        EXPECT_TRUE(db->isModified());
        // What was not lost stays in use: the store takes a change and undoes it.
        node(2)->setValue(-2);
        commit();
        undo();
        EXPECT_EQ(node(2)->value, 2);
        for (int number = 1; number <= Nodes; ++number)
            db->keepObject(node(number).get());
        ASSERT_TRUE(db->exportXML(L"rescued.px"));
        const std::string rescued = readFile(folder / L"rescued.px");
        EXPECT_EQ(std::ranges::count(rescued, '\n'), Nodes + 1);
        for (const std::string value : {"\"10\"", "\"119980\"", "\"2\""})
            EXPECT_NE(rescued.find(value), std::string::npos) << value;
        EXPECT_EQ(rescued.find("\"-1\""), std::string::npos);

        // Undo takes the document's blocks again; the step's own are gone.
        undo();
        EXPECT_FALSE(db->redo());
        EXPECT_EQ(node(1)->value, 1);

        ASSERT_TRUE(db->close(false, true));
        db.reset();
        ASSERT_TRUE(::DeleteFileW(path.c_str()));
        start(createObjectDB(path, &nodeFactory));
    }
}

// Whichever file operation fails, opening gives a database with its working copy or none, and a save elsewhere that
// fails leaves the working copy as it was: a database without it would fail every later save with an invalid handle.
TEST_F(Files, AFailedOpenOrSaveElsewhereLeavesNoDatabaseWithoutItsWorkingCopy)
{
    openBlockFile();
    for (unsigned n = 1;; ++n) {
        db.reset();
        std::optional<FileFault> fault(std::in_place, n);
        db = openObjectDB(path, &nodeFactory, false);
        const bool struck = fault->struck();
        fault.reset();
        if (!db) {
            ASSERT_TRUE(struck) << n;
            continue;
        }
        node(1)->setValue(static_cast<int>(n));
        ASSERT_TRUE(db->save()) << n;
        if (!struck) break;
    }
    for (unsigned n = 1;; ++n) {
        node(2)->setValue(static_cast<int>(n));
        std::optional<FileFault> fault(std::in_place, n);
        const bool exported = db->exportXML(L"elsewhere.px");
        const bool struck = fault->struck();
        fault.reset();
        ASSERT_NE(exported, struck) << n;
        ASSERT_TRUE(db->save()) << n;
        if (!struck) break;
    }
    reopen();
    EXPECT_GT(node(1)->value + node(2)->value, 2);
}

TEST_F(Files, AnUnreadableStoreFailsLoadsAndUndoWithoutHarm)
{
    // Far more than stays of the file in memory, from where undo would need no disk.
    const SmallFileCache smallCache;
    openBlockFile(20'000);
    node(1)->setValue(-1);
    node(2'000)->setValue(-1);
    commit();
    for (int number = 10'000; number <= 20'000; ++number)
        ASSERT_TRUE(node(number));
    {
        const FileFault fault(1, FileFault::Duration::Lasting);
        EXPECT_FALSE(node(1'000));
        EXPECT_FALSE(db->undo());
    }
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_EQ(node(1)->value + node(2'000)->value, -2);
    EXPECT_EQ(node(1'000)->value, 1'000);
    undo();
    EXPECT_EQ(node(1)->value, 1);
}

TEST_F(Files, AnUndoThatBringsBackMoreThanStaysInMemoryReadsEachPageOfTheFileAboutOnce)
{
    // The children's blocks lie in the order of making, their ids in another: that of a project read from a file.
    const SmallFileCache smallCache;
    db.reset();
    start(createObjectDB(folder / L"large.px", &nodeFactory));
    std::vector<int> numbers(20'000);
    std::iota(numbers.begin(), numbers.end(), 2);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937{7});
    const sptr<Node> holder = add(root(), 1);
    for (const int number : numbers)
        add(holder, number);
    commit();
    holder->remove();
    commit();
    heard();

    unsigned reads = 0;
    const unsigned pages = FileSystem::getFileSize(MemBlockFile::getTempFileName(db->getStorageFileName())) / 32'768;
    {
        const FileFault counting([&](FileOperation operation, const std::wstring&) {
            reads += operation == FileOperation::Read;
            return false;
        });
        undo();
    }
    EXPECT_EQ(heard(), "reverted 0, restored 1");
    EXPECT_LE(reads, pages);
    EXPECT_EQ(node(1)->children.size(), numbers.size());
    for (const int number : numbers)
        ASSERT_EQ(node(number)->value, number);
}

TEST_F(Files, MutatedBlockFilesAreRefusedOrLoadCleanly)
{
    openBlockFile(4);
    db.reset();
    const std::string good = readFile(path);
    std::mt19937 random(1);
    int refusals = 0;
    int unloadable = 0;
    for (int round = 0; round < 500; ++round) {
        std::string mutated = good;
        for (auto count = 1 + random() % 4; count > 0; --count)
            mutated[random() % mutated.size()] = static_cast<char>(random() % 2 == 0 ? 0xFF : random());
        writeFile(path, mutated);

        db = openObjectDB(path, &nodeFactory, true);
        refusals += !db;
        if (!db) continue;
        for (int number = 1; number <= 4; ++number)
            unloadable += db->containsId(idOf(number)) && !node(number);
        db->removeObject(root().get());
        commit();
        undo();
        db.reset();
    }
    EXPECT_GT(refusals, 0);
    EXPECT_GT(unloadable, 0);
}

TEST_F(Files, ExportWritesTheKeptChildrenBesideTheDocument)
{
    add(add(root(), 1), 3);
    add(root(), 2);
    ASSERT_TRUE(db->exportXML());
    EXPECT_EQ(readFile(path), "<Root Value=\"0\"/>");

    db->setVersion(260);
    db->keepObject(node(1).get());
    ASSERT_TRUE(db->exportXML(L"part.px"));
    const std::string part = readFile(folder / L"part.px");
    EXPECT_EQ(part, "<Root Version=\"260\" Value=\"0\">\r\n\t<Node Value=\"1\">\r\n\t\t<Node Value=\"3\"/>\r\n"
                    "\t</Node>\r\n</Root>");

    node(1)->children.push_back(idOf(99));
    EXPECT_FALSE(db->exportXML(L"part.px"));
    EXPECT_EQ(readFile(folder / L"part.px"), part);
    EXPECT_FALSE(createObjectDB(path, &nodeFactory)->exportXML());
}

TEST_F(Files, TheSavedStateIsAPlaceInTheHistory)
{
    root()->setValue(1);
    commit();
    ASSERT_TRUE(db->exportXML());
    EXPECT_FALSE(db->isModified());
    undo();
    EXPECT_TRUE(db->isModified());
    redo();
    EXPECT_FALSE(db->isModified());
    db->enableUndo(true);
    EXPECT_FALSE(db->isModified());

    db->markSaveFailed();
    db->enableUndo(true);
    EXPECT_TRUE(db->isModified());
    ASSERT_TRUE(db->exportXML());
    EXPECT_FALSE(db->isModified());
}

TEST_F(Files, UndoingWhatWasExportedBeforeItsCommitIsAModification)
{
    root()->setValue(1);
    ASSERT_TRUE(db->exportXML());
    commit();
    undo();
    EXPECT_TRUE(db->isModified());
}

// An export writes what its commit could not store yet. A report that marks nothing, as the findings of a check make,
// leaves that the saved state; a new value is not in the file, and neither is the state before the step that stores
// both, to which an undo leads.
TEST_F(Files, WhatAnExportWroteBeforeItsCommitStaysSavedUntilItChanges)
{
    for (const bool isChanged : {false, true}) {
        SCOPED_TRACE(isChanged);
        root()->setValue(1);
        commit();
        root()->setValue(2);
        ASSERT_TRUE(db->exportXML());
        EXPECT_FALSE(db->isModified());
        if (isChanged)
            root()->setValue(3);
        else
            db->notifyChildChange(root().get(), Node::Change);
        EXPECT_EQ(db->isModified(), isChanged);
        commit();
        EXPECT_EQ(db->isModified(), isChanged);
        undo();
        EXPECT_EQ(root()->value, 1);
        EXPECT_TRUE(db->isModified());
        redo();
        EXPECT_EQ(db->isModified(), isChanged);
    }
}

TEST_F(Files, OnlyChangesFromOutsideShowInMonitoredFiles)
{
    writeFile(path, "old");
    db->addMonitoredFile(path);
    ASSERT_TRUE(db->exportXML());
    EXPECT_EQ(db->checkMonitoredFiles(), 0);
    writeFile(path, "someone else's");
    EXPECT_EQ(db->checkMonitoredFiles(), 1);
}

TEST_F(Files, TheClipboardGetsEverythingOrStaysAsItWas)
{
    const UINT format = ::RegisterClipboardFormatW(L"objstore test");
    db->setVersion(260);
    add(root(), 1);
    ASSERT_TRUE(db->copyToClipboard(nullptr, format));
    EXPECT_FALSE(createObjectDB(L"", &nodeFactory)->copyToClipboard(nullptr, format));

    ASSERT_TRUE(::OpenClipboard(nullptr));
    const HANDLE block = ::GetClipboardData(format);
    const std::string text(static_cast<const char*>(::GlobalLock(block)), ::GlobalSize(block));
    ::GlobalUnlock(block);
    ::CloseClipboard();
    EXPECT_EQ(text, std::string("<Root Value=\"0\">\r\n\t<Node Value=\"1\"/>\r\n</Root>") + '\0');
}

} // namespace
