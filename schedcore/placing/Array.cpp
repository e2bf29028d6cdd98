#include "schedcore/placing/Array.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace sched {
namespace {

struct SpareBlock {
    SpareBlock* next;
};

// Needs no destructor, so arrays in other libraries' static objects may outlive it.
class SlimLock {
public:
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock{};
};

constinit SlimLock g_lock;
// The list at index n holds blocks of 2^n bytes.
constinit std::array<SpareBlock*, std::numeric_limits<std::size_t>::digits> g_spareBlocks{};

// No vector asks for more than half of the address space.
std::size_t sizeClassOf(std::size_t bytes)
{
    return std::bit_width(std::max(bytes, sizeof(SpareBlock)) - 1);
}

} // namespace

void* SpareBlocks::take(std::size_t bytes)
{
    const std::size_t sizeClass = sizeClassOf(bytes);
    const std::scoped_lock guard{g_lock};
    SpareBlock*& first = g_spareBlocks[sizeClass];
    return first ? std::exchange(first, first->next) : ::operator new (std::size_t{1} << sizeClass);
}

void SpareBlocks::giveBack(void* block, std::size_t bytes) noexcept
{
    const std::scoped_lock guard{g_lock};
    SpareBlock*& first = g_spareBlocks[sizeClassOf(bytes)];
    first = std::construct_at(static_cast<SpareBlock*>(block), SpareBlock{first});
}

void SpareBlocks::clear()
{
    const std::scoped_lock guard{g_lock};
    for (SpareBlock*& first : g_spareBlocks)
        while (first)
            ::operator delete(std::exchange(first, first->next));
}

} // namespace sched
