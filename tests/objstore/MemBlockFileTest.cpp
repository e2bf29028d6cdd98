/*
 * Tests the file that stores each object's data as a block at an offset, together with its two
 * helper containers. The fixture turns strings into streams and back, so a test can write blocks,
 * save them with an index of ids, reopen the document and compare its bytes. Many expected offsets
 * follow from the saved layout or from the order in which blocks were written and released. The
 * container tests run random operations beside a standard map and demand equal answers after them.
 */
#include "objstore/MemBlockFile.h"

#include "basekit/FileFault.h"
#include "objstore/BlockTable.h"
#include "objstore/FreeBlocks.h"
#include "objstore/ObjectStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using namespace std::string_literals;
using Names = std::vector<std::wstring>;

constexpr DBUID First{{1, 9, 0, 0}};
// Ordered by the first number, 1 comes before 256. In little-endian memory 256 begins with a zero
// byte, which would turn the order round.
constexpr DBUID Second{{256, 0, 0, 0}}; // bytewise it would be the first

class BlockFile : public testing::Test {
protected:
    BlockOffset write(const std::string& text, BlockOffset previous = NoBlock)
    {
        ObjectStream stream;
        stream.writeBytes(text.data(), text.size());
        // value() throws when the write gave nothing, so a failed write ends the test instead of
        // passing on a made-up offset.
        return file.write(stream, previous).value();
    }

    std::string read(BlockOffset offset)
    {
        ObjectStream stream;
        if (!file.read(stream, offset)) return "unreadable";
        return {stream.getBytes().begin(), stream.getBytes().end()};
    }

    std::string saveTwoBlocks()
    {
        EXPECT_TRUE(file.create(path, 40));
        // The blocks are written and listed with Second in front, so finding First in front after
        // reopening shows that saving sorts them by id.
        EXPECT_TRUE(file.save({{Second, write("second")}, {First, write("first")}}));
        file.close();
        return test::readFile(path);
    }

    test::TempFolder folder;
    const std::wstring path = folder / L"office.px";
    MemBlockFile file;
    BlockIndex index;
};

TEST_F(BlockFile, SavesOnlyTheUsedBytesOfIndexedBlocks)
{
    ASSERT_TRUE(file.create(path, 40));
    write("not in the index");
    file.releaseBlock(write(std::string(100, 'x')));
    write(std::string(40, 'r'), MemBlockFile::RootArea);
    // An id with NoBlock gets no index entry. The unindexed block and the released one must be
    // missing from the document too.
    ASSERT_TRUE(file.save({{DBUID::root(), write("0123456789")}, {First, NoBlock}}));

    const std::string saved = test::readFile(path);
    // 48 bytes of header, 40 of root area, 20 for the one index entry (16 of id, 4 of length) and
    // 10 of data.
    EXPECT_EQ(saved.size(), 118U);
    EXPECT_EQ(saved, "\xAA\x4C\x17\x76\x5F\xB8\x4A\xC8\xBC\x23\xD6\xBE\xDC\x95\x6A\xF8\1\0\1\0\x28\0\0\0\1\0\0\0"s +
                         std::string(20, '\0') + std::string(40, 'r') + std::string(16, '\xFF') + "\n\0\0\0"s +
                         "0123456789");
    EXPECT_TRUE(MemBlockFile::checkFile(path));
}

TEST_F(BlockFile, ReopensInIdOrderAndCarriesAForeignHeaderOver)
{
    std::string stored = saveTwoBlocks();
    // Two header bytes that differ from what create writes; saving has to keep them as they were
    // read.
    stored[16] = stored[30] = 7;
    test::writeFile(path, stored);

    ASSERT_TRUE(file.open(path, index, false));
    // Header 48, root area 40 and two entries of 20 put the first block at 128; its 5 bytes put
    // the next at 133. Offset 134 lies inside that block and is no start, so it cannot be read.
    EXPECT_EQ(index, (BlockIndex{{First, 128}, {Second, 133}}));
    EXPECT_EQ(read(133), "second");
    EXPECT_EQ(read(134), "unreadable");
    ASSERT_TRUE(file.save(index));
    EXPECT_EQ(test::readFile(path), stored);
}

