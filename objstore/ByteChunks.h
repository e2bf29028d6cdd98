// Bytes gathered piece by piece into chunks that never move, so that what was handed out stays valid.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A large commit or undo step gathers the records of some hundred thousand objects, tens of megabytes. In one growing
// vector each growth copied everything gathered so far into fresh memory, which the system had to map page by page.
class ByteChunks {
public:
    // A copy of the bytes, valid until clear.
    std::span<const std::uint8_t> append(std::span<const std::uint8_t> bytes)
    {
        if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < bytes.size()) {
            m_chunks.emplace_back().reserve(std::max(ChunkBytes, bytes.size()));
        }
        std::vector<std::uint8_t>& chunk = m_chunks.back();
        const std::size_t start = chunk.size();
        chunk.insert(chunk.end(), bytes.begin(), bytes.end());
        return std::span(chunk).subspan(start, bytes.size());
    }

    void clear() { m_chunks.clear(); }

private:
    // Small enough for the heap to hand out again what the last commit gave back, where a larger block would be mapped
    // anew from the system.
    static constexpr std::size_t ChunkBytes = 256 * 1024;

    std::vector<std::vector<std::uint8_t>> m_chunks; // none grows past what it reserved
};
