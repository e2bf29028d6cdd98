// Numbers packed into 4-bit groups, the high group of a byte first. A group holds three bits of the number, least
// significant first, and a flag that another group follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nibble {

constexpr unsigned GroupBits = 4;
constexpr unsigned GroupMask = 0xF;
constexpr unsigned DataBits = 3;
constexpr unsigned DataMask = 0x7;
constexpr unsigned MoreFollows = 0x8;

} // namespace nibble

// Groups beyond the end read as 0. So does everything from a number that exceeds 32 bits on, and the stream has failed.
class NibbleStream {
public:
    explicit NibbleStream(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    bool failed() const { return m_failed; }

    std::uint32_t readVarInt()
    {
        std::uint64_t number = 0;
        for (unsigned shift = 0; shift < 32; shift += nibble::DataBits) {
            const unsigned group = readGroup();
            number |= std::uint64_t{group & nibble::DataMask} << shift;
            if (number > UINT32_MAX) break;
            if (!(group & nibble::MoreFollows)) return static_cast<std::uint32_t>(number);
        }
        m_failed = true;
        m_bytes = {};
        return 0;
    }

private:
    unsigned readGroup()
    {
        if (m_groupsRead / 2 >= m_bytes.size()) return 0;
        const unsigned byte = m_bytes[m_groupsRead / 2];
        return m_groupsRead++ % 2 == 0 ? byte >> nibble::GroupBits : byte & nibble::GroupMask;
    }

    std::span<const unsigned char> m_bytes;
    std::size_t m_groupsRead = 0;
    bool m_failed = false;
};

// Appends to the bytes that it is given.
class NibbleWriter {
public:
    explicit NibbleWriter(std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    void writeVarInt(std::size_t number)
    {
        for (; number > nibble::DataMask; number >>= nibble::DataBits)
            writeGroup((number & nibble::DataMask) | nibble::MoreFollows);
        writeGroup(number);
    }

private:
    void writeGroup(std::size_t group)
    {
        if (m_lowGroupOpen)
            m_bytes.back() |= static_cast<unsigned char>(group);
        else
            m_bytes.push_back(static_cast<unsigned char>(group << nibble::GroupBits));
        m_lowGroupOpen = !m_lowGroupOpen;
    }

    std::vector<unsigned char>& m_bytes;
    bool m_lowGroupOpen = false;
};
