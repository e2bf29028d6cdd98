// The byte buffer in which objects are written and read, and with it the encodings of the block-file format.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/Export.h"
#include "objstore/DBRef.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little && sizeof(wchar_t) == 2 && sizeof(long) == 4);
static_assert(sizeof(DBUID) == 16 && sizeof(DBRef) == 16);

// The types that are stored as their bytes in memory. None depends on the size of a pointer.
template <class T>
concept StreamValue = std::same_as<T, signed char> || std::same_as<T, unsigned char> || std::same_as<T, short> ||
    std::same_as<T, unsigned short> || std::same_as<T, int> || std::same_as<T, unsigned> || std::same_as<T, long> ||
    std::same_as<T, unsigned long> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, DBUID> ||
    std::same_as<T, DBRef>;

// Values follow each other without tags, so they must be read as they were written. Whatever the bytes are, reading
// is safe: a value that is cut off, or a count that the remaining bytes cannot hold, reads as zero or empty and fails
// the stream, as does a write for which there is no memory. A failed stream reads and writes nothing until clear().
class OBJSTORE_API ObjectStream {
public:
    ObjectStream() = default;
    ObjectStream(const ObjectStream& other) { *this = other; }
    // Copies the data; reading starts again at the beginning.
    ObjectStream& operator=(const ObjectStream& other);
    bool operator==(const ObjectStream& other) const;

    const std::uint8_t* getPtr() const { return m_buffer.get(); }
    std::uint32_t getSize() const { return m_size; }
    std::span<const std::uint8_t> getBytes() const { return {getPtr(), m_size}; }
    std::uint32_t getCapacity() const { return m_capacity; }
    std::uint32_t getRemaining() const { return m_size - m_readPosition; }
    bool isEof() const { return m_readPosition == m_size; }

    bool hasFailed() const { return m_failed; }
    // For a reader that finds well-formed bytes to make no sense.
    void setFailed() { m_failed = true; }

    // Empties the stream and forgets a failure; the buffer stays for the next use.
    void clear();
    // Makes room for that many more bytes.
    bool getBuffer(std::size_t bytes) { return !m_failed && (bytes <= m_capacity - m_size || grow(bytes)); }
    bool initBuffer(std::size_t bytes) { return getBuffer(bytes); }
    // Appends that many bytes for the caller to fill; the span is empty after a failure.
    [[nodiscard]] std::span<std::uint8_t> allocBuffer(std::size_t bytes);

    void writeBytes(const void* source, std::size_t bytes)
    {
        if (bytes == 0 || !getBuffer(bytes)) return;
        std::memcpy(m_buffer.get() + m_size, source, bytes);
        m_size += static_cast<std::uint32_t>(bytes);
    }

    // Leaves the target alone when the bytes are not there.
    void readBytes(void* target, std::size_t bytes)
    {
        if (bytes > getRemaining()) m_failed = true;
        if (bytes == 0 || m_failed) return;
        std::memcpy(target, m_buffer.get() + m_readPosition, bytes);
        m_readPosition += static_cast<std::uint32_t>(bytes);
    }

    // The count in front of a list: one byte up to 127, else 0xFF and four bytes.
    void writeShortCount(std::size_t count);
    // The result is safe to reserve: elements of that many bytes each do follow.
    std::uint32_t readShortCount(std::size_t elementSize);

    template <StreamValue T>
    ObjectStream& operator<<(const T& value)
    {
        writeBytes(&value, sizeof value);
        return *this;
    }

    template <StreamValue T>
    ObjectStream& operator>>(T& value)
    {
        value = T{};
        readBytes(&value, sizeof value);
        return *this;
    }

    // A template, so that nothing is stored as a flag merely because it converts to one.
    ObjectStream& operator<<(std::same_as<bool> auto flag) { return *this << static_cast<unsigned char>(flag); }
    ObjectStream& operator>>(bool& flag);

    // UTF-16 with a zero terminator, so a text ends at its first zero unit.
    ObjectStream& operator<<(std::wstring_view text);
    ObjectStream& operator<<(const wchar_t* text) { return *this << std::wstring_view(text ? text : L""); }
    ObjectStream& operator>>(std::wstring& text);

    template <StreamValue T>
    ObjectStream& operator<<(const std::vector<T>& list)
    {
        writeShortCount(list.size());
        writeBytes(list.data(), list.size() * sizeof(T));
        return *this;
    }

    template <StreamValue T>
    ObjectStream& operator>>(std::vector<T>& list)
    {
        list.resize(readShortCount(sizeof(T)));
        readBytes(list.data(), list.size() * sizeof(T));
        return *this;
    }

    // These two have a plain four-byte count.
    ObjectStream& operator<<(const std::set<unsigned>& values);
    ObjectStream& operator>>(std::set<unsigned>& values);
    ObjectStream& operator<<(const std::map<unsigned, unsigned>& values);
    ObjectStream& operator>>(std::map<unsigned, unsigned>& values);

    ObjectStream& operator<<(const std::map<DBUID, unsigned>& counts);
    ObjectStream& operator>>(std::map<DBUID, unsigned>& counts);
    // Also gives the sum of the stored values, modulo 2^32.
    ObjectStream& readRefMap(std::map<DBUID, unsigned>& counts, unsigned& total);

private:
    bool grow(std::size_t bytes);
    std::uint32_t readLongCount(std::size_t elementSize);
    std::uint32_t checkCount(std::uint32_t count, std::size_t elementSize);

    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_size = 0;
    std::uint32_t m_readPosition = 0;
    bool m_failed = false;
};
