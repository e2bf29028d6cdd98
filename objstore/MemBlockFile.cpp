/*
 * Keeps blocks of bytes at offsets in a working file and turns them into a compact document when
 * saved. Opening copies the document, or with read-only access uses it directly, and derives the
 * offset of every block from the sizes in its index. From then on the block table, the free blocks
 * and m_end are the only record of what lies where; reads, writes and releases go through them. A
 * write puts its data in place before it changes the tables, while writeSoon takes the place first
 * and leaves the data of a reused block to writeWaiting. Saving reads the blocks back in id order
 * and never alters the working file.
 */
#include "objstore/MemBlockFile.h"

#include "basekit/ErrorText.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "objstore/ObjectStream.h"

#include <windows.h>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

// Read and written as raw bytes, so its layout is part of the document format. The assertion
// catches padding or a changed field type.
struct IndexEntry {
    DBUID id;
    std::uint32_t size;
};
static_assert(sizeof(IndexEntry) == 20);

// A short read counts as a failure. An empty span succeeds without touching the file, as for the
// index of a document that has no blocks.
template <class T>
[[nodiscard]] bool readAt(FreeAccessFile& file, std::uint32_t offset, std::span<T> values)
{
    return values.empty() || file.readAtOffset(offset, values.size_bytes(), values.data()) == values.size_bytes();
}

template <class T>
[[nodiscard]] bool writeAt(FreeAccessFile& file, std::uint32_t offset, std::span<T> values)
{
    return values.empty() || file.writeAtOffset(offset, values.size_bytes(), values.data()) == values.size_bytes();
}

template <class T>
[[nodiscard]] bool append(FreeAccessFile& file, std::span<T> values)
{
    return writeAt(file, file.getOffset(), values);
}

// Never UnknownHash. Four bytes of it tell different data apart well enough, and keep the block table small.
std::uint32_t hashOf(std::span<const std::uint8_t> bytes)
{
    // The upper half of the hash is folded onto the lower one, so that all 64 bits have a say in
    // the four bytes kept. A result of 0 becomes 1, because 0 marks a block whose hash was never
    // computed.
    const std::size_t hash = std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    const auto folded = static_cast<std::uint32_t>(hash ^ (std::uint64_t{hash} >> 32));
    return folded != 0 ? folded : 1;
}

std::uint32_t hashOf(const ObjectStream& stream)
{
    return hashOf(stream.getBytes());
}

// So that lastErrorText() has a reason to give.
bool failWith(DWORD error)
{
    ::SetLastError(error);
    return false;
}

