#include "basekit/FreeAccessFile.h"

#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/UniqueHandle.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

// No range that is passed in reaches beyond 4 GB.
class FreeAccessFile::Storage {
public:
    virtual ~Storage() = default;

    virtual std::size_t read(std::uint32_t offset, std::span<char> destination) = 0;
    virtual bool write(std::uint32_t offset, std::string_view bytes) = 0;
    virtual std::uint32_t size() const = 0;
    virtual const char* data() const { return nullptr; }
    virtual bool flush() { return true; }
    virtual bool flushToDisk() { return true; }
    virtual bool moveTo(const std::wstring& /*path*/)
    {
        ::SetLastError(ERROR_INVALID_FUNCTION);
        return false;
    }
};

namespace {

constexpr std::uint32_t MaxFileSize = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t InitialMemorySize = 8 * 1024;
constexpr std::uint32_t PageSize = 32 * 1024;
constexpr std::size_t LargeAccess = 4 * PageSize;
// An access below LargeAccess spans at most five pages, and all of them must fit at once.
constexpr std::size_t MostPagesOfAnAccess = LargeAccess / PageSize + 1;
constexpr std::size_t FewestPages = 8;
constexpr std::size_t PagesReadAhead = 8;
std::atomic<std::size_t> theCachedPages = FreeAccessFile::DefaultCacheSize / PageSize;

// A run of a file's bytes that is held in memory.
struct Extent {
    std::uint32_t start = 0;
    std::string bytes;

    std::size_t end() const { return start + bytes.size(); }
    bool contains(std::size_t offset, std::size_t length) const { return offset >= start && offset + length <= end(); }
    bool overlaps(std::size_t offset, std::size_t length) const { return offset < end() && offset + length > start; }

    std::size_t read(std::uint32_t offset, std::span<char> destination) const
    {
        return offset < end() ? bytes.copy(destination.data(), destination.size(), offset - start) : 0;
    }

    void write(std::uint32_t offset, std::string_view source)
    {
        const std::size_t at = offset - start;
        if (at + source.size() > bytes.size()) bytes.resize(at + source.size());
        source.copy(bytes.data() + at, source.size());
    }
};

class MemoryStorage final : public FreeAccessFile::Storage {
public:
    MemoryStorage() { m_content.bytes.reserve(InitialMemorySize); }

    std::size_t read(std::uint32_t offset, std::span<char> destination) override
    {
        return m_content.read(offset, destination);
    }

