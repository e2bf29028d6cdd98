// The one implementation of the object database. CIDBImpl.cpp holds its objects and their notifications,
// CIDBImplHistory.cpp its commits and undo, and CIDBImplFiles.cpp its files.
#pragma once

#include "basekit/IdSet.h"
#include "basekit/IdTable.h"
#include "basekit/MonitoredFile.h"
#include "objstore/BlockIndex.h"
#include "objstore/ByteChunks.h"
#include "objstore/CIDB.h"
#include "objstore/ChangeLogger.h"
#include "objstore/ChangeNotifier.h"
#include "objstore/LoadedObjects.h"
#include "objstore/MemBlockFile.h"
#include "objstore/ObjectStream.h"
#include "objstore/RemoveTransaction.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class CIDBImpl final : public CIDB {
public:
    // Of use only after create or open has succeeded.
    explicit CIDBImpl(CIDBObjectFactory* factory);
    [[nodiscard]] bool create(const std::wstring& path);
    [[nodiscard]] bool open(const std::wstring& path, bool readOnly);

    int addRef() override;
    int release() override;

    CIObject getRoot() override { return getObject(m_rootId, true); }
    CIObject getObject(const DBUID& id, bool includeRemoved) override;
    bool containsObject(const CIIObject* object) const override;
    bool containsId(const DBUID& id) const override { return m_index.contains(id); }

    CIObject createObject(eCIObjectType type) override { return m_factory->createObject(type); }
    void setRoot(CIIObject* root) override;
    void insertObject(CIIObject* object, const DBUID& id) override;
    bool insertLoadedObject(CIIObject* object) override;
    void reserveObjects(std::size_t count) override;
    void prefetchLoadedObject(const DBUID& id) const override;
    bool removeObject(CIIObject* object) override;
    bool removeObjects(std::span<CIIObject* const> objects,
                       const std::function<void(std::size_t index, bool left)>& around) override;
    CIObject findFixedReferrer(CIIObject* top, const std::function<bool(CIIObject&)>& stays, CIObject* target) override;
    void unloadObject(CIIObject* object) override { m_loaded.erase(*object); }
    void beginIdMapping() override;
    void endIdMapping() override;

    void addDeferredLink(const DBUID& referrer, const DBUID& target) override;
    bool resolveDeferredLinks() override;
    void notifyReferencedObject(CIIObject* from, const DBUID& target) override;

    void notifyChange(CIIObject* object, eChangeType change) override;
    void notifyChildChange(CIIObject* object, eChangeType change) override;
    bool notifyAdded(CIIObject* object) override;
    bool notifyRemoved(CIIObject* object) override;
    void enableChangeNotification(bool enable) override { m_notifiesChanges = enable; }
    void setEventCallback(CIDataEventCallback* listener) override { m_notifier.setListener(listener); }
    void suspendEvents() override { m_notifier.suspend(); }
    void resumeEvents() override { m_notifier.resume(); }
    unsigned getModificationCount() const override { return m_notifier.getCount(); }

    int beginUpdate() override { return ++m_updateDepth; }
    int endUpdate() override { return --m_updateDepth; }
    bool commitChanges(std::wstring_view label) override;
    void enableUndo(bool enable) override;
    unsigned getUndoCount() const override { return m_log.getUndoCount(); }
    unsigned getRedoCount() const override { return m_log.getRedoCount(); }
    bool isCreationUndone(const DBUID& id) const override { return m_log.redoCreates(id); }
    bool undo() override { return takeStep(StepDirection::Undo); }
    bool redo() override { return takeStep(StepDirection::Redo); }
    void clearUndo() override;
    void clearRedo() override;
    void writeChanges(ObjectStream& stream) override;
    bool applyChanges(ObjectStream& stream) override;

    bool isBlockFileDocument() const override { return m_isBlockFileDocument; }
    bool isReadOnly() const override { return !m_file || m_file->isReadOnly(); }
    const std::wstring& getDocumentFileName() const override { return m_documentName; }
    const std::wstring& getStorageFileName() const override { return m_storageName; }
    void setVersion(unsigned version) override { m_version = version; }
    unsigned getVersion() const override { return m_version; }
    bool isModified() const override
    {
        return (!m_loaded.getDirty().empty() && !isPendingSaved()) || m_log.getCurrentStateId() != m_savedState;
    }
    void markSaveFailed() override;
    bool save() override { return saveWithLabel({}); }
    bool saveWithLabel(std::wstring_view label) override;
    bool exportXML(const std::wstring& path) override;
    bool close(bool save, bool deleteFile) override;
    void addMonitoredFile(const std::wstring& path) override { m_monitoredFiles.emplace_back(path); }
    int checkMonitoredFiles() override;
    void addPartFile(const std::wstring& path) override;
    bool isPartFile(const std::wstring& path) const override;
    bool checkDatabase(const std::wstring& reportFile) override;

    void keepObject(CIIObject* object) override;
    bool isObjectKept(const CIIObject* object) const override { return m_kept.contains(object); }
    void releaseKeptObjects() override { m_kept.clear(); }

    void cacheObject(CIIObject* object) override;
    CIObject findCachedObject(const DBUID& id) const override;
    void clearObjectCache() override { m_substitutes.clear(); }

    bool copyToClipboard(HWND owner, UINT format) override;
    bool readClipboard(HWND owner, UINT format) override;

