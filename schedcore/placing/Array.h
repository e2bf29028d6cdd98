// The vector in which a run keeps its working data.
//
// The heap returns megabytes to the system when a run ends, and faulting them in again took as long as the rest of the
// next run. So these vectors hand their blocks on to the next ones.
#pragma once

#include "basekit/Export.h"

#include <cstddef>
#include <vector>

namespace sched {

// Safe to use from any thread.
struct SCHEDCORE_API SpareBlocks {
    static void* take(std::size_t bytes);
    static void giveBack(void* block, std::size_t bytes) noexcept;
    // Returns all spare blocks to the heap.
    static void clear();
};

template <class T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() = default;
    template <class Other>
    RecyclingAllocator(const RecyclingAllocator<Other>&)
    {}

    T* allocate(std::size_t count) { return static_cast<T*>(SpareBlocks::take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SpareBlocks::giveBack(block, count * sizeof(T)); }
    bool operator==(const RecyclingAllocator&) const = default;
};

template <class T>
using Array = std::vector<T, RecyclingAllocator<T>>;

} // namespace sched
