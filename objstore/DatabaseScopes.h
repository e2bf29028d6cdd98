// The nestable brackets of a database as scopes. Each does nothing for a null database.
#pragma once

#include "basekit/sptr.h"
#include "objstore/CIDB.h"

#include <utility>

template <auto Begin, auto End>
class DatabaseScope {
public:
    explicit DatabaseScope(sptr<CIDB> database) : m_database(std::move(database))
    {
        if (m_database) (*m_database.*Begin)();
    }
    DatabaseScope(const DatabaseScope&) = delete;
    DatabaseScope& operator=(const DatabaseScope&) = delete;
    ~DatabaseScope()
    {
        if (m_database) (*m_database.*End)();
    }

private:
    sptr<CIDB> m_database;
};

// References among the copies made inside it follow the copies' new ids.
using IdMappingGuard = DatabaseScope<&CIDB::beginIdMapping, &CIDB::endIdMapping>;
// The listener hears nothing.
using EventSuspension = DatabaseScope<&CIDB::suspendEvents, &CIDB::resumeEvents>;
// Commits do nothing.
using UpdateBracket = DatabaseScope<&CIDB::beginUpdate, &CIDB::endUpdate>;
