#include "vu-ta/shell/commands/ViewCommands.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/shell/panes/PaneManager.h"

#include <set>
#include <utility>

void ViewCommands::onExpandItem()
{
    if (const CIItem item{m_manager.getCurrentObject()}) m_manager.getDataModel().expandItem(item);
}

void ViewCommands::onCollapseItem()
{
    if (const CIItem item{m_manager.getCurrentObject()}) m_manager.getDataModel().collapseItem(item);
}

void ViewCommands::onExpandLevel()
{
    const CIItem item{m_manager.getCurrentObject()};
    if (!item) return;
    m_manager.getDataModel().expandLevel(item);
    m_manager.postShowItem(false);
}

void ViewCommands::onCollapseLevel()
{
    const CIItem item{m_manager.getCurrentObject()};
    if (!item) return;
    m_manager.getDataModel().collapseLevel(item);
    m_manager.postShowItem(false);
}

void ViewCommands::onFilterToCurrentTask()
{
    setRootTask(CITask{m_manager.getCurrentObject()});
}

void ViewCommands::onDisableTaskFilter()
{
    if (!m_manager.getTaskFilter().getRootTaskId().isNull()) setRootTask({});
}

void ViewCommands::onResourceFilterFromUsed()
{
    const CITask task{m_manager.getCurrentObject()};
    if (!task) return;

    std::set<DBUID> ids;
    for (const CIResource& resource : collectAssignedResources(task))
        ids.insert(resource->getUID());
    m_manager.getTaskFilter().setResourceFilter(std::move(ids));
    m_manager.getTaskFilter().setResourceFilterEnabled(true);
    m_manager.getDataModel().smartUpdate(eViewUpdate::ProjectSettingsChanged | eViewUpdate::DateRangeChanged,
                                         eModelUpdate::Rows);
}

void ViewCommands::onShowInProjectView()
{
    m_panes.activatePane(PaneId::Project);
    const CITask task{m_manager.getCurrentObject()};
    if (!task) return;

    DataModel& model = m_manager.getDataModel();
    model.getTaskFilter().addException(task->getUID());
    model.expandParentsOf(task);
    model.smartUpdate(eViewUpdate::None, eModelUpdate::TaskRows);
    m_manager.postShowItem(false);
}

void ViewCommands::setRootTask(const CITask& task)
{
    m_manager.getTaskFilter().setRootTask(task);
    m_manager.updateViews(eModelUpdate::All);
}