private:
    // An object that undo or redo concerns, with where the record lies that it is to take if it is in memory and stays.
    struct StepTarget {
        BlockChange change;
        CIObject object;
        std::span<const std::uint8_t> record; // in the records of the step, for an object that is read again
    };

    ~CIDBImpl();

    bool holds(const CIIObject* object) const;
    BlockOffset findBlock(const DBUID& id) const;
    CIObject loadObject(const DBUID& id);
    CIObject readObject(const DBUID& id, eCIObjectType type, ObjectStream& record);
    struct OutsideLink {
        DBUID referrer;
        DBUID target;
    };
    // The references into the subtree from outside it, each referrer once for each target; and, since a referrer that
    // cannot stand without its target goes too, the references into what goes that way.
    std::vector<OutsideLink> linksInto(std::span<CIIObject* const> tops, const std::function<bool(CIIObject&)>& stays);
    // In the order of their ids.
    std::vector<CIObject> collectSubtree(CIIObject& top, RemoveTransaction& transaction);
    void takeOut(CIIObject& object);

    bool hasPendingChanges() const { return !m_loaded.getDirty().empty() || !m_removed.empty(); }
    [[nodiscard]] std::optional<std::vector<BlockChange>> writeDirtyObjects();
    void commitChange(const BlockChange& change);
    void releaseBlocks(const std::vector<BlockOffset>& blocks);
    [[nodiscard]] bool takeStep(StepDirection direction);
    // The records go into `records`, in place of an allocation for each of the tens of thousands that a large step
    // reads.
    [[nodiscard]] std::optional<std::vector<StepTarget>> readStep(StepDirection direction, ByteChunks& records);
    void reread(StepTarget& target, std::span<const std::uint8_t> record, StepDirection direction);
    void loadRestored(const std::vector<StepTarget>& targets);
    void reportStep(const std::vector<StepTarget>& targets);
    [[nodiscard]] bool applyObjectRecord(const DBUID& id, ObjectStream& stream);

    void markSaved();
    // Whether the last export wrote the pending changes, and nothing has changed since. What changes nothing that is
    // stored, such as the findings of a check, does not count.
    bool isPendingSaved() const { return m_pendingSavedAt == countChanges(); }
    unsigned countChanges() const { return getModificationCount() - m_unstoredChanges; }
    // No position in the history is the saved one any more.
    void forgetSavedState() { m_savedState = DBUID::create(); }
    [[nodiscard]] bool saveBlockFile();
    std::wstring resolveExportPath(const std::wstring& path) const;

    std::atomic<int> m_references = 0;
    sptr<CIDBObjectFactory> m_factory;

    std::unique_ptr<MemBlockFile> m_file; // null once closed
    BlockIndex m_index;                   // every object of the database, in memory or not
    DBUID m_rootId;
    ObjectStream m_readStream;
    ObjectStream m_writeStream;

    LoadedObjects m_loaded;
    IdTable<CIObject> m_removed; // removed since the last commit; detached, but still in the index
    IdSet m_leaving;             // the subtree that a removal is taking out, while it lets go of itself
    std::unordered_map<const CIIObject*, CIObject> m_kept;
    std::unordered_map<DBUID, CIObject> m_substitutes;
    std::vector<RemoveTransaction::Link> m_deferredLinks;

    int m_batchDepth = 0;
    IdMap m_batchIds;
    bool m_batchKeptId = false;
    std::vector<CIObject> m_batchObjects;

    ChangeNotifier m_notifier;
    bool m_notifiesChanges = true;

    ChangeLogger m_log;
    bool m_recordsUndo = true;
    bool m_inTransaction = false;
    int m_updateDepth = 0;
    DBUID m_savedState;
    bool m_saveAttempted = false;
    std::optional<unsigned> m_pendingSavedAt; // countChanges when an export wrote what was not committed
    unsigned m_unstoredChanges = 0;           // the notifications that marked nothing

    std::wstring m_documentName;
    std::wstring m_storageName;
    bool m_isBlockFileDocument = false;
    unsigned m_version = 0;
    std::vector<MonitoredFile> m_monitoredFiles;
    std::vector<std::wstring> m_partFiles;
};