    bool write(std::uint32_t offset, std::string_view bytes) override
    {
        try {
            m_content.write(offset, bytes);
            return true;
        } catch (const std::exception&) {
            ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
    }

    std::uint32_t size() const override { return static_cast<std::uint32_t>(m_content.end()); }
    const char* data() const override { return m_content.bytes.data(); }

private:
    Extent m_content;
};

// Holds the pages of the file that were used last. A write dirties pages in memory; they reach the disk in runs of
// neighbours when room is needed, and at a flush. A read or write that is larger than a few pages passes them by.
class DiskStorage final : public FreeAccessFile::Storage {
public:
    static std::unique_ptr<DiskStorage> open(const std::wstring& path, bool readOnly, DWORD disposition)
    {
        if (FileFault::strikes(disposition == OPEN_EXISTING ? FileOperation::Open : FileOperation::Create, path))
            return nullptr;
        // A file that is made may be moved while it is open. Since no handle shares deletion, no other program can
        // delete or move a file that one of ours holds.
        const DWORD access = readOnly                       ? GENERIC_READ
                             : disposition == CREATE_ALWAYS ? GENERIC_READ | GENERIC_WRITE | DELETE
                                                            : GENERIC_READ | GENERIC_WRITE;
        UniqueFile file(::CreateFileW(FileSystem::getNativePath(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        LARGE_INTEGER size;
        if (!file || !::GetFileSizeEx(file.get(), &size)) return nullptr;
        if (size.QuadPart > MaxFileSize) {
            ::SetLastError(ERROR_FILE_TOO_LARGE);
            return nullptr;
        }
        return std::make_unique<DiskStorage>(std::move(file), path, readOnly, size.LowPart);
    }

    DiskStorage(UniqueFile file, std::wstring path, bool readOnly, std::uint32_t size)
        : m_file(std::move(file)),
          m_path(std::move(path)),
          m_readOnly(readOnly),
          m_size(size),
          m_diskSize(size),
          m_cachedPages(std::max(theCachedPages.load(), FewestPages))
    {}

    /// Ends before the first byte that the disk is found to have lost.
    std::size_t read(std::uint32_t offset, std::span<char> destination) override
    {
        const std::size_t count = readKept(offset, destination);
        const std::size_t kept = keptFrom(offset, count);
        if (kept < count) ::SetLastError(DataLostOnDisk);
        return kept;
    }

    bool write(std::uint32_t offset, std::string_view bytes) override
    {
        if (m_readOnly) {
            ::SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        // While the disk refuses, no more is taken into memory.
        if (m_refused && !flush()) return false;
        if (bytes.size() >= LargeAccess) return writePast(offset, bytes);

        // All or nothing: every page is at hand before the first byte is copied. Those that must be read come first,
        // so that a read that fails leaves no page behind that was made blank to be overwritten.
        const std::uint32_t first = offset / PageSize;
        const std::uint32_t last = static_cast<std::uint32_t>((offset + bytes.size() - 1) / PageSize);
        if (!makeRoom(last - first + 1)) return false;
        std::array<Page*, MostPagesOfAnAccess> spanned{};
        const std::span<Page*> pages(spanned.data(), last - first + 1);
        for (const bool whole : {false, true})
            for (std::uint32_t index = first; index <= last; ++index) {
                const std::uint64_t start = std::uint64_t{index} * PageSize;
                if (whole != (offset <= start && offset + std::uint64_t{bytes.size()} >= start + PageSize)) continue;
                Page* const page = findOrLoad(index, whole);
                if (!page) return false;
                pages[index - first] = page;
            }
        for (std::size_t done = 0; Page* const page : pages) {
            const std::uint32_t at = offset + static_cast<std::uint32_t>(done);
            const std::size_t count = std::min<std::size_t>(PageSize - at % PageSize, bytes.size() - done);
            std::copy_n(bytes.data() + done, count, page->bytes.data() + at % PageSize);
            page->dirty = true;
            done += count;
        }
        m_size = std::max(m_size, static_cast<std::uint32_t>(offset + bytes.size()));
        forgetLost(offset, offset + bytes.size());
        return true;
    }

    std::uint32_t size() const override { return m_size; }

    // Neighbouring dirty pages go to the disk together, in the order of the file, up to a megabyte at a time. They are
    // gathered in one buffer that stays: gathering a run as long as the cache anew each time took more fresh memory
    // than the pages themselves, and its first touches cost more than the write.
    bool flush() override
    {
        constexpr std::size_t PagesPerWrite = 32;
        std::vector<std::uint32_t> dirty;
        for (const auto& [index, page] : m_pages)
            if (page.dirty) dirty.push_back(index);
        std::ranges::sort(dirty);
        for (std::size_t next = 0; next < dirty.size();) {
            std::size_t end = next + 1;
            while (end < dirty.size() && end - next < PagesPerWrite && dirty[end] == dirty[end - 1] + 1)
                ++end;
            const std::uint32_t start = dirty[next] * PageSize;
            m_gathered.clear();
            for (std::size_t index = next; index < end; ++index)
                m_gathered += m_pages.at(dirty[index]).bytes;
            const std::string_view run = std::string_view(m_gathered).substr(0, m_size - start);
            if (!writeToDisk(start, run)) {
                m_refused = true;
                return false;
            }
            for (std::size_t index = next; index < end; ++index)
                m_pages.at(dirty[index]).dirty = false;
            m_diskSize = std::max(m_diskSize, static_cast<std::uint32_t>(start + run.size()));
            next = end;
        }
        m_refused = false;
        return true;
    }

    bool flushToDisk() override
    {
        return m_readOnly ||
               (flush() && !FileFault::strikes(FileOperation::Flush, m_path) && ::FlushFileBuffers(m_file.get()));
    }

    bool moveTo(const std::wstring& path) override
    {
        const std::wstring target = FileSystem::getNativePath(FileSystem::getFullPath(path));
        const std::size_t nameBytes = target.size() * sizeof(wchar_t);
        std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
        auto* const rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(nameBytes);
        std::copy_n(target.data(), target.size(), rename->FileName);
        if (m_readOnly || !flush() || FileFault::strikes(FileOperation::Move, path) ||
            !::SetFileInformationByHandle(m_file.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
            return false;
        m_path = path;
        return true;
    }

private:
    std::size_t readKept(std::uint32_t offset, std::span<char> destination)
    {
        const std::size_t length = offset < m_size ? std::min<std::size_t>(destination.size(), m_size - offset) : 0;
        if (length < destination.size()) ::SetLastError(ERROR_HANDLE_EOF);
        if (length >= LargeAccess) return readPast(offset, destination.first(length));
        for (std::size_t done = 0; done < length;) {
            const std::uint32_t at = offset + static_cast<std::uint32_t>(done);
            // While the disk refuses the pages that would make room, what it holds is read past them.
            if (!m_pages.contains(at / PageSize) && !makeRoom(1))
                return done + readPast(at, destination.subspan(done, length - done));
            const Page* const page = findOrLoad(at / PageSize, false, true);
            if (!page) return done;
            const std::size_t count = std::min<std::size_t>(PageSize - at % PageSize, length - done);
            std::copy_n(page->bytes.data() + at % PageSize, count, destination.data() + done);
            done += count;
        }
        return length;
    }

    struct Page {
        std::string bytes;
        bool dirty = false;
        std::list<std::uint32_t>::iterator use; ///< its place in m_uses
    };

    /// Null when the disk could not be read. A page that will be written whole is not read first. A read that goes on
    /// from the page loaded last takes the pages after it that are not in memory along: reading a file from front to
    /// back, as an undo does with the blocks of its step, took a call of the system for every page.
    Page* findOrLoad(std::uint32_t index, bool whole, bool readingOn = false)
    {
        // Blocks are mostly appended, each to the page of the one before.
        if (m_lastUsed && m_lastUsed->use == m_uses.begin() && *m_uses.begin() == index) return m_lastUsed;
        if (const auto known = m_pages.find(index); known != m_pages.end()) {
            m_uses.splice(m_uses.begin(), m_uses, known->second.use);
            return m_lastUsed = &known->second;
        }
        const std::uint32_t start = index * PageSize;
        std::uint32_t count = 1;
        if (!whole && readingOn && !m_refused && start < m_diskSize && m_lastLoaded && *m_lastLoaded + 1 == index) {
            const std::uint32_t pagesOnDisk = (m_diskSize - start + PageSize - 1) / PageSize;
            const auto most =
                static_cast<std::uint32_t>(std::min<std::size_t>({PagesReadAhead, m_cachedPages, pagesOnDisk}));
            while (count < most && !m_pages.contains(index + count))
                ++count;
        }
        // Pages that wait for a disk that refuses them leave room for the one asked for at least.
        if (count > 1 && !makeRoom(count)) count = 1;
        if (!makeRoom(count)) return nullptr;

        std::string bytes(std::size_t{count} * PageSize, '\0');
        if (!whole && start < m_diskSize) {
            const std::size_t wanted = std::min<std::size_t>(bytes.size(), m_diskSize - start);
            if (!readFromDisk(start, {bytes.data(), wanted})) return nullptr;
        }
        m_lastLoaded = index + count - 1;
        // The one asked for is the one in use, and stands before those ahead in the order of use.
        for (std::uint32_t ahead = count - 1; ahead > 0; --ahead) {
            m_uses.push_front(index + ahead);
            m_pages.emplace(index + ahead,
                            Page{bytes.substr(std::size_t{ahead} * PageSize, PageSize), false, m_uses.begin()});
        }
        bytes.resize(PageSize);
        m_uses.push_front(index);
        return m_lastUsed = &m_pages.emplace(index, Page{std::move(bytes), false, m_uses.begin()}).first->second;
    }

    /// Room for that many pages more. Dirty pages that would have to go are written first.
    bool makeRoom(std::size_t pages)
    {
        while (!m_pages.empty() && m_pages.size() + pages > m_cachedPages) {
            const auto oldest = m_pages.find(m_uses.back());
            if (oldest->second.dirty && !flush()) return false;
            if (&oldest->second == m_lastUsed) m_lastUsed = nullptr;
            m_pages.erase(oldest);
            m_uses.pop_back();
        }
        return true;
    }

    /// Straight from the disk, with the pages in memory laid over what it gives, since they are newer.
    std::size_t readPast(std::uint32_t offset, std::span<char> destination)
    {
        const std::size_t onDisk =
            offset < m_diskSize ? std::min<std::size_t>(destination.size(), m_diskSize - offset) : 0;
        if (onDisk > 0 && !readFromDisk(offset, destination.first(onDisk))) return 0;
        std::fill(destination.begin() + static_cast<std::ptrdiff_t>(onDisk), destination.end(), '\0');
        for (const auto& [index, page] : m_pages)
            overlay(page.bytes, index * std::size_t{PageSize}, destination, offset);
        return destination.size();
    }

    /// Straight to the disk, after whatever waits to be written, so that older bytes cannot land over newer ones.
    bool writePast(std::uint32_t offset, std::string_view bytes)
    {
        if (!flush()) return false;
        if (!writeToDisk(offset, bytes)) {
            m_refused = true;
            return false;
        }
        for (auto& [index, page] : m_pages)
            overlay(bytes, offset, page.bytes, index * std::size_t{PageSize});
        m_diskSize = std::max(m_diskSize, static_cast<std::uint32_t>(offset + bytes.size()));
        m_size = std::max(m_size, m_diskSize);
        forgetLost(offset, offset + bytes.size());
        return true;
    }

    /// Copies what the source, which starts at `from`, has of the target, which starts at `to`.
    static void overlay(std::string_view source, std::size_t from, std::span<char> target, std::size_t to)
    {
        const std::size_t start = std::max(from, to);
        const std::size_t end = std::min(from + source.size(), to + target.size());
        if (start < end)
            std::copy(source.begin() + (start - from), source.begin() + (end - from), target.begin() + (start - to));
    }

    /// Only bytes that the disk has taken are asked for. Those that it no longer has, it lost after it had said that
    /// it wrote them, or another program cut the file short: they are noted, and stand in as zeros until they are
    /// written anew.
    bool readFromDisk(std::uint32_t offset, std::span<char> destination)
    {
        OVERLAPPED position{};
        position.Offset = offset;
        DWORD count = 0;
        if (FileFault::strikes(FileOperation::Read, m_path) ||
            !::ReadFile(m_file.get(), destination.data(), static_cast<DWORD>(destination.size()), &count, &position)) {
            if (::GetLastError() != ERROR_HANDLE_EOF) return failedAccess(false);
            count = 0;
        }
        if (count < destination.size()) {
            std::fill(destination.begin() + count, destination.end(), '\0');
            noteLost(offset + count, offset + static_cast<std::uint32_t>(destination.size()));
        }
        return true;
    }

    void noteLost(std::uint32_t from, std::uint32_t to)
    {
        auto next = m_lost.lower_bound(from);
        if (next != m_lost.begin() && std::prev(next)->second >= from) from = (--next)->first;
        for (; next != m_lost.end() && next->first <= to; next = m_lost.erase(next))
            to = std::max(to, next->second);
        m_lost.emplace(from, to);
    }

    void forgetLost(std::uint32_t from, std::size_t to)
    {
        auto range = m_lost.upper_bound(from);
        if (range != m_lost.begin() && std::prev(range)->second > from) --range;
        while (range != m_lost.end() && range->first < to) {
            const auto [start, end] = *range;
            range = m_lost.erase(range);
            if (start < from) m_lost.emplace(start, from);
            if (end > to) m_lost.emplace(static_cast<std::uint32_t>(to), end);
        }
    }

    /// How many of the bytes from the offset on come before the first that the disk lost.
    std::size_t keptFrom(std::uint32_t offset, std::size_t count) const
    {
        if (m_lost.empty() || count == 0) return count;
        const auto next = m_lost.upper_bound(offset);
        if (next != m_lost.begin() && std::prev(next)->second > offset) return 0;
        return next != m_lost.end() && next->first < offset + count ? next->first - offset : count;
    }

    /// A write that the system takes only in part is continued, so that the cause of its end is the disk's own.
    bool writeToDisk(std::uint32_t offset, std::string_view bytes)
    {
        if (FileFault::losesWrite(m_path)) return true;
        while (!bytes.empty()) {
            OVERLAPPED position{};
            position.Offset = offset;
            DWORD count = 0;
            if (FileFault::strikes(FileOperation::Write, m_path) ||
                !::WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, &position))
                return failedAccess(false);
            if (count == 0) {
                ::SetLastError(ERROR_DISK_FULL);
                return false;
            }
            offset += count;
            bytes.remove_prefix(count);
        }
        return true;
    }

    /// A disk that was there when the file was opened and then fails to move its bytes has had an I/O error, which
    /// the system may report as one that is not ready.
    template <class Result>
    static Result failedAccess(Result result)
    {
        if (::GetLastError() == ERROR_NOT_READY) ::SetLastError(ERROR_IO_DEVICE);
        return result;
    }

    UniqueFile m_file;
    std::wstring m_path;
    bool m_readOnly;
    std::uint32_t m_size;     ///< as the file's readers see it
    std::uint32_t m_diskSize; ///< what the disk has taken
    bool m_refused = false;   ///< since the last write to the disk failed
    const std::size_t m_cachedPages;
    std::unordered_map<std::uint32_t, Page> m_pages;
    std::list<std::uint32_t> m_uses;               ///< the pages' numbers, the one used last first
    Page* m_lastUsed = nullptr;                    ///< the first of m_uses, or null
    std::optional<std::uint32_t> m_lastLoaded;     ///< the page that was read from the disk last
    std::map<std::uint32_t, std::uint32_t> m_lost; ///< from start to end, what the disk had taken and no longer holds
    std::string m_gathered;                        ///< the pages of the last write of a flush
};

} // namespace

void FreeAccessFile::setCacheSize(std::size_t bytes)
{
    theCachedPages = bytes / PageSize;
}

FreeAccessFile::FreeAccessFile() = default;

FreeAccessFile::FreeAccessFile(FreeAccessFile&&) noexcept = default;

FreeAccessFile& FreeAccessFile::operator=(FreeAccessFile&& other) noexcept
{
    FreeAccessFile previous(std::move(other));
    std::swap(m_storage, previous.m_storage);
    m_offset = previous.m_offset;
    m_writeError = previous.m_writeError;
    return *this;
}

FreeAccessFile::~FreeAccessFile()
{
    const LastErrorKeeper keeper;
    std::ignore = close();
}

bool FreeAccessFile::open(const std::wstring& name, bool readOnly)
{
    if (!close()) return false;
    if (name.empty()) return attach(std::make_unique<MemoryStorage>());
    return attach(DiskStorage::open(name, readOnly, OPEN_EXISTING));
}

bool FreeAccessFile::open(const wchar_t* name, bool readOnly)
{
    return open(std::wstring(name ? name : L""), readOnly);
}

bool FreeAccessFile::create(const std::wstring& name)
{
    if (name.empty()) return open(name, false);
    return close() && attach(DiskStorage::open(name, false, CREATE_ALWAYS));
}

bool FreeAccessFile::create(const wchar_t* name)
{
    return create(std::wstring(name ? name : L""));
}

bool FreeAccessFile::attach(std::unique_ptr<Storage> storage)
{
    m_storage = std::move(storage);
    m_writeError.reset();
    return isOpen();
}

bool FreeAccessFile::close()
{
    const bool isFlushed = flush();
    const LastErrorKeeper keeper;
    m_storage.reset();
    m_offset = 0;
    return isFlushed;
}

std::size_t FreeAccessFile::readAtOffset(std::uint32_t offset, std::size_t length, void* destination)
{
    if (!isOpen()) return 0;
    length = std::min<std::size_t>(length, MaxFileSize - offset);
    const std::size_t count = length ? m_storage->read(offset, {static_cast<char*>(destination), length}) : 0;
    if (count > 0 || length == 0) m_offset = offset + static_cast<std::uint32_t>(count);
    return count;
}

std::size_t FreeAccessFile::writeAtOffset(std::uint32_t offset, std::size_t length, const void* source)
{
    if (!isOpen()) attach(std::make_unique<MemoryStorage>());
    const bool fits = length <= MaxFileSize - offset;
    if (!fits) ::SetLastError(ERROR_FILE_TOO_LARGE);
    if (!fits || (length > 0 && !m_storage->write(offset, {static_cast<const char*>(source), length}))) {
        m_writeError = ::GetLastError();
        return 0;
    }
    m_offset = offset + static_cast<std::uint32_t>(length);
    return length;
}

std::size_t FreeAccessFile::writeAtCurrentOffset(const void* source, std::size_t length, bool advance)
{
    const std::uint32_t offset = m_offset;
    const std::size_t count = writeAtOffset(offset, length, source);
    if (!advance) m_offset = offset;
    return count;
}

bool FreeAccessFile::write(std::string_view bytes)
{
    return writeAtCurrentOffset(bytes.data(), bytes.size()) == bytes.size();
}

bool FreeAccessFile::copy(FreeAccessFile& target) const
{
    return getDataPointer() && &target != this && target.write({getDataPointer(), std::min(m_offset, getSize())});
}

bool FreeAccessFile::flush()
{
    return !isOpen() || m_storage->flush();
}

bool FreeAccessFile::moveTo(const std::wstring& name)
{
    if (isOpen()) return m_storage->moveTo(name);
    ::SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

bool FreeAccessFile::flushToDisk()
{
    return !isOpen() || m_storage->flushToDisk();
}

std::uint32_t FreeAccessFile::getSize() const
{
    return isOpen() ? m_storage->size() : 0;
}

const char* FreeAccessFile::getDataPointer() const
{
    return isOpen() ? m_storage->data() : nullptr;
}
