// The open project as every window sees it: its objects, the current one, undo, the clipboard and update brackets.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/sptr.h"
#include "config/ProjectSetting.h"
#include "objstore/CIDB.h"
#include "planstore/model/Handles.h"
#include "schedcore/MessageCollector.h"
#include "vu-ta/document/viewmodel/UpdateFlags.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DataModel;
class DbEventTarget;
class DocumentHost;
class ProjectCalculation;
class TaskFilter;

/// The objects that commands remember from one use to the next.
enum class ObjectKey {
    LastAssignedResource = 1,
    DependencySource = 2,
};

/// What the last project check said about an object.
struct ObjectMessage {
    unsigned number = 0;
    eCheckState level = eCheckState::None;
    std::wstring text;
};

/// Without an open project, every operation gives an empty handle or false and does nothing else.
class DatabaseManager {
public:
    // The project

    virtual sptr<CIDB> getDatabase() const = 0;
    virtual CIRoot getRoot() const = 0;
    /// Empty for an unknown id and for a removed object.
    virtual CIObject getObject(const DBUID& id) const = 0;
    CIObject getObjectByIdText(std::wstring_view text) const { return getObject(hexStringToUid(text)); }
    /// Empty without a main window.
    virtual CIProjectSetting getProjectSetting() const = 0;
    /// The day against which progress is judged: today, or the project's status date.
    virtual unsigned getReferenceDay() const = 0;
    virtual ProjectCalculation& getProjectCalculation() = 0;

    // The view model

    virtual DataModel& getDataModel() = 0;
    virtual TaskFilter& getTaskFilter() = 0;
    virtual CIObject getCurrentObject() const = 0;
    /// Makes the object current and its row visible. False when there is no such object.
    virtual bool showItemById(const DBUID& id, bool onlyIfShown = false) = 0;
    virtual void clearPendingSelection() = 0;
    /// For the next update.
    virtual void addModelUpdateFlags(eModelUpdate flags) = 0;
    virtual void updateViews(eModelUpdate flags) = 0;

    // Changing the model. Guards.h has the brackets as scopes.

    /// Until the outermost update ends, changes are only queued. With `keepPosition`, whatever is then in the current
    /// row is selected, unless an operation names a row.
    virtual void beginModelUpdate(bool keepPosition) = 0;
    virtual void endModelUpdate(bool noCalculation) = 0;
    /// Runs a calculation or a check as one update. What it writes is shown, but starts no calculation and makes no
    /// task an exception to the filter.
    virtual void runCalculation(const std::function<void()>& calculation) = 0;
    /// Nestable. Meanwhile changes reach neither the calculation nor the views. Returns the new depth.
    virtual int suspendEvents() = 0;
    /// True when that has ended the last suspension. What changed meanwhile is not made up for.
    virtual bool resumeEvents() = 0;
    virtual bool areEventsSuspended() const = 0;
    /// Ends an undo step, unless a `ModelChangeGuard` is alive. A failure is reported in the Output pane, which comes
    /// to the front when the commit before had succeeded, and the changes stay pending: until they are stored, undo
    /// takes no step past them.
    virtual bool commitChanges() = 0;
    /// The line that reported the last commit's failure; empty once a commit has succeeded.
    virtual const std::wstring& getCommitFailure() const = 0;
    /// Whether a step was taken. Nothing is calculated: the dates come back with the objects.
    virtual bool undo() = 0;
    virtual bool redo() = 0;

    // The clipboard

    /// Copies an item with everything below it; `additional` adds it to what was last copied or pasted. False when it
    /// has not reached the clipboard.
    [[nodiscard]] virtual bool copyToClipboard(const CIObject& object, bool additional) = 0;
    virtual bool canPaste() const = 0;
    /// Inserts the tasks and resources of the clipboard by the current object, as one undo step.
    /// False when nothing was pasted.
    virtual bool paste() = 0;
    virtual void copyTextToClipboard(std::wstring_view text) = 0;

    // Remembered objects. A key goes when its object is deleted, and may hold an empty handle.

    /// `LastAssignedResource` also becomes the most recent resource.
    virtual void setObjectKey(ObjectKey key, const CIObject& object) = 0;
    virtual bool hasObjectKey(ObjectKey key) const = 0;
    virtual CIObject getObjectByKey(ObjectKey key) const = 0;
    virtual void removeObjectKey(ObjectKey key) = 0;
    /// At most ten, oldest first. The null id stands for "no resource".
    virtual std::vector<DBUID> getRecentResourceIds() const = 0;
    /// Newest first and without those that were deleted. An empty handle stands for "no resource".
    virtual std::vector<CIResource> getRecentResources() const = 0;

    // Check messages

    /// Files the messages of a check in place of all earlier ones.
    virtual void setObjectMessages(const MessageCollector& messages) = 0;
    virtual void addObjectMessage(const CheckMessage& message) = 0;
    /// Null when there are none. Good until messages are filed again.
    virtual const std::vector<ObjectMessage>* getObjectMessages(const DBUID& id) const = 0;

    // Editors

    /// An editor reports itself and the window that gets the focus back, and two nulls when it ends. Each call commits.
    virtual void setEditFocus(HWND editor, HWND returnTo) = 0;
    virtual HWND getEditFocusWindow() const = 0;
    virtual HWND getFocusReturnWindow() const = 0;
    virtual void addEventTarget(DbEventTarget& target) = 0;
    virtual void removeEventTarget(DbEventTarget& target) = 0;
    /// Selects that line, counted from 1, in the editors that show the object's documentation.
    virtual void showObjectLine(const CIObject& object, unsigned line) = 0;

    // The main window

    /// May be null.
    virtual DocumentHost* getMainFrame() const = 0;
    virtual void showHelpTopic(std::wstring_view page) = 0;
    /// Posts `FrameShowItemMessage`; false when that failed.
    virtual bool postShowItem(bool flag) = 0;

protected:
    ~DatabaseManager() = default;
};

/// The manager of the innermost `DocumentScope`, so never null while the program runs.
DatabaseManager* getDatabaseManager();
