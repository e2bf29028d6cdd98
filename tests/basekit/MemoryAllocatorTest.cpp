/*
 * Follows one block through growing in place, a refused size, a move and its reuse.
 */
#include "basekit/MemoryAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(MemoryAllocator, GrowsInPlaceWithinASizeClassAndReusesBlocks)
{
    void* block = f_realloc(nullptr, 5);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    // 52 bytes still fit the class of the first 5; 53 do not.
    ASSERT_EQ(f_realloc(block, 52), block);
    const std::string content(52, 'x');
    content.copy(static_cast<char*>(block), content.size());

    // The refusal must leave the block and its content intact for the next call.
    EXPECT_EQ(f_realloc(block, SIZE_MAX - 4), nullptr);
    void* grown = f_realloc(block, 53);
    EXPECT_NE(grown, block);
    EXPECT_EQ(std::string_view(static_cast<char*>(grown), content.size()), content);
    // Moving to grown released block, so the next small request receives it.
    EXPECT_EQ(f_malloc(0), block);
    f_free(block);
    f_free(grown);
    f_free(nullptr);
}

} // namespace
