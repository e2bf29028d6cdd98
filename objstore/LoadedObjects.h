// The objects of a database that are in memory, by id, and the cache that keeps the recently used ones there.
#pragma once

#include "basekit/DBUID.h"
#include "objstore/CIIObject.h"

#include <list>
#include <optional>
#include <unordered_map>

// The table holds one reference on each object and the cache a second, so an object outside the cache asks to be
// erased as soon as nobody else holds it. Any release can therefore come back here, for that object or for those it
// held: every operation lets go of references last, when the table is in order again.
class LoadedObjects {
public:
    // An object is withdrawn when undo or redo has taken it out of the database. It stays attached for those who
    // still hold it, so that the opposite step brings back the very same object.
    enum class State { Absent, Live, Withdrawn };

    explicit LoadedObjects(unsigned cacheLimit) : m_cacheLimit(cacheLimit) {}

    // The object in memory under the id, or null; counts as a use.
    CIIObject* find(const DBUID& id, bool includeWithdrawn);
    // Absent also when another object has its id.
    State getState(const CIIObject& object) const;

    // Makes the object live under its id; another object with that id is detached.
    void add(CIIObject& object);
    // The same, and keeps it in memory until it is the least recently used of a full cache.
    void addCached(CIIObject& object);
    void withdraw(const DBUID& id);
    void erase(const CIIObject& object);
    void detachAll();

private:
    using Cache = std::list<CIObject>; // most recently used first

    struct Entry {
        CIObject object;
        std::optional<Cache::iterator> cached;
        bool withdrawn = false;
    };

    [[nodiscard]] CIObject takeFromCache(Entry& entry);

    std::unordered_map<DBUID, Entry> m_entries;
    Cache m_cache;
    unsigned m_cacheLimit;
};
