// The project that the view model shows, and the smart update.
#include "vu-ta/document/viewmodel/DataModel.h"

#include "basekit/Calendar.h"
#include "basekit/ScopedValue.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/viewmodel/ChangeScope.h"
#include "vu-ta/document/viewmodel/Highlights.h"
#include "vu-ta/document/viewmodel/RowBuilding.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <utility>

namespace {

constexpr eViewUpdate AnyRowsRebuilt = eViewUpdate::TaskRowsChanged | eViewUpdate::ResourceRowsChanged;
// These are treated as a change of everything, whether or not m_changedObjects names any object.
constexpr eViewUpdate WholeModelChanged = eViewUpdate::NewDatabase | eViewUpdate::UndoRedo;
constexpr eViewUpdate LooksChanged =
    eViewUpdate::RelayoutBars | eViewUpdate::SettingsChanged | eViewUpdate::ProjectSettingsChanged;

unsigned startDayOf(const CIRoot& root, unsigned today)
{
    const CIProjectRoot project = root ? root->getProjectRoot() : CIProjectRoot{};
    return project && project->getStartDay() != 0 ? project->getStartDay() : today;
}

} // namespace

DataModel::DataModel(const UiResources& ui) : m_ui(ui), m_taskRows(*this, ui), m_resourceRows(*this, ui), m_board(*this)
{}

void DataModel::setRoot(CIRoot root)
{
    if (!root) m_filter.setRootTask({});
    // The old project is let go before reset, so the update that reset runs finds no root to read.
    m_root.reset();
    reset();
    m_root = std::move(root);
    // A reset that is still waiting to be reported would make the windows ignore the new project.
    m_changeFlags = without(m_changeFlags, eViewUpdate::ViewReset | eViewUpdate::NewDatabase);
    addChangeFlags(m_root ? eViewUpdate::NewDatabase : eViewUpdate::ViewReset);
}

void DataModel::reset()
{
    m_loads.clear();
    m_board.clear();
    for (RowNodeList* rows : {&m_taskRows, &m_resourceRows}) {
        rows->setDropTargetRow(NoRow);
        rows->clear();
    }
    setCurrent({});
    m_unassignedRowIsCurrent = false;
    m_rememberedId = {};
    clearPendingSelection();
    m_changedObjects.clear();

    // With no update flags, a round that runs at once builds nothing and only tells the windows of
    // the reset. Afterwards all flags are set, so that the next smart update builds everything
    // from the new root.
    m_updateFlags = eModelUpdate::None;
    smartUpdate(eViewUpdate::ViewReset);
    m_updateFlags = eModelUpdate::All;
}

void DataModel::saveViewState(const CIProjectSetting& setting) const
{
    setting->selectedObject = uidToHexString(rowIdOf(m_current));
    setting->expandedItems.clear();
    // The detour through std::set writes the ids in sorted order, however m_expandedIds holds
    // them.
    for (const DBUID& id : std::set(m_expandedIds.begin(), m_expandedIds.end()))
        setting->expandedItems.push_back(uidToHexString(id));
    m_filter.saveToSettings(setting->taskFilter);
}

void DataModel::loadViewState(const CIProjectSetting& setting)
{
    for (const std::wstring& text : setting->expandedItems)
        m_expandedIds.insert(hexStringToUid(text));
}

void DataModel::setDateRange(unsigned firstDay, unsigned lastDay)
{
    const DayRange range{firstDay, lastDay};
    if (std::exchange(m_dateRange.explicitRange, range) != range) addChangeFlags(eViewUpdate::DateRangeChanged);
}

void DataModel::setSprintTaskColumns(int columns)
{
    // CellGrid divides by this number, so 0 must not reach it.
    columns = std::clamp(columns, 1, CellGrid::MaxColumnsPerGroup);
    if (std::exchange(m_sprintTaskColumns, columns) != columns) addUpdateFlags(eModelUpdate::SprintBoard);
}

CIObject DataModel::findObject(const DBUID& id) const
{
    CIDB* database = m_root ? m_root->getDB() : nullptr;
    return database && !id.isNull() ? database->getObject(id) : CIObject{};
}

