#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/FreeAccessFile.h"
#include "basekit/MonitoredFile.h"
#include "basekit/ReplaceFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class Files : public testing::Test {
protected:
    const test::TempFolder folder;
    const std::wstring path = folder / L"plan.px";
};

// Also when the file is larger than what stays of it in memory, which then reaches the disk and is read back.
TEST_F(Files, RandomAccessBehavesLikeAnArrayOfBytes)
{
    const struct CacheSize {
        ~CacheSize() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    } restore;
    for (const auto& [name, cache] :
         {std::pair{path, FreeAccessFile::DefaultCacheSize}, std::pair{path, std::size_t{0}},
          std::pair{std::wstring(), FreeAccessFile::DefaultCacheSize}}) {
        FreeAccessFile::setCacheSize(cache);
        FreeAccessFile file;
        ASSERT_TRUE(file.create(name));
        std::string model;
        std::mt19937 random(1);
        for (int step = 0; step < 5000; ++step) {
            const std::uint32_t nearby = file.getOffset() - std::min<std::uint32_t>(file.getOffset(), random() % 300);
            const std::uint32_t offset = random() % 4 ? nearby : random() % 300'000;
            std::string bytes(1 + random() % (random() % 50 ? 300 : 200'000), static_cast<char>(step));
            if (random() % 2) {
                ASSERT_EQ(file.writeAtOffset(offset, bytes.size(), bytes.data()), bytes.size());
                model.resize(std::max(model.size(), offset + bytes.size()));
                model.replace(offset, bytes.size(), bytes);
            } else {
                const std::string expected = model.substr(std::min<std::size_t>(offset, model.size()), bytes.size());
                bytes.resize(file.readAtOffset(offset, bytes.size(), bytes.data()));
                ASSERT_TRUE(bytes == expected) << step;
            }
            ASSERT_EQ(file.getSize(), model.size());
        }
        ASSERT_TRUE(file.close());
        EXPECT_TRUE(test::readFile(path) == model);
    }
}

TEST_F(Files, RefusedWritesAreReportedAndLoseNothing)
{
    FreeAccessFile file;
    ASSERT_TRUE(file.create(path) && file.write("kept"));
    {
        const FileFault fault(1, FileFault::Duration::Lasting);
        EXPECT_FALSE(file.flush());
        EXPECT_EQ(file.writeAtOffset(100, 1, "x"), 0u);
    }
    EXPECT_EQ(file.writeAtOffset(0xFFFFFFFE, 2, "xx"), 0u);
    ASSERT_TRUE(file.open(path, true));
    EXPECT_FALSE(file.write("read-only"));
    EXPECT_EQ(test::readFile(path), "kept");

    ASSERT_TRUE(file.open(path, false) && file.write("lost"));
    const FileFault fault(1);
    EXPECT_FALSE(file.close());
    EXPECT_TRUE(file.close());
}

// With only a few pages of the file in memory: a write that cannot read what it keeps of a page changes nothing, and
// while the disk takes no more, what it holds stays readable beside what waits for it.
TEST_F(Files, RefusalsLeaveEveryByteAsItWas)
{
    const struct SmallCache {
        SmallCache() { FreeAccessFile::setCacheSize(0); }
        ~SmallCache() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    } smallCache;
    constexpr std::size_t Page = 32 * 1024;
    std::string model(40 * Page, 'o');
    test::writeFile(path, model);
    FreeAccessFile file;
    ASSERT_TRUE(file.open(path, false));
    const auto readsAsModel = [&](std::size_t step) {
        for (std::uint32_t offset = 0; offset < model.size(); offset += static_cast<std::uint32_t>(step)) {
            std::string bytes(step, '\0');
            bytes.resize(file.readAtOffset(offset, step, bytes.data()));
            if (bytes != model.substr(offset, step)) return false;
        }
        return true;
    };

    // The first page would be written whole, the second only in part.
    {
        const FileFault unreadable(
            [](FileOperation operation, const std::wstring&) { return operation == FileOperation::Read; });
        EXPECT_EQ(file.writeAtOffset(0, Page + 100, std::string(Page + 100, 'n').data()), 0u);
    }
    EXPECT_TRUE(readsAsModel(1000));

    for (std::size_t page = 0; page < 20; ++page) {
        ASSERT_EQ(file.writeAtOffset(static_cast<std::uint32_t>(page * Page + 7), 1, "n"), 1u);
        model[page * Page + 7] = 'n';
    }
    {
        const FileFault full(
            [](FileOperation operation, const std::wstring&) { return operation == FileOperation::Write; });
        EXPECT_FALSE(file.flush());
        EXPECT_TRUE(readsAsModel(1000));
        EXPECT_TRUE(readsAsModel(5 * Page));
        EXPECT_EQ(file.writeAtOffset(0, 1, "x"), 0u);
    }
    EXPECT_TRUE(readsAsModel(1000));
    ASSERT_TRUE(file.close());
    EXPECT_TRUE(test::readFile(path) == model);
}

// Pages that wait together for the disk, more of them than one write takes, and the disk refusing any one of those
// writes: the flush fails, and the next puts every byte in its place, the last page's only up to the end of the file.
TEST_F(Files, ALongRunOfWaitingPagesReachesTheDiskWholeAfterAnyRefusal)
{
    std::string model(3 * 1024 * 1024 + 100, '\0');
    for (std::size_t at = 0; at < model.size(); ++at)
        model[at] = static_cast<char>(at * 7 + at / 4096);
    for (unsigned n = 1;; ++n) {
        FreeAccessFile file;
        ASSERT_TRUE(file.create(path));
        for (std::size_t at = 0; at < model.size(); at += 100'000)
            ASSERT_TRUE(file.write(std::string_view(model).substr(at, 100'000)));
        bool struck = false;
        {
            const FileFault fault(n);
            const bool flushed = file.flush();
            struck = fault.struck();
            EXPECT_NE(flushed, struck) << n;
        }
        ASSERT_TRUE(file.close()) << n;
        ASSERT_TRUE(test::readFile(path) == model) << n;
        if (!struck) break;
    }
}

// A disk may say that it has written what it then does not keep. Once those bytes have left the pages in memory, the
// file is shorter than what the disk took: a read ends before the first of them and says so, until they are written
// anew, also with large reads that pass the pages by. The bytes before them read as they were.
// The pages that a read from front to back takes along stop at those in memory, which hold what the disk lacks; also
// when the file is larger than what stays of it in memory.
TEST_F(Files, ReadingFromFrontToBackGivesEveryByteAsWritten)
{
    const struct CacheSize {
        ~CacheSize() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    } restore;
    for (const std::size_t cache : {FreeAccessFile::DefaultCacheSize, std::size_t{0}}) {
        FreeAccessFile::setCacheSize(cache);
        std::string model(2'000'000, '\0');
        for (std::size_t at = 0; at < model.size(); ++at)
            model[at] = static_cast<char>(at * 7 / 5);
        test::writeFile(path, model);
        FreeAccessFile file;
        ASSERT_TRUE(file.open(path, false));
        for (const std::uint32_t offset : {100'000u, 164'000u, 1'000'000u, 1'999'990u}) {
            const std::string bytes(100, static_cast<char>(offset));
            ASSERT_TRUE(file.writeAtOffset(offset, bytes.size(), bytes.data()));
            model.resize(std::max(model.size(), offset + bytes.size()));
            model.replace(offset, bytes.size(), bytes);
        }

        for (const std::size_t piece : {std::size_t{300}, std::size_t{5'000}, std::size_t{70'000}}) {
            std::string read;
            for (std::uint32_t offset = 0; offset < model.size(); offset += static_cast<std::uint32_t>(piece)) {
                std::string bytes(piece, '\0');
                bytes.resize(file.readAtOffset(offset, piece, bytes.data()));
                read += bytes;
            }
            ASSERT_TRUE(read == model) << cache << " " << piece;
        }
        ASSERT_TRUE(file.close());
        EXPECT_TRUE(test::readFile(path) == model);
    }
}

TEST_F(Files, BytesThatTheDiskLostAreToldUntilTheyAreWrittenAnew)
{
    const struct SmallCache {
        SmallCache() { FreeAccessFile::setCacheSize(0); }
        ~SmallCache() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    } smallCache;
    FreeAccessFile file;
    ASSERT_TRUE(file.create(path) && file.write(std::string(400'000, 'k')) && file.flush());
    {
        const FileFault loss([](FileOperation, const std::wstring&) { return true; }, FileFault::Effect::LostWrite);
        for (int piece = 0; piece < 10; ++piece)
            ASSERT_TRUE(file.write(std::string(10'000, 'l')));
        ASSERT_TRUE(file.flush() && loss.struck());
    }
    std::string bytes;
    const auto read = [&](std::uint32_t offset, std::size_t length) {
        bytes.assign(length, '\0');
        bytes.resize(file.readAtOffset(offset, length, bytes.data()));
        return bytes;
    };
    for (std::uint32_t offset = 0; offset < 300'000; offset += 10'000) // which takes the pages' place
        ASSERT_EQ(read(offset, 10'000), std::string(10'000, 'k'));
    EXPECT_EQ(read(390'000, 20'000), std::string(10'000, 'k'));
    EXPECT_EQ(::GetLastError(), DataLostOnDisk);
    ASSERT_TRUE(file.writeAtOffset(440'000, 20'000, std::string(20'000, 'n').data()));
    EXPECT_EQ(read(440'000, 20'000), std::string(20'000, 'n'));
    for (const auto& [offset, length] :
         {std::pair{430'000u, 20'000u}, std::pair{460'000u, 10u}, std::pair{300'000u, 200'000u}}) {
        EXPECT_EQ(read(offset, length).size(), offset < 400'000 ? 400'000 - offset : 0) << offset;
        EXPECT_EQ(::GetLastError(), DataLostOnDisk) << offset;
    }
    EXPECT_EQ(file.getSize(), 500'000u);
}

TEST_F(Files, AFailedReplacementLeavesTheTargetAndSaysWhy)
{
    const std::string content(3'000'000, 'n');
    test::writeFile(folder / L"source", content);
    for (const auto duration : {FileFault::Duration::Once, FileFault::Duration::Lasting}) {
        test::writeFile(path, "old");
        for (unsigned n = 1;; ++n) {
            const FileFault fault(n, duration);
            const bool replaced = replaceFileWithCopy(path, folder / L"source");
            const DWORD error = ::GetLastError();
            ASSERT_EQ(replaced, !fault.struck());
            EXPECT_EQ(folder.entries().size(), 2u);
            EXPECT_TRUE(test::readFile(path) == (replaced ? content : "old"));
            if (replaced) break;
            EXPECT_TRUE(error == ERROR_DISK_FULL || error == ERROR_IO_DEVICE) << error;
        }
    }
}

// A disk that goes on failing an open file says so, as an I/O error however the system words it, and a full one as
// full, so that the user knows whether to make room or to mend the disk.
TEST_F(Files, ADiskErrorIsToldFromAFullDisk)
{
    const std::string content(300'000, 'n');
    for (const auto& [given, told] :
         {std::pair{DWORD{ERROR_NOT_READY}, DWORD{ERROR_IO_DEVICE}}, std::pair{DWORD{ERROR_CRC}, DWORD{ERROR_CRC}},
          std::pair{DWORD{ERROR_DISK_FULL}, DWORD{ERROR_DISK_FULL}}}) {
        const FileFault fault(
            [](FileOperation operation, const std::wstring&) { return operation == FileOperation::Write; }, given);
        FreeAccessFile file;
        ASSERT_TRUE(file.create(path) && file.write("small"));
        EXPECT_FALSE(file.flush());
        EXPECT_EQ(::GetLastError(), told) << given;
        EXPECT_FALSE(file.write(content));
        EXPECT_EQ(file.getWriteError(), told) << given;

        EXPECT_FALSE(replaceFileContent(path, content));
        EXPECT_EQ(::GetLastError(), told) << given;
    }
}

// A replacement that was cut short leaves its temporary file; the next program to look deletes it, unless a program
// holds it open, as a replacement does until the file is moved. Files of other names stay.
TEST_F(Files, LeftoverReplacementsGoUnlessTheyAreHeld)
{
    const std::wstring id = L"0123456789ABCDEF0123456789ABCDEF";
    const std::vector<std::wstring> others{id + L".tmp", L"~" + id + L".px", L"~" + id.substr(0, 31) + L"G.tmp",
                                           L"~" + id.substr(2) + L".tmp", L"~" + id + L"0.tmp"};
    for (const std::wstring& name : others)
        test::writeFile(folder / name, "other");
    for (const std::wstring& name : {L"~" + id + L".tmp", L"~" + id.substr(0, 31) + L"1.tmp"})
        test::writeFile(folder / name, "partial");
    FileReplacement writing;
    ASSERT_TRUE(writing.begin(path) && writing.file().write("new"));
    ASSERT_EQ(folder.entries().size(), others.size() + 3);

    EXPECT_EQ(removeLeftoverReplacements(folder.path()), 2u);
    EXPECT_EQ(folder.entries().size(), others.size() + 1);
    ASSERT_TRUE(writing.finishWriting());
    EXPECT_EQ(removeLeftoverReplacements(folder.path()), 0u);
    ASSERT_TRUE(writing.commit());
    EXPECT_EQ(test::readFile(path), "new");
    std::vector<std::wstring> left = others;
    left.push_back(L"plan.px");
    std::ranges::sort(left);
    EXPECT_EQ(folder.entries(), left);
}

TEST_F(Files, ReplacementRefusesWhatItCannotVouchFor)
{
    test::writeFile(path, "old");
    EXPECT_FALSE(replaceFile(path, [](FreeAccessFile& out) {
        const FileFault fault(1);
        std::ignore = out.write(std::string(1'000'000, 'x'));
        return true;
    }));
    EXPECT_EQ(lastErrorText(), errorText(ERROR_DISK_FULL));
    {
        FreeAccessFile reader;
        ASSERT_TRUE(reader.open(path, true));
        EXPECT_FALSE(replaceFileContent(path, "in use"));
    }
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(replaceFileContent(path, "read-only"));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(replaceFileContent(L"", "no name"));
    EXPECT_EQ(test::readFile(path), "old");
    EXPECT_EQ(folder.entries().size(), 1u);
}

TEST_F(Files, FoldersOfAnyDepthAreMadeAndCleared)
{
    const std::wstring name(120, L'd');
    const std::wstring deep = folder / (name + L'\\' + name + L'\\' + name + L"\\plan.px");
    FileSystem::createDirsForFile(deep);
    ASSERT_TRUE(replaceFileContent(deep, "deep"));
    EXPECT_EQ(FileSystem::readFile(deep), "deep");

    FreeAccessFile inUse;
    ASSERT_TRUE(inUse.create(folder / L"busy"));
    EXPECT_FALSE(FileSystem::clearDirectory(folder.path()));
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"busy"});
    EXPECT_FALSE(FileSystem::clearDirectory(L""));
}

TEST_F(Files, CopiesMatchingFilesAndComparesThem)
{
    const std::string content(20'000, 'x');
    test::writeFile(folder / L"from\\a.vbs", content + "a");
    test::writeFile(folder / L"from\\b.txt", content + "b");
    test::writeFile(folder / L"from\\sub.vbs\\c.vbs", "");
    EXPECT_FALSE(FileSystem::copyDirectory(folder / L"to", folder / L"from", L"*.vbs"));
    ASSERT_TRUE(FileSystem::createDirectory(folder / L"to"));
    EXPECT_TRUE(FileSystem::copyDirectory(folder / L"to", folder / L"from", L"*.vbs"));
    EXPECT_EQ(FileSystem::findFiles(folder / L"to\\*"), std::vector<std::wstring>{L"a.vbs"});
    EXPECT_TRUE(FileSystem::compareFiles(folder / L"to\\a.vbs", folder / L"from\\a.vbs"));
    EXPECT_FALSE(FileSystem::compareFiles(folder / L"to\\a.vbs", folder / L"from\\b.txt"));
}

TEST_F(Files, MonitorsReportEachChangeOnce)
{
    using enum eChangeDetect;
    MonitoredFile file(path);
    MonitoredFolder plans(folder / L"*.px");
    const auto check = [&] { return std::pair(file.checkChange(), plans.checkChange()); };
    EXPECT_EQ(check(), std::pair(NotAvailable, Unchanged));
    for (const char* content : {"new", "longer"}) {
        test::writeFile(path, content);
        EXPECT_EQ(check(), std::pair(Changed, Changed));
        EXPECT_EQ(check(), std::pair(Unchanged, Unchanged));
    }
    ASSERT_TRUE(::MoveFileW(path.c_str(), (folder / L"other.px").c_str()));
    EXPECT_EQ(check(), std::pair(NotAvailable, Changed));
    EXPECT_EQ(plans.getFileList(), std::vector{folder / L"other.px"});
}

} // namespace
