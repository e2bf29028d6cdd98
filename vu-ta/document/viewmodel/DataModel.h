// The view model of a project: its task rows, resource rows and sprint board, what is current and expanded in them,
// and the smart update that brings all this up to date and tells the windows.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/IdSet.h"
#include "config/ProjectSetting.h"
#include "planstore/model/CIIRoot.h"
#include "planstore/model/Handles.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/document/viewmodel/CellGrid.h"
#include "vu-ta/document/viewmodel/ChartDateRange.h"
#include "vu-ta/document/viewmodel/ListCallbackInterface.h"
#include "vu-ta/document/viewmodel/ListOwner.h"
#include "vu-ta/document/viewmodel/PendingSelection.h"
#include "vu-ta/document/viewmodel/ResourceLoads.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"
#include "vu-ta/document/viewmodel/UpdateFlags.h"
#include "vu-ta/document/viewmodel/ViewRegistry.h"

class UiResources;

/// It does not listen to the database: its owner reports changes through noteChangedObject and the update flags.
/// Several view models may show one project. Only operations that say so run a smart update.
class DataModel final : public ListOwner {
public:
    explicit DataModel(const UiResources& ui);
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    // The project

    /// Resets, then takes up a project, which the next smart update shows. An empty handle lets go of every object
    /// of the former project, the filter's root task included.
    void setRoot(CIRoot root);
    /// Drops all rows and the current object, with a smart update that reports ViewReset.
    void reset();
    /// Lets the next update that builds the nodes make all of them anew, for a change after which they cannot fit.
    void forgetNodes()
    {
        m_taskRows.clear();
        m_resourceRows.clear();
    }
    const CIRoot& getRoot() const { return m_root; }
    bool isServerProject() const { return m_root && !m_root->getServerFile().empty(); }

    /// The current object, the expanded rows and the task filter.
    void saveViewState(const CIProjectSetting& setting) const;
    /// Adds the stored expanded rows to those there are.
    void loadViewState(const CIProjectSetting& setting);

    // The parts

    RowNodeList& getTaskRows() { return m_taskRows; }
    RowNodeList& getResourceRows() { return m_resourceRows; }
    RowNodeList& getRows(RowSide side) { return side == RowSide::Resources ? m_resourceRows : m_taskRows; }
    CellGrid& getSprintBoard() { return m_board; }
    TaskFilter& getTaskFilter() { return m_filter; }
    ProjectCalculation& getProjectCalculation() { return m_calculation; }
    const ResourceLoads& getLoads() const { return m_loads; }
    const UiResources& getUiResources() const { return m_ui; }

    DayRange getVisibleRange() const { return m_dateRange.getVisible(); }
    /// With the last day before the first, the range follows the content.
    void setDateRange(unsigned firstDay, unsigned lastDay);
    /// The width of each status group of the sprint board, which is kept within 1 to 10.
    void setSprintTaskColumns(int columns);

    // Updating

    /// A view unregisters before it is destroyed.
    void registerView(ListCallbackInterface* view) { m_views.add(view); }
    void unregisterView(ListCallbackInterface* view) { m_views.remove(view); }

    /// Adds the flags and, unless locked, runs the steps that are due and tells the windows what changed.
    void smartUpdate(eViewUpdate changes = eViewUpdate::None, eModelUpdate updates = eModelUpdate::None);
    void addUpdateFlags(eModelUpdate updates) { m_updateFlags |= updates; }
    void addChangeFlags(eViewUpdate changes) { m_changeFlags |= changes; }
    eViewUpdate getChangeFlags() const { return m_changeFlags; }
    eModelUpdate getUpdateFlags() const { return m_updateFlags; }
    void requestNodeRebuild() { addUpdateFlags(eModelUpdate::Nodes); }
    void noteChangedObject(const DBUID& id) { m_changedObjects.insert(id); }
    /// Both return the new count. Unlocking does not update. Prefer SmartUpdateLock.
    int lockUpdates() { return ++m_updateLock; }
    int unlockUpdates() { return --m_updateLock; }

    // The current object

    const CIObject& getCurrentObject() const { return m_current; }
    /// Whether the object has a row on either side.
    bool isShown(const CIObject& object) const;
    /// The side that has the focus, or had it last.
    RowSide getActiveSide() const { return m_activeSide; }
    void setActiveSide(RowSide side) { m_activeSide = side; }