TEST_F(BlockFile, ReusesTheBestFittingBlock)
{
    ASSERT_TRUE(file.create(L"", 40));
    const BlockOffset small = write(std::string(64, 'a'));
    const BlockOffset releasedLast = write(std::string(128, 'b'));
    const BlockOffset releasedFirst = write(std::string(128, 'c'));
    // The second release of small and the offset inside it must have no effect, or one block would
    // be handed out twice.
    for (const BlockOffset block : {small, releasedFirst, releasedLast, small, small + 1})
        file.releaseBlock(block);

    // Both free blocks of 128 bytes fit equally well, so the one released first wins. Its 28 spare
    // bytes are not offered again: "f" below goes to the block of 64.
    EXPECT_EQ(write(std::string(100, 'd')), releasedFirst);
    EXPECT_EQ(write(std::string(200, 'e')), releasedFirst + 128);
    EXPECT_EQ(write("f"), small);
    // The block's capacity decides, not its last length: 2 bytes replace 1 in place because 64 are
    // reserved.
    EXPECT_EQ(write("gg", small), small);
    EXPECT_EQ(write("h"), releasedLast);
    EXPECT_EQ(read(small), "gg");
    EXPECT_EQ(write("", small), NoBlock);
    EXPECT_EQ(read(small), "unreadable");
    // What an id without a block reads; it is no block of the table's free slots.
    EXPECT_EQ(read(NoBlock), "unreadable");
}

// A commit's blocks take the places that writes one by one would take, and those in free blocks get their data later.
TEST_F(BlockFile, WritesSoonWhereSingleWritesWouldGo)
{
    ASSERT_TRUE(file.create(path, 40));
    const BlockOffset small = write(std::string(64, 'a'));
    const BlockOffset releasedLast = write(std::string(128, 'b'));
    const BlockOffset releasedFirst = write(std::string(128, 'c'));
    for (const BlockOffset block : {small, releasedFirst, releasedLast})
        file.releaseBlock(block);

    const auto writeSoon = [&](const std::string& text) {
        ObjectStream stream;
        stream.writeBytes(text.data(), text.size());
        return file.writeSoon(stream);
    };
    // The 200 bytes fit no free block and go to the end, at 128 past releasedFirst. By the last
    // entry each free block is taken, so it follows at 128 + 200 = 328.
    const std::vector<std::pair<std::string, BlockOffset>> blocks{
        {std::string(100, 'd'), releasedFirst},
        {std::string(200, 'e'), releasedFirst + 128},
        {"f", small},
        {"gg", releasedLast},
        {std::string(65, 'h'), releasedFirst + 328},
    };
    for (const auto& [text, offset] : blocks)
        EXPECT_EQ(writeSoon(text), offset);
    // A block appended at the end can be read before writeWaiting has run.
    EXPECT_EQ(read(releasedFirst + 128), std::string(200, 'e'));
    ASSERT_TRUE(file.writeWaiting());
    for (const auto& [text, offset] : blocks)
        EXPECT_EQ(read(offset), text);

    file.releaseBlock(small);
    const std::string large(1'000'000, 'l');
    ASSERT_EQ(writeSoon(large), releasedFirst + 393);
    // Released and requested again, the large block now lies in a free block, so its data waits
    // and the fault hits writeWaiting rather than writeSoon.
    file.releaseBlock(releasedFirst + 393);
    ASSERT_EQ(writeSoon(large), releasedFirst + 393);
    {
        const FileFault fault(1, FileFault::Duration::Lasting);
        EXPECT_FALSE(file.writeWaiting());
    }
    EXPECT_TRUE(file.writeWaiting());
    EXPECT_FALSE(writeSoon(""));
}

