// A file of variable-sized blocks: the working store of every database, and the binary project format.
#pragma once

#include "basekit/Export.h"
#include "basekit/FreeAccessFile.h"
#include "objstore/BlockIndex.h"
#include "objstore/BlockTable.h"
#include "objstore/ByteChunks.h"
#include "objstore/FreeBlocks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ObjectStream;

// A document is a header, the root area, an index of (id, size) in id order, and the blocks in that order. It is never
// changed in place: blocks go to a working copy, whose tables exist only in memory, and save builds a new document.
// A block stays untouched until it is released, which is all that undo needs.
class OBJSTORE_API MemBlockFile {
public:
    using Signature = std::array<std::uint8_t, 16>;
    static constexpr Signature m_guid{0xAA, 0x4C, 0x17, 0x76, 0x5F, 0xB8, 0x4A, 0xC8,
                                      0xBC, 0x23, 0xD6, 0xBE, 0xDC, 0x95, 0x6A, 0xF8};
    static constexpr std::uint32_t m_memoryBlockFileVersion = 0x0001'0001;
    // The offset by which read and write know the root area.
    static constexpr BlockOffset RootArea = 0;

    MemBlockFile() = default;
    MemBlockFile(const MemBlockFile&) = delete;
    MemBlockFile& operator=(const MemBlockFile&) = delete;
    ~MemBlockFile() { close(); }

    // Whether the file starts with the signature.
    static bool checkFile(const std::wstring& path);
    // The name of a document's working copy: office.~x for office.px.
    static std::wstring getTempFileName(const std::wstring& path);

    // The document itself is first written by save. With an empty name the blocks live in memory.
    [[nodiscard]] bool create(const std::wstring& name, std::uint32_t rootSize);
    // Fills the index. A damaged document is refused, and leaves no working copy.
    [[nodiscard]] bool open(const std::wstring& path, BlockIndex& index, bool readOnly);
    // Replaces the document by the blocks that the index names, or leaves it as it was.
    [[nodiscard]] bool save(const BlockIndex& index);
    // Deletes the working copy.
    void close();
    // A read-only file still takes blocks, which it keeps in memory, but cannot be saved.
    bool isReadOnly() const { return m_readOnly; }

    // Replaces the stream's data by the block. False, with an empty stream, also for an offset that starts no block.
    [[nodiscard]] bool read(ObjectStream& stream, BlockOffset offset);
    // Whether the block has exactly the stream's data. Telling that it has not rarely needs the disk.
    bool holds(BlockOffset offset, const ObjectStream& stream);
    // Stores the stream's data in place of the previous block, if any, and gives the new offset; NoBlock for an empty
    // stream. A failure gives nothing and leaves the tables as they were.
    [[nodiscard]] std::optional<BlockOffset> write(const ObjectStream& stream, BlockOffset previous);
    // Takes the place that write(stream, NoBlock) takes, but writes only a block that goes behind the last one at once:
    // the free blocks that a large commit takes can lie all over the file, and filled in turn they would bring each
    // page into memory many times. The others wait, unreadable, for writeWaiting, which writes them in the order of
    // the file, or for dropWaiting.
    [[nodiscard]] std::optional<BlockOffset> writeSoon(const ObjectStream& stream);
    [[nodiscard]] bool writeWaiting();
    // Forgets the data that waits; the blocks stay taken until they are released.
    void dropWaiting();
    // Takes as many of the bytes as the root area holds, and refuses fewer.
    [[nodiscard]] bool writeRoot(std::span<const std::uint8_t> bytes);
    // Writes are buffered: only this shows that the disk has taken them.
    [[nodiscard]] bool flush();
    // Does nothing for an offset that starts no block.
    void releaseBlock(BlockOffset offset);
    // Makes room in the tables for this many more blocks, so that a large commit does not grow them step by step.
    void reserveBlocks(std::size_t count) { m_blocks.reserve(m_blocks.size() + count); }

private:
    struct Header {
        Signature signature = m_guid;
        std::uint32_t version = m_memoryBlockFileVersion;
        std::uint32_t rootSize = 0;
        std::uint32_t blockCount = 0;
        std::array<std::uint8_t, 20> reserved{};
    };
    static_assert(sizeof(Header) == 48);

    static constexpr std::uint32_t UnknownHash = 0; // that of the blocks that came with the document
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity; // larger than the size in a reused block
        std::uint32_t hash;     // of the data, which only a block with an equal one can equal
    };

    // The place of a new block, entered in the tables; its data is still to be written.
    [[nodiscard]] std::optional<BlockOffset> take(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool openFile();
    [[nodiscard]] bool readTables(BlockIndex& index);
    [[nodiscard]] bool writeDocument(FreeAccessFile& out, const BlockIndex& index);
    [[nodiscard]] bool readData(BlockOffset offset, std::span<std::uint8_t> bytes);
    [[nodiscard]] bool writeData(BlockOffset offset, std::span<const std::uint8_t> bytes);
    bool isWritable(BlockOffset offset) const { return !m_readOnly || offset >= m_overflowStart; }

    std::wstring m_fileName;
    std::wstring m_workingName; // empty when there is no working copy to delete
    FreeAccessFile m_file;
    bool m_readOnly = false;
    FreeAccessFile m_overflow; // in memory: the blocks added to a read-only document
    BlockOffset m_overflowStart = 0;

    Header m_header;
    std::vector<std::uint8_t> m_root;
    BlockTable<Block> m_blocks;
    FreeBlocks m_freeBlocks;
    struct Waiting {
        BlockOffset offset;
        std::span<const std::uint8_t> bytes; // in m_waitingBytes
    };
    std::vector<Waiting> m_waiting;
    ByteChunks m_waitingBytes;
    BlockOffset m_end = 0;
};