// Gathers the wishes of the caller and runs rounds of applyUpdates and notifyViews until no more
// are wanted. A call from within a round, for example from a window being notified, only leaves
// its flags and m_updateWanted behind, and the running loop takes them up in another round.
void DataModel::smartUpdate(eViewUpdate changes, eModelUpdate updates)
{
    addChangeFlags(changes);
    addUpdateFlags(updates);
    m_updateWanted = true;
    if (m_updating) return;

    const ScopedValue updating{m_updating, true};
    // The lock is tested first: while it is held, m_updateWanted stays set and the flags wait for
    // a later call.
    while (m_updateLock <= 0 && std::exchange(m_updateWanted, false)) {
        applyUpdates();
        notifyViews();
    }
}

// The order matters: rows have to exist before a selection can find them, and changed objects are
// followed before the current one because that step reads m_changedObjects with the assigned tasks
// added. The date range comes last, since the steps before it can change the extents.
void DataModel::applyUpdates()
{
    buildRows();
    applyPendingSelection();
    buildRows(); // the selection may have expanded something
    if (takeUpdateFlag(eModelUpdate::Dependencies)) addChangeFlags(eViewUpdate::DependenciesChanged);

    followChangedObjects();
    followCurrentObject();
    // Flags raised above after their turn had passed are dropped here, not carried into the next
    // round.
    m_updateFlags = eModelUpdate::None;

    const unsigned today = Calendar::today();
    if (m_dateRange.update(today, startDayOf(m_root, today))) addChangeFlags(eViewUpdate::DateRangeChanged);
}

bool DataModel::takeUpdateFlag(eModelUpdate flag)
{
    return hasAny(std::exchange(m_updateFlags, without(m_updateFlags, flag)), flag);
}

// Each stage raises the flag of the stage after it: new task nodes lead to new task rows, and
// those to a new board. Testing the flags in this order lets one pass do them all, and a second
// call does nothing unless something raised a flag in between.
void DataModel::buildRows()
{
    using enum eModelUpdate;
    if (takeUpdateFlag(TaskNodes)) {
        buildTaskNodes(m_taskRows, m_root);
        addUpdateFlags(TaskRows);
    }
    if (takeUpdateFlag(ResourceNodes)) {
        buildResourceNodes(m_resourceRows, m_root);
        addUpdateFlags(ResourceRows);
    }
    if (takeUpdateFlag(TaskRows)) {
        m_dateRange.taskExtent = rebuildTaskRows(m_taskRows, m_filter, m_expandedIds);
        addUpdateFlags(SprintBoard);
        addChangeFlags(eViewUpdate::TaskRowsUpdated | eViewUpdate::TaskRowsChanged);
    }
    if (takeUpdateFlag(SprintBoard)) {
        m_board.build(m_taskRows, m_sprintTaskColumns);
        addChangeFlags(eViewUpdate::SprintBoardChanged);
    }
    // Taken even when the rows are rebuilt, so that no separate sorting is left over.
    const bool unsorted = takeUpdateFlag(SortResourceRows);
    if (takeUpdateFlag(ResourceRows)) {
        m_dateRange.resourceExtent = rebuildResourceRows(m_resourceRows, m_filter, m_expandedIds);
        addChangeFlags(eViewUpdate::ResourceRowsChanged);
    } else if (unsorted) {
        resortResourceRows(m_resourceRows);
    }
}

void DataModel::followChangedObjects()
{
    CIDB* database = m_root ? m_root->getDB() : nullptr;
    if (!database) return;
    const ChangeScope scope = findChangeScope(*database, m_changedObjects);
    // A changed assignment counts as a change of its task from here on, also for the windows.
    // Relabelled tasks are only marked.
    m_changedObjects.insert(scope.assignedTasks.begin(), scope.assignedTasks.end());

    for (const DBUID& id : m_changedObjects)
        markRowsOf(id);
    for (const DBUID& id : scope.relabelledTasks)
        markRowsOf(id);

    // A calendar or a rebuilt list can affect any resource, so all top-level ones are renewed;
    // otherwise those found by findChangeScope are enough.
    if (scope.calendarsChanged || hasAny(m_changeFlags, WholeModelChanged | eViewUpdate::ResourceRowsChanged)) {
        for (const auto& node : m_resourceRows.getTopNodes())
            if (const CIResource resource{node->item}) renewLoads(resource);
    } else {
        for (const CIResource& resource : scope.bookedResources)
            renewLoads(resource);
    }
}

