/*
 * Maps each id to its object in memory, and holds further references in a list of dirty objects
 * and in a cache ordered by use. An entry stores its positions in both, so that leaving either
 * needs no search. Letting go of a reference can lead to CIDB::unloadObject, so the methods move
 * references into locals, which die only when the bookkeeping is done.
 */
#include "objstore/LoadedObjects.h"

#include <algorithm>
#include <utility>

CIIObject* LoadedObjects::find(const DBUID& id, bool includeWithdrawn)
{
    const Entry* entry = m_entries.find(id);
    if (!entry || (entry->withdrawn && !includeWithdrawn)) return nullptr;
    // The order of use matters only as the cache fills, and keeping it costs more than the look-up itself.
    if (entry->cached != NoNode && entry->cached != m_newest && m_cacheSize >= m_cacheLimit / 2) {
        // Unlinking comes first, because linkNewest overwrites the links that it reads.
        unlink(entry->cached);
        linkNewest(entry->cached);
    }
    return entry->object.get();
}

// Matches the object itself and not just its id, so that a stale object cannot touch the entry of
// the one that replaced it.
LoadedObjects::Entry* LoadedObjects::entryOf(const CIIObject& object)
{
    Entry* entry = m_entries.find(object.getUIDRef());
    return entry && entry->object.get() == &object ? entry : nullptr;
}

const LoadedObjects::Entry* LoadedObjects::entryOf(const CIIObject& object) const
{
    return const_cast<LoadedObjects&>(*this).entryOf(object);
}

LoadedObjects::State LoadedObjects::getState(const CIIObject& object) const
{
    const Entry* entry = entryOf(object);
    if (!entry) return State::Absent;
    return entry->withdrawn ? State::Withdrawn : State::Live;
}

void LoadedObjects::add(CIIObject& object)
{
    Entry& entry = m_entries[object.getUIDRef()];
    entry.withdrawn = false;
    if (entry.object.get() == &object) return;

    // Both must come before the exchange: isDirty compares the listed object with entry.object and
    // would no longer recognise the old one.
    const CIObject uncached = takeFromCache(entry);
    const CIObject cleaned = takeFromDirty(entry);
    const CIObject displaced = std::exchange(entry.object, CIObject(&object));
    // Detached while references are still held, so that its last release finds it without a
    // database.
    if (displaced) displaced->detach();
}

void LoadedObjects::addCached(CIIObject& object)
{
    // A new id has nothing to let go of, so its entry stays where it is and needs no second look-up.
    auto [entry, isNew] = m_entries.tryEmplace(object.getUIDRef());
    if (isNew) {
        entry->object = CIObject(&object);
    } else {
        add(object);
        // Letting go of references inside add may change the table, so the earlier entry pointer
        // is not used again.
        entry = m_entries.find(object.getUIDRef());
    }
    keepInCache(*entry, object);
}

// A withdrawn entry counts as present too. On false nothing was taken over, and the caller has to
// detach its object.
bool LoadedObjects::addCachedIfNew(CIIObject& object)
{
    const auto [entry, isNew] = m_entries.tryEmplace(object.getUIDRef());
    if (!isNew) return false;
    entry->object = CIObject(&object);
    keepInCache(*entry, object);
    return true;
}

void LoadedObjects::keepInCache(Entry& entry, CIIObject& object)
{
    if (entry.cached != NoNode) return;
    // Declared out here to outlive the last use of entry, since releasing the evicted object may
    // change the table.
    CIObject evicted;
    // Tested before the push: with a limit of 100, the cache grows to 101, and from then on each
    // newcomer first puts out the oldest. The evicted object keeps its entry here.
    if (m_cacheSize > m_cacheLimit) evicted = takeFromCache(*m_entries.find(m_cache[m_oldest].object->getUIDRef()));
    entry.cached = pushNewest(CIObject(&object));
}

// The entry stays, marked, so that a later undo or redo can find the same object through
// includeWithdrawn.
void LoadedObjects::withdraw(const DBUID& id)
{
    Entry* entry = m_entries.find(id);
    if (!entry) return;
    entry->withdrawn = true;
    const CIObject uncached = takeFromCache(*entry);
    const CIObject cleaned = takeFromDirty(*entry);
}

