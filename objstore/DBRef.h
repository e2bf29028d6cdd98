// References from one stored object to another, as they are stored.
#pragma once

#include "basekit/DBUID.h"

#include <vector>

struct DBRef {
    DBUID id; // null for an empty reference

    bool operator==(const DBRef&) const = default;
};

using RefArray = std::vector<DBRef>;
