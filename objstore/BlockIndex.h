// Where in the block file each object of a database is stored.
#pragma once

#include "basekit/IdTable.h"

#include <cstdint>

using BlockOffset = std::uint32_t;

// Stands for the block of an object that has not been written, or not any more.
inline constexpr BlockOffset NoBlock = 0xFFFF'FFFF;

using BlockIndex = IdTable<BlockOffset>;
