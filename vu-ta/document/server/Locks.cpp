/*
 * Walks the object tree to find, test, set and clear the lock records of items. Nearly all of it
 * rests on `walkItemsBelow`, which keeps its own stack and lets the visitor decide whether to go
 * deeper. The tests compare records with a client id through `getLockState`, while the setters
 * write a ready-made record and clear those below it. Changes are made to the open database;
 * nothing here saves it.
 */
#include "vu-ta/document/server/Locks.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/ServerBinding.h"

#include <ranges>
#include <unordered_set>

namespace {

// The visitor's answer: whether the children of the item just visited are to be walked too.
enum class Walk { Descend, Skip };

/// Visits the items below `top`, each before its children. Files can be deep or, when damaged, cyclic, so this does
/// not recurse and meets no object twice.
template <class Visit>
void walkItemsBelow(const CIObject& top, Visit visit)
{
    std::vector<CIItem> pending;
    // Starting with the id of `top` keeps a cycle that leads back to it from visiting it as its
    // own descendant.
    std::unordered_set<DBUID> seen{top->getUID()};
    const auto pushChildren = [&](const CIObject& parent) {
        // Pushed backwards because the stack gives back the last one first. Of the children A, B,
        // C, A is popped first, and its children then lie above B, so they are visited before B.
        for (unsigned list = parent->getChildListCount(); list-- > 0;) {
            for (unsigned index = parent->getChildListSize(list); index-- > 0;) {
                CIItem item{parent->getChildListItem(list, index)};
                // Ids are noted when pushed, not when visited, so an item listed under two parents
                // waits on the stack only once. Inline objects pass without the id test. A child
                // that is no item is dropped, and with it all that lies below it.
                if (item && (item->isInlineObject() || seen.insert(item->getUID()).second))
                    pending.push_back(std::move(item));
            }
        }
    };
    pushChildren(top);
    while (!pending.empty()) {
        const CIItem item = std::move(pending.back());
        pending.pop_back();
        if (visit(item) == Walk::Descend) pushChildren(item);
    }
}

bool isLocked(CIIObject& object)
{
    const CIIItem* item = interfaceCast<CIIItem>(&object);
    return item && !item->getCheckoutInformation().empty();
}

} // namespace

void forEachItem(const CIObject& top, const std::function<void(const CIItem&)>& visit)
{
    // A `top` that is no item is not visited itself, but its children still are.
    if (const CIItem item{top}) visit(item);
    walkItemsBelow(top, [&](const CIItem& item) {
        visit(item);
        return Walk::Descend;
    });
}

std::vector<DBUID> listOwnLocks(CIDB& database)
{
    const CIRoot root = rootOf(database);
    LockList locks;
    collectLocks(root, locks, getClientId(root));
    const auto ids = std::views::keys(locks);
    return {ids.begin(), ids.end()};
}

void collectLocks(const CIObject& object, LockList& locks, const DBUID& owner)
{
    if (!object) return;
    forEachItem(object, [&](const CIItem& item) {
        // A null owner asks for any record at all; otherwise the owner in the record has to match.
        const bool isWanted = owner.isNull() ? isLocked(*item) : getLockState(item, owner) == LockState::LockedByClient;
        if (isWanted) locks[item->getUID()] = item->getClassType();
    });
}

ServerResult checkLockable(CIDB& database, const DBUID& id)
{
    return checkLockableTree(database.getObject(id), getClientId(rootOf(database)), AncestorLocks::Check);
}

// Looks upwards first, then down. A lock above already covers the object, so its owner decides the
// answer; below, only locks of other clients hinder. If this client holds a group, asking for a
// task in it gives AlreadyLocked, while asking for the group's parent gives Success unless another
// client holds something in there.
ServerResult checkLockableTree(const CIObject& object, const DBUID& owner, AncestorLocks ancestors)
{
    if (!object) return ServerResult::NoSuchItem;
    if (ancestors == AncestorLocks::Check) {
        // Under `Ignore` an object that is no item passes, and just the items below it are tested.
        if (!CIItem{object}) return ServerResult::NoSuchItem;
        if (const CIItem locked{findAncestor(object, isLocked)}) {
            const bool isOwn = getLockState(locked, owner) == LockState::LockedByClient;
            return isOwn ? ServerResult::AlreadyLocked : ServerResult::LockedByOther;
        }
    }
    ServerResult result = ServerResult::Success;
    forEachItem(object, [&](const CIItem& item) {
        if (getLockState(item, owner) == LockState::LockedByOther) result = ServerResult::LockedByOther;
    });
    return result;
}

ServerResult applyCheckoutInformation(const std::vector<DBUID>& ids, const ByteVector& record, CIDB& database)
{
    for (const DBUID& id : ids) {
        const CIItem item{database.getObject(id)};
        if (!item) return ServerResult::NoSuchItem;
        item->setCheckoutInformation(record);
        // Unlocking leaves the locks below as they are; only a new lock absorbs them.
        if (!record.empty()) clearDescendantLocks(item);
    }
    return ServerResult::Success;
}

ServerResult applyCheckoutInformationToSet(const std::set<DBUID>& ids, const ByteVector& record, CIDB& database)
{
    return applyCheckoutInformation({ids.begin(), ids.end()}, record, database);
}

void clearDescendantLocks(const CIObject& object)
{
    walkItemsBelow(object, [](const CIItem& item) {
        item->setCheckoutInformation({});
        return Walk::Descend;
    });
}

bool clearLock(CIDB& database, const DBUID& id)
{
    return applyCheckoutInformation({id}, {}, database) == ServerResult::Success;
}

std::set<DBUID> applyServerLocks(const CIRoot& root, const DBUID& clientId)
{
    // Everything is made read-only before the walk, which then opens up the locked items. The
    // other way round, this would take their write access away again.
    if (const CIResourceRoot resources = root->getResourceRoot()) resources->setWritable(false, true);
    if (const CIProjectRoot project = root->getProjectRoot()) project->setWritable(false, true);

    std::set<DBUID> locked;
    walkItemsBelow(root, [&](const CIItem& item) {
        if (getLockState(item, clientId) != LockState::LockedByClient) return Walk::Descend;
        locked.insert(item->getUID());
        item->setWritable(true, true);
        // The lock covers all below it, so nothing further down needs a look. When a task and its
        // subtask both carry this client's record, only the task's id is returned.
        return Walk::Skip;
    });
    return locked;
}
