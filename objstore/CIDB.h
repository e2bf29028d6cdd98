// The object database: the home of a project's objects, their undo history and their files.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/Export.h"
#include "basekit/sptr.h"
#include "objstore/CIDBObjectFactory.h"
#include "objstore/CIDataEventCallback.h"
#include "objstore/CIIObject.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class ObjectStream;

// Objects are loaded from a working store on demand. Changes stay in memory until a commit writes them to that store
// as one undo step; only save and exportXML touch the user's files. A database takes no lock: apart from addRef and
// release, it is used by one thread at a time.
class CIDB {
public:
    virtual int addRef() = 0;
    virtual int release() = 0;

    // Finding objects

    virtual CIObject getRoot() = 0;
    // Null for the null id, an unknown id, an object that cannot be loaded and, unless asked for, a removed one.
    virtual CIObject getObject(const DBUID& id, bool includeRemoved = false) = 0;
    // False from the moment an object is removed.
    virtual bool containsObject(const CIIObject* object) const = 0;
    // The id of a removed object stays taken until the next commit.
    virtual bool containsId(const DBUID& id) const = 0;

    // Adding and removing objects

    // A new object from the factory, not yet inserted.
    virtual CIObject createObject(eCIObjectType type) = 0;
    virtual void setRoot(CIIObject* root) = 0;
    // Attaches the object under the id, or under a fresh one when the id is null or taken.
    virtual void insertObject(CIIObject* object, const DBUID& id = {}) = 0;
    // Takes in an object that the caller has attached under its stored id, without telling the listener. A taken id
    // other than the root's is logged and refused; the caller then detaches the object.
    [[nodiscard]] virtual bool insertLoadedObject(CIIObject* object) = 0;
    // Makes room for that many objects more, before a batch of them is inserted.
    virtual void reserveObjects(std::size_t count) = 0;
    // Starts to bring into the cache where insertLoadedObject puts the object of that id, for a batch that knows the
    // ones to come: in a large database each insertion otherwise waits for memory.
    virtual void prefetchLoadedObject(const DBUID& id) const = 0;
    // Removes and detaches the object and all below it. What refers into that subtree from outside lets go of it first,
    // in the same step (CIIObject::giveUpReferences). False for an object that this database does not hold, and while a
    // referrer outside may not change, which would be left naming what is gone.
    virtual bool removeObject(CIIObject* object) = 0;
    // The same for several objects at once, all or none, as one removal: what one of them refers to in another needs
    // not let go first. Once everything outside has let go, the objects leave in order, and `around` is called with
    // the index of each just before it leaves and again, with `left` true, just after the listener has heard of it.
    virtual bool removeObjects(std::span<CIIObject* const> objects,
                               const std::function<void(std::size_t index, bool left)>& around = {}) = 0;
    // The first object in the tree's order outside the subtree that refers into it, or into what would go with it, and
    // may not change; null when there is none. What `stays` picks is left out of the subtree, with all below it. The
    // object that it refers to, the top or one inside, goes to `target` when that is given.
    virtual CIObject findFixedReferrer(CIIObject* top, const std::function<bool(CIIObject&)>& stays = {},
                                       CIObject* target = nullptr) = 0;
    // Drops the object from memory, and so destroys it. For an object to call when its count has fallen to 1.
    virtual void unloadObject(CIIObject* object) = 0;

    // Copies are inserted inside this nestable bracket. Its outermost end calls remapReferences on each of them, then
    // dropUnresolvedReferences and, if any had to take a fresh id, reports them all as added.
    virtual void beginIdMapping() = 0;
    virtual void endIdMapping() = 0;

    // References

    // Notes a reference whose target may not have been read yet.
    virtual void addDeferredLink(const DBUID& referrer, const DBUID& target) = 0;
    // Registers the noted references with those targets that exist, and commits.
    [[nodiscard]] virtual bool resolveDeferredLinks() = 0;
    // Makes the target forget one reference of `from`.
    virtual void notifyReferencedObject(CIIObject* from, const DBUID& target) = 0;

    // Change notification

    // Marks the object for the next commit, drops the redo steps and tells the listener.
    virtual void notifyChange(CIIObject* object, eChangeType change) = 0;
    // Only tells the listener.
    virtual void notifyChildChange(CIIObject* object, eChangeType change) = 0;
    virtual bool notifyAdded(CIIObject* object) = 0;
    virtual bool notifyRemoved(CIIObject* object) = 0;
    // While off, notifyChange and notifyChildChange do nothing at all.
    virtual void enableChangeNotification(bool enable) = 0;
    // The one listener, or null. It must outlive its registration.
    virtual void setEventCallback(CIDataEventCallback* listener) = 0;
    // A nestable bracket that silences the listener.
    virtual void suspendEvents() = 0;
    virtual void resumeEvents() = 0;
    // Grows with every insertion, removal and notification.
    virtual unsigned getModificationCount() const = 0;

    // Commits and undo

