// Reads and writes bytes at any offset of a disk file or of a growing block of memory.
#pragma once

#include "basekit/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The parts of a disk file that were used last stay in memory, so small reads and writes anywhere in them are cheap,
// and writes reach the disk together. Bytes that a write has accepted are not lost when the disk refuses them: they
// stay in memory, and the write that needed the room fails instead, as does every write until the disk takes them.
// Reads go on meanwhile, so that what is on a full disk can be saved elsewhere. Offsets end at 4 GB. After a failure,
// lastErrorText() says why.
class BASEKIT_API FreeAccessFile {
public:
    static constexpr std::size_t DefaultCacheSize = 16 * 1024 * 1024;
    // How many bytes of each disk file stay in memory, for the files opened from now on; a few pages at the least.
    static void setCacheSize(std::size_t bytes);

    FreeAccessFile();
    FreeAccessFile(FreeAccessFile&&) noexcept;
    FreeAccessFile& operator=(FreeAccessFile&&) noexcept;
    ~FreeAccessFile();

    // Both close what was open. An empty or null name makes a memory file.
    [[nodiscard]] bool open(const std::wstring& name, bool readOnly);
    [[nodiscard]] bool open(const wchar_t* name, bool readOnly);
    [[nodiscard]] bool create(const std::wstring& name);
    [[nodiscard]] bool create(const wchar_t* name);
    // False when buffered bytes could not be written; the file is closed all the same.
    [[nodiscard]] bool close();
    bool isOpen() const { return m_storage != nullptr; }

    // These give the number of bytes moved, and leave the offset behind them. A write is all or nothing.
    [[nodiscard]] std::size_t readAtOffset(std::uint32_t offset, std::size_t length, void* destination);
    [[nodiscard]] std::size_t writeAtOffset(std::uint32_t offset, std::size_t length, const void* source);
    // Without `advance` the offset stays where it is. Writing to a closed object makes it a memory file.
    [[nodiscard]] std::size_t writeAtCurrentOffset(const void* source, std::size_t length, bool advance = true);
    [[nodiscard]] bool write(std::string_view bytes);
    // Writes a memory file's bytes below its offset at the target's offset, which moves on.
    [[nodiscard]] bool copy(FreeAccessFile& target) const;

    // Gives a disk file that create made the name, in place of a file that has it, and keeps it open: there is no
    // moment in which another program could take it for one that nobody uses.
    [[nodiscard]] bool moveTo(const std::wstring& name);

    // Hands the buffered bytes to the system; flushToDisk also waits until they would survive a power cut.
    [[nodiscard]] bool flush();
    [[nodiscard]] bool flushToDisk();
    // Whether any write was refused since the file was opened, and the Win32 error of the last such write.
    bool hasFailedWrite() const { return m_writeError.has_value(); }
    std::uint32_t getWriteError() const { return m_writeError.value_or(0); }

    std::uint32_t getOffset() const { return m_offset; }
    std::uint32_t getSize() const;
    // The bytes of a memory file, until its next write; null for a disk file.
    const char* getDataPointer() const;

    class Storage;

private:
    bool attach(std::unique_ptr<Storage> storage);

    std::unique_ptr<Storage> m_storage;
    std::uint32_t m_offset = 0;
    std::optional<std::uint32_t> m_writeError;
};
