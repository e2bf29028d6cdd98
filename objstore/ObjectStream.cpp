/*
 * Serializes values into one growing byte buffer and reads them back in the same order from
 * m_readPosition. Errors are not reported call by call: a failed allocation, an impossible count
 * or a missing terminator sets m_failed, which stays set until clear. Counts are checked against
 * the bytes that remain before a container is filled, so damaged data cannot cause a huge loop.
 * Each reader must mirror its writer exactly, since the bytes carry no type information.
 */
#include "objstore/ObjectStream.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::uint32_t FirstCapacity = 1024;
constexpr std::uint32_t MaxCapacity = 0x8000'0000; // the last power of two in 32 bits
constexpr std::size_t MaxOneByteCount = 127;
constexpr unsigned char LongCountMark = 0xFF;

} // namespace

ObjectStream& ObjectStream::operator=(const ObjectStream& other)
{
    if (this != &other) {
        clear();
        writeBytes(other.getPtr(), other.m_size);
        // Adds to a failure of the copying itself, so a stream copied from a failed one counts as
        // failed too.
        m_failed |= other.m_failed;
    }
    m_readPosition = 0;
    return *this;
}

bool ObjectStream::operator==(const ObjectStream& other) const
{
    // Compares only the data, not the read position or the failure. Empty streams skip memcmp, as
    // they may have no buffer.
    return m_size == other.m_size && (m_size == 0 || std::memcmp(getPtr(), other.getPtr(), m_size) == 0);
}

void ObjectStream::clear()
{
    // The buffer and its capacity stay, so a stream used in a loop soon stops allocating.
    m_size = 0;
    m_readPosition = 0;
    m_failed = false;
}

bool ObjectStream::grow(std::size_t bytes)
{
    // The limit keeps bit_ceil within 32 bits. With 1000 bytes stored and 100 more wanted, the
    // capacity becomes 2048; small streams start at 1024. If memory runs out, the old buffer and
    // its data remain.
    if (bytes <= MaxCapacity - m_size) {
        const auto capacity = std::max(FirstCapacity, std::bit_ceil(m_size + static_cast<std::uint32_t>(bytes)));
        if (std::unique_ptr<std::uint8_t[]> buffer{new (std::nothrow) std::uint8_t[capacity]}) {
            std::copy_n(m_buffer.get(), m_size, buffer.get());
            m_buffer = std::move(buffer);
            m_capacity = capacity;
            return true;
        }
    }
    m_failed = true;
    return false;
}

// The bytes count as written at once, so the caller must fill them all. The span ends with the
// next growth, which replaces the buffer.
std::span<std::uint8_t> ObjectStream::allocBuffer(std::size_t bytes)
{
    if (!getBuffer(bytes)) return {};
    const std::span room(m_buffer.get() + m_size, bytes);
    m_size += static_cast<std::uint32_t>(bytes);
    return room;
}

void ObjectStream::writeShortCount(std::size_t count)
{
    // A count of 127 takes one byte, 128 takes five: the mark and four bytes.
    if (count <= MaxOneByteCount)
        *this << static_cast<unsigned char>(count);
    else
        *this << LongCountMark << static_cast<std::uint32_t>(count);
}

std::uint32_t ObjectStream::readShortCount(std::size_t elementSize)
{
    unsigned char first;
    *this >> first;
    return first == LongCountMark ? readLongCount(elementSize) : checkCount(first, elementSize);
}

std::uint32_t ObjectStream::readLongCount(std::size_t elementSize)
{
    std::uint32_t count;
    *this >> count;
    return checkCount(count, elementSize);
}

std::uint32_t ObjectStream::checkCount(std::uint32_t count, std::size_t elementSize)
{
    // Multiplied in 64 bits, so the product cannot wrap. With elements of 20 bytes and 100 bytes
    // left, 5 is accepted and 6 fails. After any failure, even an earlier one, the result is 0 and
    // the caller's loop does not run.
    if (std::uint64_t{count} * elementSize > getRemaining()) m_failed = true;
    return m_failed ? 0 : count;
}

ObjectStream& ObjectStream::operator>>(bool& flag)
{
    unsigned char byte;
    *this >> byte;
    // Goes through a byte because a bool must not hold a value other than 0 or 1; anything but 0
    // reads as true.
    flag = byte != 0;
    return *this;
}

ObjectStream& ObjectStream::operator<<(std::wstring_view text)
{
    // The reader stops at the first null character, so anything written behind one would be taken
    // for the next value.
    text = text.substr(0, text.find(L'\0'));
    writeBytes(text.data(), text.size() * sizeof(wchar_t));
    return *this << std::uint16_t{0};
}

ObjectStream& ObjectStream::operator>>(std::wstring& text)
{
    // Bytewise, because a text may start at an odd address.
    const std::span rest = getBytes().subspan(m_readPosition);
    std::size_t end = 0;
    // Steps by whole characters until both bytes are 0: for "ab" end goes 0, 2, 4. Fewer than two
    // bytes left means there is no terminator, and the text comes out empty.
    while (end + 1 < rest.size() && (rest[end] | rest[end + 1]) != 0)
        end += sizeof(wchar_t);
    if (end + 1 >= rest.size()) m_failed = true;

    text.resize(m_failed ? 0 : end / sizeof(wchar_t));
    readBytes(text.data(), end);
    std::uint16_t terminator;
    return *this >> terminator;
}

ObjectStream& ObjectStream::operator<<(const std::set<unsigned>& values)
{
    *this << static_cast<std::uint32_t>(values.size());
    for (const unsigned value : values)
        *this << value;
    return *this;
}

ObjectStream& ObjectStream::operator>>(std::set<unsigned>& values)
{
    values.clear();
    for (auto count = readLongCount(sizeof(unsigned)); count > 0; --count) {
        unsigned value;
        *this >> value;
        // The values were written in ascending order, so the end is the right hint and makes each
        // insertion cheap. Others are still sorted in correctly.
        values.insert(values.end(), value);
    }
    return *this;
}

ObjectStream& ObjectStream::operator<<(const std::map<unsigned, unsigned>& values)
{
    *this << static_cast<std::uint32_t>(values.size());
    for (const auto& [key, value] : values)
        *this << key << value;
    return *this;
}

ObjectStream& ObjectStream::operator>>(std::map<unsigned, unsigned>& values)
{
    values.clear();
    for (auto count = readLongCount(2 * sizeof(unsigned)); count > 0; --count) {
        unsigned key, value;
        *this >> key >> value;
        // For a repeated key the first value stays.
        values.try_emplace(values.end(), key, value);
    }
    return *this;
}

ObjectStream& ObjectStream::operator<<(const std::map<DBUID, unsigned>& counts)
{
    writeShortCount(counts.size());
    for (const auto& [id, value] : counts)
        *this << id << value;
    return *this;
}

ObjectStream& ObjectStream::operator>>(std::map<DBUID, unsigned>& counts)
{
    unsigned total;
    return readRefMap(counts, total);
}

// Adds up the values in the same pass, which saves the caller a second walk over the map. A
// refused count leaves the map empty and the total 0.
ObjectStream& ObjectStream::readRefMap(std::map<DBUID, unsigned>& counts, unsigned& total)
{
    counts.clear();
    total = 0;
    for (auto count = readShortCount(sizeof(DBUID) + sizeof(unsigned)); count > 0; --count) {
        DBUID id;
        unsigned value;
        *this >> id >> value;
        counts.insert_or_assign(counts.end(), id, value);
        total += value;
    }
    return *this;
}