void DataModel::markRowsOf(const DBUID& id)
{
    const auto mark = [&id](RowNodeList& rows, DayRange& extent) {
        const RowNode* node = rows.findNode(id);
        if (!node) return;
        rows.markRow(node->rowIndex, false);
        // A task that the calculation moved must not leave the chart. The range shrinks when the rows are rebuilt.
        if (node->task && node->visible) extent.include(extentOf(*node));
    };
    mark(m_taskRows, m_dateRange.taskExtent);
    mark(m_resourceRows, m_dateRange.resourceExtent);
}

void DataModel::renewLoads(const CIResource& resource)
{
    m_loads.updateResourceLoads(resource, m_calculation.getReferenceDay());
    m_resourceRows.markRow(m_resourceRows.indexOfObject(resource), true);
}

void DataModel::followCurrentObject()
{
    markCurrentRows();
    const CITask task{m_current};
    if (task && task->hasAssignment() && m_changedObjects.contains(task->getUIDRef()))
        addChangeFlags(eViewUpdate::CurrentTaskChanged);

    const bool planChanged = !m_changedObjects.empty() || hasAny(m_changeFlags, WholeModelChanged | AnyRowsRebuilt);
    if (planChanged) updateEndsWithParent(m_taskRows);
    if (planChanged || hasAny(m_changeFlags, eViewUpdate::CurrentRowChanged | eViewUpdate::CurrentTaskChanged)) {
        // The loads are renewed before the highlight flags are taken below, because
        // highlightResource reads them.
        renewCurrentTaskLoads(task);
        addUpdateFlags(eModelUpdate::EndChain | eModelUpdate::ResourceHighlight);
    }
    if (takeUpdateFlag(eModelUpdate::EndChain)) highlightEndChain(m_taskRows, task);
    if (takeUpdateFlag(eModelUpdate::ResourceHighlight)) highlightResource(m_resourceRows, task, m_loads);
}

// Rows are marked before and after the update: when the current task passes from one resource to
// another, both the row that loses the load and the one that gains it are marked.
void DataModel::renewCurrentTaskLoads(const CITask& task)
{
    const auto markLoadedResources = [this] {
        for (const DBUID& resource : std::views::keys(m_loads.getCurrentTaskLoads()))
            m_resourceRows.markRow(m_resourceRows.indexOfId(resource), true);
    };
    markLoadedResources();
    m_loads.updateCurrentTaskLoads(task, m_calculation.getReferenceDay());
    markLoadedResources();
}

void DataModel::notifyViews()
{
    // Taken out first, so that what the windows change meanwhile is left for the next round.
    const eViewUpdate changes = std::exchange(m_changeFlags, eViewUpdate::None);
    const IdSet changedObjects = std::exchange(m_changedObjects, {});
    // A round that found no change ends here without calling the windows.
    if (changes == eViewUpdate::None && changedObjects.empty() && !m_taskRows.hasMarks() && !m_resourceRows.hasMarks())
        return;

    for (RowNodeList* rows : {&m_taskRows, &m_resourceRows}) {
        if (!changedObjects.empty() || hasAny(changes, WholeModelChanged | LooksChanged)) rows->outdateBars();
        if (hasAny(changes, eViewUpdate::DependenciesChanged)) rows->outdateLinks();
        // Published before the notification, so that the windows can read what to repaint, and
        // cleared after it, so that the sets hold for this round alone.
        rows->publishMarks();
    }
    m_board.publishMarks();

    m_views.notify(changes, changedObjects);

    m_taskRows.clearChangedRows();
    m_resourceRows.clearChangedRows();
    m_board.clearChangedCells();
}