    // A nestable bracket inside which commits do nothing. Both return the new depth.
    virtual int beginUpdate() = 0;
    virtual int endUpdate() = 0;
    // Stores the pending changes as one undo step. After a failure all of them are still pending.
    [[nodiscard]] virtual bool commitChanges(std::wstring_view label = {}) = 0;
    // Drops the history, whichever way it switches; a project that was only opened so far then counts as unmodified.
    virtual void enableUndo(bool enable) = 0;
    virtual unsigned getUndoCount() const = 0;
    virtual unsigned getRedoCount() const = 0;
    // Whether the object of the id has gone because its creation was undone, so that a redo brings it back.
    virtual bool isCreationUndone(const DBUID& id) const = 0;
    // False, with nothing changed, when the working store cannot be read. Having no step is no failure.
    [[nodiscard]] virtual bool undo() = 0;
    [[nodiscard]] virtual bool redo() = 0;
    virtual void clearUndo() = 0;
    virtual void clearRedo() = 0;
    // Appends the pending changes, for applyChanges of another database.
    virtual void writeChanges(ObjectStream& stream) = 0;
    // Makes the streamed changes pending here. Stops before the first damaged record and returns false.
    [[nodiscard]] virtual bool applyChanges(ObjectStream& stream) = 0;

    // Files

    // Whether the document was opened with openObjectDB, so that save writes it; otherwise exportXML does.
    virtual bool isBlockFileDocument() const = 0;
    virtual bool isReadOnly() const = 0;
    // The user's file in either format; empty for a database that lives in memory.
    virtual const std::wstring& getDocumentFileName() const = 0;
    virtual const std::wstring& getStorageFileName() const = 0;
    virtual void setVersion(unsigned version) = 0;
    virtual unsigned getVersion() const = 0;
    // Whether there are changes since the last successful exportXML, or save of a block-file document.
    virtual bool isModified() const = 0;
    // Ends a save of several files of which one failed: isModified is true until the next file is saved.
    virtual void markSaveFailed() = 0;
    // Commits. A block-file document is then replaced as a whole, or left as it was.
    [[nodiscard]] virtual bool save() = 0;
    [[nodiscard]] virtual bool saveWithLabel(std::wstring_view label) = 0;
    // Writes the root and its kept children. The file is replaced as a whole, or left as it was. An empty path means
    // the document, unless that is a block file; a relative one starts from the document's folder.
    [[nodiscard]] virtual bool exportXML(const std::wstring& path = {}) = 0;
    // Drops what is not committed, detaches all objects and deletes the working copy. The document is never written
    // or deleted: the arguments concern only the temporary store of createObjectDB, which (true, false) leaves behind
    // as a block file under the storage file name. False when that could not be written.
    virtual bool close(bool save, bool deleteFile) = 0;
    virtual void addMonitoredFile(const std::wstring& path) = 0;
    // The OR of MonitoredFile::checkChange over the monitored files: 1 changed, 2 unreadable.
    virtual int checkMonitoredFiles() = 0;
    // The files beside the document that were read into this database or written from it, and so may be replaced.
    virtual void addPartFile(const std::wstring& path) = 0;
    virtual bool isPartFile(const std::wstring& path) const = 0;
    // Writes the heading of a report; there are no checks yet.
    virtual bool checkDatabase(const std::wstring& reportFile) = 0;

    // The kept objects are the children of the root that exportXML writes.

    virtual void keepObject(CIIObject* object) = 0;
    virtual bool isObjectKept(const CIIObject* object) const = 0;
    virtual void releaseKeptObjects() = 0;

    // A cached object, usually of another database, is written as XML in place of the one with its id.

    virtual void cacheObject(CIIObject* object) = 0;
    virtual CIObject findCachedObject(const DBUID& id) const = 0;
    virtual void clearObjectCache() = 0;

    // Clipboard

    // Places the whole database as UTF-8 XML, ended by a zero byte.
    [[nodiscard]] virtual bool copyToClipboard(HWND owner, UINT format) = 0;
    // Only probes whether the clipboard can be read.
    virtual bool readClipboard(HWND owner, UINT format) = 0;

    // Reserved for later use

    virtual void reserved2() {}
    virtual void reserved3() {}
    virtual bool reserved14() { return false; }
    virtual void reserved58(int /*unused*/) {}

protected:
    ~CIDB() = default;
};

// An empty database for the XML document at `path`, working in a temporary file; with an empty path, in memory.
// Null when the working store cannot be made.
[[nodiscard]] OBJSTORE_API sptr<CIDB> createObjectDB(const std::wstring& path, CIDBObjectFactory* factory);

// The database in a block file; null when the file is missing, damaged or cannot be copied for working.
[[nodiscard]] OBJSTORE_API sptr<CIDB> openObjectDB(const std::wstring& path, CIDBObjectFactory* factory, bool readOnly);

// Deletes the working copies in the Temp folder that databases left when their program was ended, and the temporary
// files of replacements there: those that no running program holds open. Returns how many went.
OBJSTORE_API unsigned removeLeftoverWorkingCopies();

// Whether the file starts with the signature of a block file.
OBJSTORE_API bool checkForBinaryFile(const std::wstring& path);

// How many loaded objects that nobody holds stay in memory, for the databases made from now on.
OBJSTORE_API void setCacheSize(unsigned objects);