TEST_F(BlockFile, AFailedWriteKeepsThePreviousBlock)
{
    ASSERT_TRUE(file.create(path, 40));
    const BlockOffset block = write("old");
    ObjectStream large;
    large << std::vector<int>(1'000'000);
    {
        const FileFault fault(1, FileFault::Duration::Lasting);
        EXPECT_FALSE(file.write(large, block));
    }
    // "new" lands right behind the 3 bytes of "old": the failed write neither used up space nor
    // released the previous block, which would have fitted exactly.
    EXPECT_EQ(write("new"), block + 3);
    EXPECT_EQ(read(block), "old");
}

TEST_F(BlockFile, RefusesDamagedDocumentsAndLeavesNoWorkingCopy)
{
    const std::string good = saveTwoBlocks();
    const auto patched = [&](std::size_t offset, const std::string& bytes) {
        return std::string(good).replace(offset, bytes.size(), bytes);
    };
    // With 32-bit sums the wrapping values look small: a root area of 2^32 - 40 would end at 48 -
    // 40 = 8, and 2^30 entries of 20 bytes would take 0. The index starts at 88, so 104 is the
    // length of the first entry and 108 the id of the second.
    std::vector<std::string> damaged{
        patched(15, "x"),                   // signature
        patched(20, "\x0F\0\0\0\0\0\0\0"s), // root area too small
        patched(20, "\xD8\xFF\xFF\xFF"),    // root area whose end wraps around
        patched(24, "\0\0\0\x40"s),         // index whose size wraps around
        patched(104, "\0"s),                // empty block
        patched(104, "\xFF\xFF\xFF\xFF"),   // block whose end wraps around
        patched(108, good.substr(88, 16)),  // repeated id
    };
    // Cuts the document at each length from 0 up to one byte short, through header, index and
    // data.
    for (std::size_t size = 0; size < good.size(); ++size)
        damaged.push_back(good.substr(0, size));

    for (std::size_t i = 0; i < damaged.size(); ++i) {
        test::writeFile(path, damaged[i]);
        EXPECT_FALSE(file.open(path, index, true)) << i;
        EXPECT_FALSE(file.open(path, index, false)) << i;
        EXPECT_TRUE(index.empty());
        EXPECT_EQ(folder.entries(), Names{L"office.px"}) << i;
    }
}

TEST_F(BlockFile, NeverOpensAStaleWorkingCopyNorTakesOneThatIsInUse)
{
    // The stale copy is itself a valid document. If the copying fails, open must fail as well and
    // not fall back on it, and the stale file has to be gone.
    test::writeFile(folder / L"office.~x", saveTwoBlocks());
    {
        const FileFault fault([](FileOperation operation, auto&) { return operation == FileOperation::Copy; });
        EXPECT_FALSE(file.open(path, index, false));
        EXPECT_EQ(folder.entries(), Names{L"office.px"});
    }
    ASSERT_TRUE(file.open(path, index, false));
    // A second object finds the working copy in use; it must refuse and leave that copy in place.
    EXPECT_FALSE(MemBlockFile().open(path, index, false));
    EXPECT_EQ(folder.entries(), (Names{L"office.px", L"office.~x"}));
}

TEST_F(BlockFile, ReadOnlyKeepsNewBlocksAwayFromTheDocument)
{
    const std::string stored = saveTwoBlocks();
    ASSERT_TRUE(file.open(path, index, true));
    // "1st" would fit into the 5 bytes of "first", so a write in place would show in the final
    // comparison with the stored bytes.
    index[First] = write("1st", index[First]);
    index[Second] = write("2nd", index[Second]);
    EXPECT_EQ(read(index[First]) + read(index[Second]), "1st2nd");
    EXPECT_FALSE(file.save(index));
    EXPECT_EQ(folder.entries(), Names{L"office.px"});
    file.close();
    EXPECT_EQ(test::readFile(path), stored);
}