    /// With a smart update. Ignored while the windows are being told of another selection.
    void onRowSelected(const RowNodeList& list, int row) override;
    void onRowSelected(const CellGrid& grid, int cell) override;
    /// Makes the object current and gives it a row, by expanding its parents and excepting it from the filter, with a
    /// smart update unless `quiet`. With `onlyIfShown` an object without a row only becomes current.
    void showItem(const CIObject& object, bool quiet = false, bool onlyIfShown = false);
    /// The rows follow with the next smart update. `remembered` is what resetView goes back to.
    void setCurrent(const CIObject& object, const CIObject& remembered = {});
    /// After a change of the filter, with a smart update.
    void resetView();

    // What the next smart update is to select

    void setPendingSelection(const CIObject& object);
    /// Whatever then stands at the position of the active side's current row.
    void rememberRowPosition();
    /// The same, but on the resource side the object of the following row, if there is one.
    void rememberNextRow();
    bool hasPendingSelection() const { return !std::holds_alternative<std::monostate>(m_pending); }
    void clearPendingSelection() { m_pending = {}; }

    /// NoRow for none. Returns whether it changed, and in that case runs a smart update unless `noUpdate`.
    bool setDropTargetRow(int row, RowSide side, bool noUpdate = false);

    // Expansion. An empty handle stands for the row of the unassigned tasks.

    bool isExpanded(const CIObject& object) const;
    void expandItem(const CIItem& item, bool updateNow = true);
    /// These three run a smart update. A level is the item and its siblings; expanding the top level opens every row.
    void collapseItem(const CIItem& item);
    void expandLevel(const CIItem& item);
    void collapseLevel(const CIItem& item);

    /// Returns whether any was collapsed.
    bool expandParentsOf(const CIObject& object);
    void setRowExpanded(RowSide side, int row, bool expanded);
    void expandTaskRow(int row) { setRowExpanded(RowSide::Tasks, row, true); }
    void collapseTaskRow(int row) { setRowExpanded(RowSide::Tasks, row, false); }
    void expandResourceRow(int row) { setRowExpanded(RowSide::Resources, row, true); }
    void collapseResourceRow(int row) { setRowExpanded(RowSide::Resources, row, false); }
    /// Expands a node of that side and everything below it.
    void expandSubtree(RowSide side, const RowNode& node);

    /// Both rebuild the rows at once; the windows hear of it with the next smart update.
    void expandAll();
    void clearExpanded();

private:
    void applyUpdates();
    bool takeUpdateFlag(eModelUpdate flag);
    void buildRows();
    void followChangedObjects();
    void markRowsOf(const DBUID& id);
    void renewLoads(const CIResource& resource);
    void followCurrentObject();
    void renewCurrentTaskLoads(const CITask& task);
    void notifyViews();

    CIObject findObject(const DBUID& id) const;
    void select(const CIObject& object, bool unassignedRow);
    void makeCurrentAndReveal(const CIObject& object);
    void applyPendingSelection();
    void selectPosition(SelectPosition position);
    void selectWhatFilterShows();
    void markCurrentRows();

    bool setExpanded(RowSide side, const DBUID& id, bool expanded);
    void setLevelExpanded(const CIItem& item, bool expanded);

    const UiResources& m_ui;
    CIRoot m_root;
    ProjectCalculation m_calculation;
    TaskFilter m_filter;
    IdSet m_expandedIds; // outlives the project

    RowNodeList m_taskRows;
    RowNodeList m_resourceRows;
    CellGrid m_board;
    int m_sprintTaskColumns = 1;
    ResourceLoads m_loads;
    ChartDateRange m_dateRange;

    CIObject m_current;
    bool m_unassignedRowIsCurrent = false; // the one row that is current without an object
    DBUID m_rememberedId;
    PendingSelection m_pending;
    RowSide m_activeSide = RowSide::Tasks;
    bool m_selecting = false;

    ViewRegistry m_views;
    IdSet m_changedObjects;
    eViewUpdate m_changeFlags = eViewUpdate::None;
    eModelUpdate m_updateFlags = eModelUpdate::None;
    int m_updateLock = 0;
    bool m_updating = false;
    bool m_updateWanted = false;
};

/// While it lives, smart updates only collect their flags.
class [[nodiscard]] SmartUpdateLock {
public:
    explicit SmartUpdateLock(DataModel& model) : m_model(model) { m_model.lockUpdates(); }
    SmartUpdateLock(const SmartUpdateLock&) = delete;
    SmartUpdateLock& operator=(const SmartUpdateLock&) = delete;
    ~SmartUpdateLock() { m_model.unlockUpdates(); }

private:
    DataModel& m_model;
};
