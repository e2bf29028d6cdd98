// The shared allocator for buffers of varying size. A block may be grown or freed by any library and thread.
#pragma once

#include "basekit/Export.h"

#include <cstddef>

// Aligned for any type. Null when the request is impossible or refused.
[[nodiscard]] BASEKIT_API void* f_malloc(std::size_t size);
// Keeps the contents, and the address while the block has room. Allocates for null; after a failure the old block
// is still valid.
[[nodiscard]] BASEKIT_API void* f_realloc(void* block, std::size_t size);
// Keeps the block for the next request of its size class. Does nothing for null.
BASEKIT_API void f_free(void* block);