TEST_F(BlockFile, AWriteProtectedDocumentOpensAndLeavesNoWorkingCopy)
{
    saveTwoBlocks();
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // On Windows a copied file inherits the read-only attribute and cannot be deleted while it has
    // it, so closing must still manage to remove the working copy.
    EXPECT_TRUE(file.open(path, index, false));
    file.close();
    EXPECT_EQ(folder.entries(), Names{L"office.px"});
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BlockFile, TheWorkingNameIsNeverTheDocuments)
{
    // A tilde replaces the first character of the extension; where that gives the document's own
    // name, another is appended, as with office.~x. The dot in the folder v1.0 checks that only
    // the file name is searched, which matters for a document without an extension.
    for (const auto& [document, working] : {std::pair{L"office.px", L"office.~x"},
                                            {L"a.b.bin", L"a.b.~in"},
                                            {L"office", L"office.~"},
                                            {L"office.", L"office.~"},
                                            {L"office.~", L"office.~~"},
                                            {L"office.~x", L"office.~x~"}})
        EXPECT_EQ(MemBlockFile::getTempFileName(L"C:\\v1.0\\"s + document), L"C:\\v1.0\\"s + working);
}

// Erasing moves entries back along their runs; a slip there loses a block or ends a later probe early.
TEST(BlockTable, AgreesWithAnOrderedMapThroughInsertionsAndErasures)
{
    BlockTable<int> table;
    std::map<BlockOffset, int> model;
    std::mt19937 random(5);
    for (int step = 0; step < 20'000; ++step) {
        // Offsets as a block file hands them out: many neighbours, a few far apart.
        const BlockOffset offset = random() % 4 == 0 ? random() : 48 + 40 * (random() % 400);
        if (random() % 3 == 0) {
            table.erase(offset);
            model.erase(offset);
        } else {
            table[offset] = step;
            model[offset] = step;
        }
        ASSERT_EQ(table.size(), model.size());
        // The size is compared at every step, the whole content only at every 500th, to keep the
        // run short.
        if (step % 500 != 0) continue;
        for (const auto& [key, value] : model) {
            const int* found = table.find(key);
            ASSERT_TRUE(found) << key;
            ASSERT_EQ(*found, value);
        }
        // 68 lies halfway between the neighbours 48 and 88, so these lookups mostly miss and have
        // to end correctly at a free slot.
        for (BlockOffset gap = 68; gap < 16'000; gap += 40)
            ASSERT_EQ(table.find(gap) != nullptr, model.contains(gap));
        ASSERT_EQ(table.find(NoBlock), nullptr);
    }
}

// The best fit, and the first released of equal ones, as a map with a node for each block gives them; the queues drop
// what was taken from their front now and then, where a slip would hand out a block twice.
TEST(FreeBlocks, AgreeWithAnOrderedMultimapThroughReleasesAndTakes)
{
    FreeBlocks blocks;
    // A multimap keeps equal keys in insertion order, so lower_bound yields the smallest
    // sufficient capacity and, within it, the block released first.
    std::multimap<std::uint32_t, BlockOffset> model;
    std::mt19937 random(7);
    BlockOffset next = 48;
    for (int step = 0; step < 20'000; ++step) {
        // Capacities as records have them: a few hundred sizes, some of them common.
        const auto size = static_cast<std::uint32_t>(random() % 2 == 0 ? 200 + random() % 8 : 100 + random() % 400);
        // Releases outnumber takes for a while, as after a large undo, and then the other way round.
        if (random() % 4 < (step / 2'000 % 2 == 0 ? 3 : 1)) {
            blocks.add(size, next);
            model.emplace(size, next);
            // Moving on by the size gives each block an offset of its own, so one handed out twice
            // cannot pass unnoticed.
            next += size;
            continue;
        }
        const auto expected = model.lower_bound(size);
        const std::optional<FreeBlocks::Fit> fit = blocks.bestFit(size);
        ASSERT_EQ(fit.has_value(), expected != model.end()) << step;
        if (!fit) continue;
        ASSERT_EQ(fit->capacity, expected->first) << step;
        ASSERT_EQ(fit->offset, expected->second) << step;
        // Takes by the capacity found, not the size asked for: a request for 150 answered with a
        // block of 180 uses up the whole 180.
        blocks.takeFirst(fit->capacity);
        model.erase(expected);
    }
    blocks.clear();
    EXPECT_FALSE(blocks.bestFit(0));
}

} // namespace