void LoadedObjects::erase(const CIIObject& object)
{
    Entry* entry = entryOf(object);
    if (!entry) return;
    const CIObject uncached = takeFromCache(*entry);
    const CIObject cleaned = takeFromDirty(*entry);
    const Entry erased = m_entries.take(object.getUIDRef());
}

void LoadedObjects::detachAll()
{
    // The members are emptied before the first detach, so that a call coming back from an object
    // meets an empty table.
    const auto entries = std::exchange(m_entries, {});
    const auto cache = std::exchange(m_cache, {});
    m_newest = m_oldest = m_freeNodes = NoNode;
    m_cacheSize = 0;
    const auto dirty = takeDirty();
    for (const auto& [id, entry] : entries)
        entry.object->detach();
}

void LoadedObjects::markDirty(CIIObject& object)
{
    Entry* entry = entryOf(object);
    if (!entry || entry->withdrawn || isDirty(*entry)) return;
    entry->dirtyPosition = static_cast<std::uint32_t>(m_dirty.size());
    m_dirty.push_back(entry->object);
}

void LoadedObjects::reserve(std::size_t count)
{
    m_entries.reserve(m_entries.size() + count);
    m_dirty.reserve(m_dirty.size() + count);
    // The cache holds one more than its limit before it lets go of the oldest.
    m_cache.reserve(std::min(m_cache.size() + count, std::size_t{m_cacheLimit} + 1));
}

bool LoadedObjects::isDirty(const Entry& entry) const
{
    // A position is not reset when its object leaves the list, so it proves nothing alone: the
    // slot must exist and still hold this very object.
    return entry.dirtyPosition < m_dirty.size() && m_dirty[entry.dirtyPosition] == entry.object;
}

CIObject LoadedObjects::takeFromDirty(const Entry& entry)
{
    if (!isDirty(entry)) return {};
    const std::uint32_t position = entry.dirtyPosition;
    // The last object fills the gap: taking B from A, B, C, D leaves A, D, C, with D now at
    // position 1. The list therefore has no dependable order. Each listed object must have an
    // entry, as the result of find is used unchecked.
    m_entries.find(m_dirty.back()->getUIDRef())->dirtyPosition = position;
    std::swap(m_dirty[position], m_dirty.back());
    CIObject object = std::move(m_dirty.back());
    m_dirty.pop_back();
    return object;
}

CIObject LoadedObjects::takeFromCache(Entry& entry)
{
    const std::uint32_t node = std::exchange(entry.cached, NoNode);
    if (node == NoNode) return {};
    unlink(node);
    CIObject object = std::move(m_cache[node].object);
    // Free nodes are chained through newer: if 7 was the first free node, freeing 3 makes 3 the
    // first and 7 its successor. unlink must have read the old link by now.
    m_cache[node].newer = std::exchange(m_freeNodes, node);
    --m_cacheSize;
    return object;
}

// Nodes are named by index, so the links survive when the vector grows.
std::uint32_t LoadedObjects::pushNewest(CIObject object)
{
    std::uint32_t node = m_freeNodes;
    if (node != NoNode) {
        m_freeNodes = m_cache[node].newer;
    } else {
        node = static_cast<std::uint32_t>(m_cache.size());
        m_cache.emplace_back();
    }
    m_cache[node].object = std::move(object);
    linkNewest(node);
    ++m_cacheSize;
    return node;
}

// In an empty list the node becomes the oldest as well as the newest.
void LoadedObjects::linkNewest(std::uint32_t node)
{
    m_cache[node].newer = NoNode;
    m_cache[node].older = m_newest;
    (m_newest != NoNode ? m_cache[m_newest].newer : m_oldest) = node;
    m_newest = node;
}

// The node keeps its own links, so the caller must relink or free it next.
void LoadedObjects::unlink(std::uint32_t node)
{
    const CacheNode& links = m_cache[node];
    (links.newer != NoNode ? m_cache[links.newer].older : m_newest) = links.older;
    (links.older != NoNode ? m_cache[links.older].newer : m_oldest) = links.newer;
}
