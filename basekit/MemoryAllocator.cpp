/*
 * Hands out buffers in size classes that double, and keeps freed ones in a list per class for
 * reuse. A header in front of each buffer records its class, which is how growing and freeing find
 * their way back from a bare pointer. One lock guards all the lists, and kept blocks go back to
 * the system only when the global allocator is destroyed.
 */
#include "basekit/MemoryAllocator.h"

#include "basekit/CritSect.h"

#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Stands directly in front of the caller's bytes.
struct alignas(std::max_align_t) BlockHeader {
    std::uint32_t requestedSize;
    std::uint32_t sizeClass;
    BlockHeader* nextFree;
};

// From 64 bytes up to 2 GB, each less the 12 bytes that a packed header would take.
constexpr std::uint32_t SizeClassCount = 26;

constexpr std::size_t capacityOf(std::uint32_t sizeClass)
{
    return (std::size_t{64} << sizeClass) - 12;
}

BlockHeader* headerOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

class MemoryAllocator {
public:
    ~MemoryAllocator()
    {
        for (BlockHeader*& list : m_freeLists)
            while (list)
                ::_aligned_free(std::exchange(list, list->nextFree));
    }

    BlockHeader* take(std::uint32_t sizeClass)
    {
        const std::scoped_lock lock(m_sync);
        // Blocks on a list already have the full capacity of their class, so any of them will do.
        if (BlockHeader*& list = m_freeLists[sizeClass]) return std::exchange(list, list->nextFree);
        return static_cast<BlockHeader*>(
            ::_aligned_malloc(sizeof(BlockHeader) + capacityOf(sizeClass), alignof(BlockHeader)));
    }

    void giveBack(BlockHeader* header)
    {
        const std::scoped_lock lock(m_sync);
        header->nextFree = std::exchange(m_freeLists[header->sizeClass], header);
    }

private:
    CritSect m_sync;
    std::array<BlockHeader*, SizeClassCount> m_freeLists{};
};

MemoryAllocator g_allocator;

} // namespace

void* f_malloc(std::size_t size)
{
    // Ensures that the search below ends at a valid class and that the size fits the 32-bit header
    // field. A request for 53 bytes exceeds the 52 of class 0 and gets the 116 of class 1.
    if (size > capacityOf(SizeClassCount - 1)) return nullptr;
    std::uint32_t sizeClass = 0;
    while (capacityOf(sizeClass) < size)
        ++sizeClass;
    BlockHeader* header = g_allocator.take(sizeClass);
    if (!header) return nullptr;
    *header = {static_cast<std::uint32_t>(size), sizeClass, nullptr};
    return header + 1;
}

void* f_realloc(void* block, std::size_t size)
{
    if (!block) return f_malloc(size);
    BlockHeader* header = headerOf(block);
    // Shrinking, even to 0, also stays in place and never frees the block.
    if (size <= capacityOf(header->sizeClass)) {
        header->requestedSize = static_cast<std::uint32_t>(size);
        return block;
    }
    void* grown = f_malloc(size);
    if (!grown) return nullptr;
    // The old size is at most the old capacity, which is less than the new size, so the copy fits.
    std::memcpy(grown, block, header->requestedSize);
    f_free(block);
    return grown;
}

void f_free(void* block)
{
    if (block) g_allocator.giveBack(headerOf(block));
}
