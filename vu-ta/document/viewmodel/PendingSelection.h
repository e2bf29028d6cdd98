// What is to become current once the rows have been brought up to date.
#pragma once

#include "basekit/DBUID.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"

#include <variant>

/// The null id, or that of an object that is gone, selects nothing.
struct SelectById {
    DBUID id;
};

/// Whatever stands in this row then, or in the nearest one.
struct SelectPosition {
    RowSide side;
    int row;
};

/// The current object gives way if the filter hides it, and comes back when the filter shows it again.
struct SelectWhatFilterShows {};

using PendingSelection = std::variant<std::monostate, SelectById, SelectPosition, SelectWhatFilterShows>;
