// Holds the open project and its view model, and turns the project's changes into calculations and view updates.
#pragma once

#include "objstore/CIDataEventCallback.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/ProjectClipboard.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <map>
#include <unordered_map>
#include <vector>

/// The program has one, which a `DocumentScope` makes known; an export makes another over the same database.
class DatabaseManagerImpl final : public DatabaseManager, CIDataEventCallback {
public:
    explicit DatabaseManagerImpl(const UiResources& resources);
    DatabaseManagerImpl(const DatabaseManagerImpl&) = delete;
    DatabaseManagerImpl& operator=(const DatabaseManagerImpl&) = delete;
    ~DatabaseManagerImpl();

    /// The frame takes itself out again, with null, before it goes.
    void setMainFrame(DocumentHost* frame) { m_frame = frame; }

    /// Before `attachDatabase`.
    void restoreFromProjectSetting(const CIProjectSetting& setting);
    /// Nothing is scheduled, but calculated values are filled in, which leaves changes pending: to open a project
    /// unmodified, commit and call `CIDB::enableUndo` afterwards. Only one manager can be the database's listener.
    void attachDatabase(sptr<CIDB> database, bool becomeListener);
    /// Fills in the calculated values of a project that is still to be attached, so that they are stored with what was
    /// read; `attachDatabase` then takes them as they are. A project that is not attached after all is let go of with
    /// `closeProject`.
    void calculateFirst(const CIRoot& root, unsigned referenceDay);
    /// Today, or the setting's status date; today without a setting.
    static unsigned referenceDayOf(const CIProjectSetting& setting);
    /// Before `closeProject`.
    void saveToProjectSetting(const CIProjectSetting& setting);
    /// Lets go of the project, which is neither saved nor closed.
    void closeProject();

    sptr<CIDB> getDatabase() const override { return m_database; }
    CIRoot getRoot() const override { return m_root; }
    CIObject getObject(const DBUID& id) const override;
    CIProjectSetting getProjectSetting() const override;
    unsigned getReferenceDay() const override;
    ProjectCalculation& getProjectCalculation() override { return m_model.getProjectCalculation(); }

    DataModel& getDataModel() override { return m_model; }
    TaskFilter& getTaskFilter() override { return m_model.getTaskFilter(); }
    CIObject getCurrentObject() const override { return m_model.getCurrentObject(); }
    bool showItemById(const DBUID& id, bool onlyIfShown = false) override;
    void clearPendingSelection() override { m_model.clearPendingSelection(); }
    void addModelUpdateFlags(eModelUpdate flags) override { m_model.addUpdateFlags(flags); }
    void updateViews(eModelUpdate flags) override { m_model.smartUpdate(eViewUpdate::None, flags); }

    void beginModelUpdate(bool keepPosition) override;
    void endModelUpdate(bool noCalculation) override;
    void runCalculation(const std::function<void()>& calculation) override;
    int suspendEvents() override { return ++m_suspendCount; }
    bool areEventsSuspended() const override { return m_suspendCount > 0; }
    bool resumeEvents() override;
    bool commitChanges() override;
    const std::wstring& getCommitFailure() const override { return m_commitFailure; }
    bool undo() override;
    bool redo() override;

    [[nodiscard]] bool copyToClipboard(const CIObject& object, bool additional) override;
    bool canPaste() const override;
    bool paste() override;
    void copyTextToClipboard(std::wstring_view text) override;

    void setObjectKey(ObjectKey key, const CIObject& object) override;
    bool hasObjectKey(ObjectKey key) const override { return m_keyObjects.contains(key); }
    CIObject getObjectByKey(ObjectKey key) const override;
    void removeObjectKey(ObjectKey key) override { m_keyObjects.erase(key); }
    std::vector<DBUID> getRecentResourceIds() const override { return m_recentResourceIds; }
    std::vector<CIResource> getRecentResources() const override;

    void setObjectMessages(const MessageCollector& messages) override;
    void addObjectMessage(const CheckMessage& message) override;
    const std::vector<ObjectMessage>* getObjectMessages(const DBUID& id) const override;

    void setEditFocus(HWND editor, HWND returnTo) override;
    HWND getEditFocusWindow() const override { return m_editFocusWindow; }
    HWND getFocusReturnWindow() const override { return m_focusReturnWindow; }
    void addEventTarget(DbEventTarget& target) override;
    void removeEventTarget(DbEventTarget& target) override { std::erase(m_eventTargets, &target); }
    void showObjectLine(const CIObject& object, unsigned line) override;

    DocumentHost* getMainFrame() const override { return m_frame; }
    void showHelpTopic(std::wstring_view page) override;
    bool postShowItem(bool flag) override;

private:
    struct PendingEvent {
        CIObject object;
        eChangeType change;
        bool isResult; ///< written by a calculation or a check
    };

    void onObjectChanged(CIIObject* object, eChangeType change) override;
    void onObjectRemoved(CIIObject* object) override;
    void onObjectAdded(CIIObject* object) override;
    void onObjectRestored(CIIObject* object) override;

    void receive(CIIObject* object, eChangeType change);
    void updateCalculation(bool noCalculation);
    unsigned reactTo(const std::vector<PendingEvent>& events);
    void calculate(unsigned reactions);
    void markRelatedRows(const PendingEvent& event);
    void markMovedTask(const CITask& task);

    void stopListening();
    bool takeUndoStep(bool (CIDB::*step)());
    bool storeBeforeStep();
    void showSingleRestoredItem();
    void noteRecentResource(const DBUID& id);
    HWND getFrameWindow() const;
    void reportFailure(std::wstring_view what) const;
    std::wstring failureReason() const;
    /// Why the last commit failed, with the working copy and what the user can do; for the error that it left.
    std::wstring describeCommitFailure() const;
    /// Why an undo or redo step could not be taken; for the error that it left.
    std::wstring describeStepFailure() const;

    // First, so that it goes after every handle on its objects.
    sptr<CIDB> m_database;
    CIRoot m_root;
    CIRoot m_calculatedFirst; ///< by `calculateFirst`, until it is attached
    bool m_isChangeListener = false;
    DocumentHost* m_frame = nullptr;
    DataModel m_model;
    ProjectClipboard m_clipboard;

    std::vector<PendingEvent> m_pendingEvents;
    std::vector<CIObject> m_restoredObjects;
    int m_suspendCount = 0;
    int m_updateDepth = 0;
    bool m_inUpdate = false; ///< the manager itself is at work, and changes only mark their rows
    bool m_isCalculating = false;
    bool m_collectUndoResults = false;
    bool m_objectsCameOrWent = false;   ///< in the undo step being taken
    bool m_dependenciesChanged = false; ///< in the undo step being taken
    std::wstring m_commitFailure;

    std::map<ObjectKey, CIObject> m_keyObjects;
    std::vector<DBUID> m_recentResourceIds;
    std::unordered_map<DBUID, std::vector<ObjectMessage>> m_objectMessages;
    std::vector<DbEventTarget*> m_eventTargets;
    HWND m_editFocusWindow = nullptr;
    HWND m_focusReturnWindow = nullptr;
};