// A copy inherits the read-only attribute, with which it could be neither written nor deleted.
void makeWritable(const std::wstring& path)
{
    ::SetFileAttributesW(FileSystem::getNativePath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace

bool MemBlockFile::checkFile(const std::wstring& path)
{
    FreeAccessFile file;
    Signature signature{};
    return !path.empty() && file.open(path, true) && readAt(file, 0, std::span(&signature, 1)) && signature == m_guid;
}

std::wstring MemBlockFile::getTempFileName(const std::wstring& path)
{
    constexpr std::size_t DotAndFirstLetter = 2;
    const std::wstring document = FilePathString(path).str();
    const std::wstring extension = FileSystem::getFileExtension(document);

    // The dot and the first letter of the extension give way to ".~", so a one-letter extension
    // leaves just ".~". A document that already has such a name, say office.~x, would be its own
    // working copy; it gets office.~x~ instead.
    std::wstring name = document.substr(0, document.size() - extension.size()) + L".~";
    if (extension.size() > DotAndFirstLetter) name += extension.substr(DotAndFirstLetter);
    return name == document ? name + L'~' : name;
}

bool MemBlockFile::create(const std::wstring& name, std::uint32_t rootSize)
{
    close();
    if (!name.empty()) {
        m_fileName = FileSystem::getFullPath(name);
        m_workingName = getTempFileName(m_fileName);
        FileSystem::createDirsForFile(m_workingName);
    }
    // Blocks start behind the header and the root area: with a root of 16 bytes the first one is
    // at 48 + 16 = 64. No block can therefore have offset 0, which stands for the root area.
    m_header.rootSize = rootSize;
    m_root.resize(rootSize);
    m_end = static_cast<BlockOffset>(sizeof(Header) + rootSize);

    if (m_file.create(m_workingName) && append(m_file, std::span(&m_header, 1)) && append(m_file, std::span(m_root)))
        return true;
    close();
    return false;
}

bool MemBlockFile::open(const std::wstring& path, BlockIndex& index, bool readOnly)
{
    close();
    index.clear();
    if (!FileSystem::existsFile(path)) return failWith(ERROR_FILE_NOT_FOUND);
    m_fileName = FileSystem::getFullPath(path);
    m_readOnly = readOnly;

    // On failure the index may be partly filled, so it is emptied again. close then deletes the
    // working copy and keeps the error code for the caller.
    if (openFile() && readTables(index)) return true;
    index.clear();
    close();
    return false;
}

bool MemBlockFile::openFile()
{
    // m_workingName stays empty here, which keeps close from deleting anything. New blocks go to
    // the overflow file in memory.
    if (m_readOnly) return m_file.open(m_fileName, true) && m_overflow.create(std::wstring());

    m_workingName = getTempFileName(m_fileName);
    // A copy left by a crash can be deleted; one that another database works in cannot, and must not be overwritten.
    if (!FileSystem::deleteFile(m_workingName) || !FileSystem::copyFile(m_fileName, m_workingName, true)) return false;
    makeWritable(m_workingName);
    return m_file.open(m_workingName, false);
}

bool MemBlockFile::readTables(BlockIndex& index)
{
    const std::uint64_t fileSize = m_file.getSize();
    if (fileSize < sizeof(Header)) return failWith(ERROR_FILE_CORRUPT);
    if (!readAt(m_file, 0, std::span(&m_header, 1))) return false;

    // Computed in 64 bits, so that a huge block count cannot wrap around and pass the test against
    // the file size. The test comes before the tables are allocated, which bounds their size by
    // that of the file.
    const std::uint64_t indexStart = std::uint64_t{sizeof(Header)} + m_header.rootSize;
    std::uint64_t end = indexStart + std::uint64_t{m_header.blockCount} * sizeof(IndexEntry);
    if (m_header.signature != m_guid || m_header.rootSize < sizeof(DBUID) || end > fileSize)
        return failWith(ERROR_FILE_CORRUPT);

    m_root.resize(m_header.rootSize);
    std::vector<IndexEntry> entries(m_header.blockCount);
    if (!readAt(m_file, sizeof(Header), std::span(m_root)) ||
        !readAt(m_file, static_cast<std::uint32_t>(indexStart), std::span(entries)))
        return false;

    index.reserve(entries.size());
    m_blocks.reserve(entries.size());
    // The index stores no offsets; they follow from adding up the sizes. With a root of 16 bytes
    // and two blocks of 10 and 30, the index starts at 64 and the blocks at 104, so their offsets
    // are 104 and 114 and the end is 144. A size of 0 is refused because two blocks would share an
    // offset, and a repeated id because tryEmplace does not insert it.
    for (const auto& [id, size] : entries) {
        const auto offset = static_cast<BlockOffset>(end);
        end += size;
        if (size == 0 || end > fileSize || !index.tryEmplace(id, offset).second) return failWith(ERROR_FILE_CORRUPT);
        m_blocks[offset] = {size, size, UnknownHash};
    }
    // Offsets from here on belong to blocks added since the opening. In a read-only file this is
    // also the border between the document and the overflow.
    m_end = m_overflowStart = static_cast<BlockOffset>(end);
    return true;
}

bool MemBlockFile::save(const BlockIndex& index)
{
    if (!m_file.isOpen()) return failWith(ERROR_INVALID_HANDLE);
    if (m_readOnly) return failWith(ERROR_FILE_READ_ONLY);
    // A store without a name has no document to replace, so saving it succeeds without writing.
    return m_fileName.empty() ||
           replaceFile(m_fileName, [&](FreeAccessFile& out) { return writeDocument(out, index); });
}

bool MemBlockFile::writeDocument(FreeAccessFile& out, const BlockIndex& index)
{
    std::vector<IndexEntry> entries;
    entries.reserve(index.size());
    for (const auto& [id, offset] : index) {
        if (offset == NoBlock) continue;
        const Block* block = m_blocks.find(offset);
        if (!block) return failWith(ERROR_INVALID_BLOCK);
        // The size is stored, not the capacity: the spare room of reused blocks does not reach the
        // document.
        entries.push_back({id, block->size});
    }
    // The blocks are written in the order of this list, and readTables relies on that when it adds
    // up the sizes.
    std::ranges::sort(entries, {}, &IndexEntry::id);

    Header header = m_header;
    header.blockCount = static_cast<std::uint32_t>(entries.size());
    if (!append(out, std::span(&header, 1)) || !append(out, std::span(m_root)) || !append(out, std::span(entries)))
        return false;

    ObjectStream block;
    // Each block passes the hash check of read, so one whose data the disk has lost stops the save
    // rather than entering the document.
    return std::ranges::all_of(entries, [&](const IndexEntry& entry) {
        return read(block, *index.find(entry.id)) && append(out, block.getBytes());
    });
}

void MemBlockFile::close()
{
    // The clean-up below may overwrite the last error, which a failed create or open still has to
    // report.
    const LastErrorKeeper keeper;
    // The files are closed before the working copy is deleted, as Windows may refuse to delete a
    // file that is still open.
    m_file = {};
    m_overflow = {};
    if (!m_workingName.empty()) FileSystem::deleteFile(m_workingName);
    m_workingName.clear();
    m_fileName.clear();
    m_readOnly = false;
    m_header = {};
    m_root.clear();
    m_blocks.clear();
    m_freeBlocks.clear();
}

bool MemBlockFile::read(ObjectStream& stream, BlockOffset offset)
{
    stream.clear();
    if (offset == RootArea) {
        stream.writeBytes(m_root.data(), m_root.size());
        return m_file.isOpen() && !stream.hasFailed();
    }

    const Block* block = m_blocks.find(offset);
    if (!block) return false;
    // The block is read straight into the stream's own buffer. If that fails, the stream is
    // cleared below so that no half-filled data remains.
    const auto bytes = stream.allocBuffer(block->size);
    if (!stream.hasFailed() && readData(offset, bytes)) {
        // A block written since the opening is known by its hash, by which the disk's loss of it shows.
        if (block->hash == UnknownHash || block->hash == hashOf(stream)) return true;
        ::SetLastError(DataLostOnDisk);
    }
    stream.clear();
    return false;
}

bool MemBlockFile::holds(BlockOffset offset, const ObjectStream& stream)
{
    if (offset == NoBlock) return false;
    const Block* block = m_blocks.find(offset);
    // The cheap tests come first: size, then hash. The disk is read only if both agree, or if the
    // sizes agree and the block's hash is unknown.
    if (!block || stream.hasFailed() || block->size != stream.getSize()) return false;
    if (block->hash != UnknownHash && block->hash != hashOf(stream)) return false;
    ObjectStream stored;
    return read(stored, offset) && stored == stream;
}

std::optional<BlockOffset> MemBlockFile::write(const ObjectStream& stream, BlockOffset previous)
{
    if (stream.hasFailed() || !m_file.isOpen()) return std::nullopt;
    if (previous == RootArea) return writeRoot(stream.getBytes()) ? std::optional(RootArea) : std::nullopt;
    const std::uint32_t size = stream.getSize();
    if (size == 0) {
        releaseBlock(previous);
        return NoBlock;
    }

    // The best fit, among the free blocks and the previous one as if that had been released last.
    const std::optional<FreeBlocks::Fit> free = m_freeBlocks.bestFit(size);
    const bool freeFits = free.has_value();
    Block* own = previous != NoBlock ? m_blocks.find(previous) : nullptr;
    const bool ownFits = own && isWritable(previous) && own->capacity >= size;
    if (ownFits && (!freeFits || own->capacity < free->capacity)) {
        if (!writeData(previous, stream.getBytes())) return std::nullopt;
        *own = {size, own->capacity, hashOf(stream)};
        return previous;
    }

    // Subtracting avoids the overflow that m_end + size could have.
    if (!freeFits && size > NoBlock - m_end) return std::nullopt;
    // The tables change only after this has succeeded. The previous block is released after take,
    // or its room could be chosen there although the data went elsewhere.
    if (!writeData(freeFits ? free->offset : m_end, stream.getBytes())) return std::nullopt;
    const std::optional<BlockOffset> offset = take(stream.getBytes()); // the same place
    releaseBlock(previous);
    return offset;
}

std::optional<BlockOffset> MemBlockFile::writeSoon(const ObjectStream& stream)
{
    if (stream.hasFailed() || !m_file.isOpen() || stream.getSize() == 0) return std::nullopt;
    const bool appends = !m_freeBlocks.bestFit(stream.getSize());
    if (appends) return write(stream, NoBlock);
    // The tables already show the block with the hash of its new data, while the file still has
    // the old bytes. The data is kept in m_waitingBytes, so the caller may reuse the stream.
    const std::optional<BlockOffset> offset = take(stream.getBytes());
    if (!offset) return std::nullopt;
    m_waiting.push_back({*offset, m_waitingBytes.append(stream.getBytes())});
    return offset;
}

bool MemBlockFile::writeWaiting()
{
    // Sorts indices, not the entries themselves. The first failed write ends the loop, and the
    // remaining data is dropped too, though the tables still list all the blocks.
    std::vector<std::uint32_t> order(m_waiting.size());
    std::iota(order.begin(), order.end(), 0U);
    std::ranges::sort(order, {}, [&](std::uint32_t at) { return m_waiting[at].offset; });
    bool written = true;
    for (const std::uint32_t at : order) {
        if (!writeData(m_waiting[at].offset, m_waiting[at].bytes)) {
            written = false;
            break;
        }
    }
    dropWaiting();
    return written;
}

void MemBlockFile::dropWaiting()
{
    m_waiting.clear();
    m_waitingBytes.clear(); // its chunks hold as much as the commit's changes
}

std::optional<BlockOffset> MemBlockFile::take(std::span<const std::uint8_t> bytes)
{
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const std::optional<FreeBlocks::Fit> free = m_freeBlocks.bestFit(size);
    const bool freeFits = free.has_value();
    if (!freeFits && size > NoBlock - m_end) return std::nullopt;
    const BlockOffset offset = freeFits ? free->offset : m_end;
    // A reused block keeps its whole capacity: 100 bytes in a free block of 120 give size 100 and
    // capacity 120, so it can later grow to 120 in place. An appended block has no spare room.
    const Block block{size, freeFits ? free->capacity : size, hashOf(bytes)};
    if (freeFits) {
        m_freeBlocks.takeFirst(free->capacity);
    } else {
        m_end += size;
        // Where the next block goes when it is appended too, as the blocks of a large commit are: their places in the
        // table lie all over it.
        m_blocks.prefetch(m_end);
    }
    m_blocks[offset] = block;
    return offset;
}

// Like the tables, the root area stays in memory until a save.
bool MemBlockFile::writeRoot(std::span<const std::uint8_t> bytes)
{
    if (!m_file.isOpen() || bytes.size() < m_root.size()) return false;
    // The size of m_root must not change, since the header's rootSize tells readers where the
    // index starts.
    std::ranges::copy(bytes.first(m_root.size()), m_root.begin());
    return true;
}

bool MemBlockFile::flush()
{
    // Blocks added to a read-only file are in memory, so there is nothing for the disk to confirm.
    return m_readOnly || m_file.flush();
}

void MemBlockFile::releaseBlock(BlockOffset offset)
{
    if (offset == NoBlock) return;
    const Block* block = m_blocks.find(offset);
    if (!block) return;
    // The whole capacity is freed, not just the size in use. A block of a read-only document is
    // only forgotten: offered as free, it would be written over.
    if (isWritable(offset)) m_freeBlocks.add(block->capacity, offset);
    m_blocks.erase(offset);
}

bool MemBlockFile::readData(BlockOffset offset, std::span<std::uint8_t> bytes)
{
    // Both files share one range of offsets. If the document ends at 144, offset 150 is byte 6 of
    // the overflow.
    if (m_readOnly && offset >= m_overflowStart) return readAt(m_overflow, offset - m_overflowStart, bytes);
    return readAt(m_file, offset, bytes);
}

bool MemBlockFile::writeData(BlockOffset offset, std::span<const std::uint8_t> bytes)
{
    // For a read-only file the offset is never below m_overflowStart: m_end begins there, and only
    // writable blocks are freed or overwritten in place.
    return m_readOnly ? writeAt(m_overflow, offset - m_overflowStart, bytes) : writeAt(m_file, offset, bytes);
}
