/*
 * Opens, merges, fingerprints and converts whole projects. A merge puts objects of one database
 * into the object cache of another, whose save then writes them in place of its own;
 * `letGoOfWhatTheFileLacks` walks the tree as that save would see it. The two functions that make
 * a new file lock both paths first, change the project only in memory, and write it to the target
 * path.
 */
#include "vu-ta/document/server/ProjectCopies.h"

#include "basekit/FileSystem.h"
#include "basekit/FreeAccessFile.h"
#include "basekit/XMLStream.h"
#include "planstore/files/PartFiles.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/document/server/ServerFile.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

/// An item that was moved into a cached object would be saved twice, and reading keeps whichever comes first.
void dropOldPlacesOfMovedItems(const CIObject& cached, CIDB& database)
{
    const auto isReplaced = [&](CIIObject& object) { return bool(database.findCachedObject(object.getUID())); };
    // Say task T was moved from group A to group B, and B is cached. T would still be written
    // under A, so it is detached there. If A is cached as well, its old version is not written
    // anyway and T can stay in it.
    forEachItem(cached, [&](const CIItem& item) {
        const CIObject old = item->isInlineObject() ? CIObject{} : database.getObject(item->getUID());
        if (!old || findAncestor(old, isReplaced)) return;
        if (const CIObject parent = old->getParent()) parent->detachChild(old.get());
    });
}

// Clears the server path and the client id only; the stamp and the lock records are left to the
// caller.
void unbind(const CIRoot& root)
{
    root->setServerFile({});
    root->setClientGuid({});
}

} // namespace

sptr<CIDB> openProjectFile(const std::wstring& path)
{
    std::vector<ParseErrorInfo> errors;
    return openZintraDb(path, false, errors);
}

bool saveAsOneFile(CIDB& database, const std::wstring& path)
{
    const CIObject root = database.getRoot();
    for (unsigned list = 0; list < root->getChildListCount(); ++list) {
        for (unsigned index = 0; index < root->getChildListSize(list); ++index)
            if (const CIObject child = root->getChildListItem(list, index)) database.keepObject(child.get());
    }
    const bool isSaved = database.exportXML(FileSystem::getFullPath(path));
    // Runs after a failed export too, which is why the result is held back until here.
    database.releaseKeptObjects();
    return isSaved;
}

void cacheObjects(CIDB& from, CIDB& to, const std::vector<DBUID>& ids)
{
    std::vector<CIObject> objects;
    for (const DBUID& id : ids)
        if (CIObject object = from.getObject(id)) objects.push_back(std::move(object));
    // All objects are cached before any old place is dropped, as `dropOldPlacesOfMovedItems` asks
    // the cache which parents are replaced. In a single loop, the answer would depend on the order
    // of the ids.
    for (const CIObject& object : objects)
        to.cacheObject(object.get());
    for (const CIObject& object : objects)
        dropOldPlacesOfMovedItems(object, to);
}

void cacheLockedObjects(CIDB& from, CIDB& to)
{
    cacheObjects(from, to, listOwnLocks(from));
}

