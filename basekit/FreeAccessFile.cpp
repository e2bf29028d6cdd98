#include "basekit/FreeAccessFile.h"

#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/UniqueHandle.h"

#include <algorithm>
#include <limits>
#include <span>
#include <tuple>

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
};

namespace {

constexpr std::uint32_t MaxFileSize = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t InitialMemorySize = 8 * 1024;
constexpr std::size_t ReadAheadSize = 16 * 1024;
constexpr std::size_t WriteBufferSize = 64 * 1024;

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

class DiskStorage final : public FreeAccessFile::Storage {
public:
    static std::unique_ptr<DiskStorage> open(const std::wstring& path, bool readOnly, DWORD disposition)
    {
        if (FileFault::strikes(disposition == OPEN_EXISTING ? FileOperation::Open : FileOperation::Create, path))
            return nullptr;
        UniqueFile file(::CreateFileW(
            FileSystem::getNativePath(path).c_str(), readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER size;
        if (!file || !::GetFileSizeEx(file.get(), &size)) return nullptr;
        if (size.QuadPart > MaxFileSize) {
            ::SetLastError(ERROR_FILE_TOO_LARGE);
            return nullptr;
        }
        return std::make_unique<DiskStorage>(std::move(file), path, readOnly, size.LowPart);
    }

    DiskStorage(UniqueFile file, std::wstring path, bool readOnly, std::uint32_t size)
        : m_file(std::move(file)), m_path(std::move(path)), m_readOnly(readOnly), m_size(size)
    {}

    std::size_t read(std::uint32_t offset, std::span<char> destination) override
    {
        if (m_unwritten.contains(offset, destination.size())) return m_unwritten.read(offset, destination);
        if (m_readAhead.contains(offset, destination.size())) return m_readAhead.read(offset, destination);
        // What is on a full disk must stay readable, so that it can be saved elsewhere.
        if (!flush()) return m_unwritten.overlaps(offset, destination.size()) ? 0 : readFromDisk(offset, destination);
        if (destination.size() >= ReadAheadSize) return readFromDisk(offset, destination);
        m_readAhead.start = offset;
        m_readAhead.bytes.resize(ReadAheadSize);
        m_readAhead.bytes.resize(readFromDisk(offset, m_readAhead.bytes));
        return m_readAhead.read(offset, destination);
    }

    bool write(std::uint32_t offset, std::string_view bytes) override
    {
        if (m_readOnly) {
            ::SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        if (m_readAhead.overlaps(offset, bytes.size())) m_readAhead.bytes.clear();
        const std::size_t end = offset + bytes.size();
        if (!m_unwritten.contains(offset, 0) || end - m_unwritten.start > WriteBufferSize) {
            if (!flush()) return false;
            m_unwritten.start = offset;
        }
        if (bytes.size() <= WriteBufferSize)
            m_unwritten.write(offset, bytes);
        else if (!writeToDisk(offset, bytes))
            return false;
        m_size = std::max(m_size, static_cast<std::uint32_t>(end));
        return true;
    }

    std::uint32_t size() const override { return m_size; }

    bool flush() override
    {
        if (!m_unwritten.bytes.empty() && !writeToDisk(m_unwritten.start, m_unwritten.bytes)) return false;
        m_unwritten.bytes.clear();
        return true;
    }

    bool flushToDisk() override
    {
        return m_readOnly ||
               (flush() && !FileFault::strikes(FileOperation::Flush, m_path) && ::FlushFileBuffers(m_file.get()));
    }

private:
    std::size_t readFromDisk(std::uint32_t offset, std::span<char> destination)
    {
        OVERLAPPED position{};
        position.Offset = offset;
        DWORD count = 0;
        if (FileFault::strikes(FileOperation::Read, m_path) ||
            !::ReadFile(m_file.get(), destination.data(), static_cast<DWORD>(destination.size()), &count, &position))
            return 0;
        if (count < destination.size()) ::SetLastError(ERROR_HANDLE_EOF);
        return count;
    }

    bool writeToDisk(std::uint32_t offset, std::string_view bytes)
    {
        OVERLAPPED position{};
        position.Offset = offset;
        DWORD count = 0;
        if (FileFault::strikes(FileOperation::Write, m_path) ||
            !::WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, &position))
            return false;
        if (count < bytes.size()) ::SetLastError(ERROR_DISK_FULL);
        return count == bytes.size();
    }

    UniqueFile m_file;
    std::wstring m_path;
    bool m_readOnly;
    std::uint32_t m_size;
    Extent m_unwritten;
    Extent m_readAhead; // never overlaps m_unwritten
};

} // namespace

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
