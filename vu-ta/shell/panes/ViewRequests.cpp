#include "vu-ta/shell/panes/ViewRequests.h"

#include "planstore/model/Model.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/shell/panes/PaneManager.h"

#include <optional>

namespace {

// A resource's own tasks appear only in the resource view.
std::optional<PaneId> findViewFor(const CIObject& object)
{
    const CITask task{object};
    if (CIResource{task ? task->getParent() : object}) return PaneId::Resources;
    if (task) return PaneId::Project;
    return {};
}

// Gives the list in which the object is now the current row, if there is one.
CDataList* selectInView(PaneManager& panes, PaneId id, const CIObject& object)
{
    const PlanView* const view = panes.find<PlanView>(id);
    if (!view) return nullptr;
    if (!panes.isVisible(id)) panes.activatePane(id);

    CDataList& list = view->list();
    const int row = list.getRows().indexOfObject(object);
    if (row == NoRow) return nullptr;
    list.setCurrentRow(row);
    list.ensureRowVisible(row);
    return &list;
}

void onEditItem(PaneManager& panes, const CIObject& object)
{
    constexpr int FirstColumn = 0;
    const std::optional<PaneId> view = findViewFor(object);
    if (CDataList* const list = view ? selectInView(panes, *view, object) : nullptr)
        list->beginCellEdit(false, FirstColumn);
}

// The project view takes the focus; the resource view does so only when it hides the window that had it.
void onShowItem(PaneManager& panes, const CIObject& object)
{
    const std::optional<PaneId> view = findViewFor(object);
    if (!view) return;
    const win::WindowRef focus = ::GetFocus();
    selectInView(panes, *view, object);
    if (*view == PaneId::Resources) {
        if (focus.isVisible()) focus.setFocus();
    } else if (!panes.isActive(*view)) {
        panes.activatePane(*view);
    }
}

} // namespace

win::Result onViewRequest(const win::Message& message, PaneManager& panes, DatabaseManager& manager)
{
    if (message.id == FrameEditItemMessage) {
        onEditItem(panes, manager.getCurrentObject());
    } else if (message.id == FrameShowItemMessage) {
        onShowItem(panes, manager.getCurrentObject());
        manager.updateViews({});
    } else {
        return win::Declined;
    }
    return win::Handled;
}