std::vector<LetGo> letGoOfWhatTheFileLacks(CIDB& database)
{
    // What a save writes: the tree, with the objects of the cache in place of the database's own.
    std::vector<CIObject> saved;
    std::unordered_set<DBUID> held;
    for (std::vector<CIObject> waiting{database.getRoot()}; !waiting.empty();) {
        CIObject object = std::move(waiting.back());
        waiting.pop_back();
        // The first place where an id turns up counts, and a cycle ends here.
        if (!object || !held.insert(object->getUID()).second) continue;
        // Only the database's own objects are exchanged. What lies below a cached object comes
        // from the other database and is taken as it is.
        if (object->getDB() == &database)
            if (CIObject cached = database.findCachedObject(object->getUID())) object = std::move(cached);
        for (unsigned list = object->getChildListCount(); list-- > 0;)
            for (unsigned index = object->getChildListSize(list); index-- > 0;)
                waiting.push_back(object->getChildListItem(list, index));
        saved.push_back(std::move(object));
    }

    std::vector<LetGo> letGo;
    // A second pass, because a reference may name an object that the walk reaches later; `held`
    // has to be complete before anything counts as missing.
    for (const CIObject& object : saved) {
        if (!object->getDB()) continue; // gone with a reference that it could not do without
        // Taken first, as a link that cannot stand without its target leaves its task.
        CIObject holder = object;
        // Climbs to the nearest task or resource. An object that is in neither ends up with the
        // topmost object as its holder.
        while (holder && holder->getClassType() != eCIObjectType::Task &&
               holder->getClassType() != eCIObjectType::Resource && holder->getParent())
            holder = holder->getParent();
        LetGo found{.holder = std::move(holder), .name = object->getDisplayName()};
        const auto isMissing = [&](const DBUID& id) {
            if (held.contains(id)) return false;
            // An object may name the same missing target several times; it is listed once, in the
            // order of first mention.
            if (std::ranges::count(found.targets, id) == 0) found.targets.push_back(id);
            return true;
        };
        if (object->giveUpReferences(isMissing)) letGo.push_back(std::move(found));
    }
    return letGo;
}

// Zero stands for each kind of failure, so two zeros do not show that two objects are alike.
std::uint64_t fingerprintOf(const CIObject& object)
{
    FreeAccessFile memory;
    XMLStream xml;
    if (!object || !memory.create(nullptr)) return 0;
    xml.open(memory);
    if (!object->writeXml(xml, false, true) || !xml.close()) return 0;
    // FNV-1a, the same on every machine and in every build.
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::uint32_t index = 0; index < memory.getSize(); ++index)
        hash = (hash ^ static_cast<unsigned char>(memory.getDataPointer()[index])) * 1099511628211ULL;
    return hash;
}

// Takes the record off the live item for the time of the writing and puts it back afterwards, so
// nothing may return in between. Records of items further down still count.
std::uint64_t contentFingerprintOf(const CIObject& object)
{
    const CIItem item{object};
    if (!item) return fingerprintOf(object);
    const ByteVector record = item->getCheckoutInformation();
    item->setCheckoutInformation({});
    const std::uint64_t fingerprint = fingerprintOf(object);
    item->setCheckoutInformation(record);
    return fingerprint;
}

ServerResult createServerFile(const std::wstring& localPath, const std::wstring& serverPath)
{
    ServerFile lockClient;
    ServerFile lockServer;
    if (!lockClient.openLockFile(localPath) || !lockServer.openLockFile(serverPath)) return ServerResult::FileLocked;
    // Tested under the lock, so that another job that takes the same lock cannot create the file
    // between this test and the save.
    if (FileSystem::existsFile(serverPath)) return ServerResult::FileOperationFailed;
    const sptr<CIDB> database = openProjectFile(localPath);
    if (!database) return ServerResult::OpenFailed;

    unbind(rootOf(*database));
    rootOf(*database)->setServerProject(true);
    const bool isSaved = saveAsOneFile(*database, serverPath);
    database->close(false, true);
    return isSaved ? ServerResult::Success : ServerResult::SaveFailed;
}

bool createUnboundCopy(const std::wstring& localPath, const std::wstring& targetPath)
{
    ServerFile lockClient;
    ServerFile lockTarget;
    if (isSameFile(targetPath, localPath) || !lockClient.openLockFile(localPath)) return false;
    // The target gets a lock of its own only when the client file's lock does not cover it
    // already.
    if (!lockClient.covers(targetPath) && !lockTarget.openLockFile(targetPath)) return false;
    const sptr<CIDB> database = openProjectFile(localPath);
    if (!database) return false;

    const CIRoot root = rootOf(*database);
    // Must be read before `unbind`, which empties the path that it compares with.
    const bool isServerFile = isSameFile(targetPath, root->getServerFile());
    unbind(root);
    setServerFileStamp(root, {});
    clearDescendantLocks(root);
    // The refusal is carried in the flag instead of returning at once, so the database is closed
    // on this path too.
    const bool isSaved = !isServerFile && saveAsOneFile(*database, targetPath);
    database->close(false, true);
    return isSaved;
}
