// Finding, testing and setting the locks in a shared project. A lock on an item covers all that is below it.
#pragma once

#include "objstore/CIDB.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/server/ServerResult.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

using LockList = std::map<DBUID, eCIObjectType>;

/// Visits the items at and below `top` once each, a parent before its children and siblings in their order.
void forEachItem(const CIObject& top, const std::function<void(const CIItem&)>& visit);

/// The locks of the client that the database belongs to.
std::vector<DBUID> listOwnLocks(CIDB& database);

/// Adds the locked items at and below `object`: those of one owner, or for the null id those of all.
void collectLocks(const CIObject& object, LockList& locks, const DBUID& owner);

/// Whether the client that the database belongs to may lock an item. Its own locks further down do not hinder it.
[[nodiscard]] ServerResult checkLockable(CIDB& database, const DBUID& id);

enum class AncestorLocks { Ignore, Check };
[[nodiscard]] ServerResult checkLockableTree(const CIObject& object, const DBUID& owner, AncestorLocks ancestors);

/// Gives each item the record, which absorbs the locks below it; an empty record unlocks. Stops at the first id that
/// names no item, and leaves the earlier ones changed.
[[nodiscard]] ServerResult applyCheckoutInformation(const std::vector<DBUID>& ids, const ByteVector& record,
                                                    CIDB& database);
[[nodiscard]] ServerResult applyCheckoutInformationToSet(const std::set<DBUID>& ids, const ByteVector& record,
                                                         CIDB& database);

void clearDescendantLocks(const CIObject& object);

/// False when the id names no item.
bool clearLock(CIDB& database, const DBUID& id);

/// Makes the tasks and resources of a client file read-only, except for what the client has locked.
/// Returns the ids of those locks.
std::set<DBUID> applyServerLocks(const CIRoot& root, const DBUID& clientId);
