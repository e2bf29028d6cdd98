// The objects of a database that are in memory, by id, and what keeps them there: a recent use or a change.
#pragma once

#include "basekit/IdTable.h"
#include "basekit/ProbedSlots.h"
#include "objstore/CIIObject.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The table holds one reference on each object, and the cache and the dirty list one each, so an object in neither
// asks to be erased as soon as nobody else holds it. Any release can therefore come back here, for that object or for
// those it held: every operation lets go of references last, when the table is in order again.
class LoadedObjects {
public:
    // An object is withdrawn when undo or redo has taken it out of the database. It stays attached for those who
    // still hold it, so that the opposite step brings back the very same object.
    enum class State { Absent, Live, Withdrawn };

    explicit LoadedObjects(unsigned cacheLimit) : m_cacheLimit(cacheLimit) {}

    // The object in memory under the id, or null; counts as a use.
    CIIObject* find(const DBUID& id, bool includeWithdrawn);
    // Starts to bring the entry of the id into the cache, ahead of a look-up.
    void prefetch(const DBUID& id) const { m_entries.prefetch(id); }
    // Starts to bring the first lines of the object under the id into the cache: the second step of a look-ahead for a
    // loop that visits objects all over memory, some steps after `prefetch` announced the entry that names the object.
    // Inlined, as `prefetchLines` is.
    [[gnu::always_inline]] void prefetchObject(const DBUID& id) const
    {
        // A small object ends before the last of the lines.
        if (const Entry* entry = m_entries.find(id))
            prefetchLines(reinterpret_cast<std::uintptr_t>(entry->object.get()), 3);
    }
    // Absent also when another object has its id.
    State getState(const CIIObject& object) const;

    // Makes the object live under its id; another object with that id is detached.
    void add(CIIObject& object);
    // The same, and keeps it in memory until it is the least recently used of a full cache.
    void addCached(CIIObject& object);
    // The same for an id that has no entry; false, with nothing changed, for one that has.
    bool addCachedIfNew(CIIObject& object);
    void withdraw(const DBUID& id);
    void erase(const CIIObject& object);
    void detachAll();

    // Only a live object can be dirty, and it ceases to be when it is displaced, withdrawn or erased.
    void markDirty(CIIObject& object);
    // Room for that many more live and dirty objects.
    void reserve(std::size_t count);
    // Roughly in the order of marking, which for a project just read is also their order in memory.
    const std::vector<CIObject>& getDirty() const { return m_dirty; }
    [[nodiscard]] std::vector<CIObject> takeDirty() { return std::exchange(m_dirty, {}); }

private:
    static constexpr std::uint32_t NoNode = UINT32_MAX;

    // The cache holds its references in the order of their use, linked by index in one array, so that an object that
    // enters it costs no allocation of its own.
    struct CacheNode {
        CIObject object;              // null in a free node
        std::uint32_t newer = NoNode; // in a free node, the next free one
        std::uint32_t older = NoNode;
    };

    struct Entry {
        CIObject object;
        std::uint32_t cached = NoNode;
        std::uint32_t dirtyPosition = 0; // stale unless the object is found there, so that takeDirty visits no entry
        bool withdrawn = false;
    };

    // Null for an id that has no entry, or one of another object.
    Entry* entryOf(const CIIObject& object);
    const Entry* entryOf(const CIIObject& object) const;
    bool isDirty(const Entry& entry) const;
    [[nodiscard]] CIObject takeFromDirty(const Entry& entry);
    [[nodiscard]] CIObject takeFromCache(Entry& entry);
    void keepInCache(Entry& entry, CIIObject& object);

    std::uint32_t pushNewest(CIObject object);
    void linkNewest(std::uint32_t node);
    void unlink(std::uint32_t node);

    IdTable<Entry> m_entries;
    std::vector<CIObject> m_dirty; // inserted or changed since the last commit
    std::vector<CacheNode> m_cache;
    std::uint32_t m_newest = NoNode;
    std::uint32_t m_oldest = NoNode;
    std::uint32_t m_freeNodes = NoNode;
    std::size_t m_cacheSize = 0;
    unsigned m_cacheLimit;
};
