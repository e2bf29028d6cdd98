// A set of object ids whose order does not matter.
#pragma once

#include "basekit/DBUID.h"

#include <unordered_set>

using IdSet = std::unordered_set<DBUID>;
