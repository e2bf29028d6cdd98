/*
 * Holds the rows from which the panes are made, titled, tied to a menu command and placed by
 * default. Each row carries its factory as a plain function pointer, so no pane exists until
 * `PaneManager::createPanes` calls it. The span handed out refers to static data, which lets
 * `PaneManager` keep pointers to the rows.
 */
#include "vu-ta/shell/panes/PaneTable.h"

#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/dialogs/panes/DocumentationDialog.h"
#include "vu-ta/dialogs/panes/TaskFilterDialog.h"
#include "vu-ta/dialogs/panes/TaskInfoDialog.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/lists/sprint/SprintResourceView.h"
#include "vu-ta/lists/sprint/SprintTaskView.h"
#include "vu-ta/shell/panes/OutputListDlg.h"

namespace {

// Each call makes a new object, so the four rows that share `make<COutputListDlg>` still get
// separate panes.
template <class Pane>
std::unique_ptr<DockPane> make()
{
    return std::make_unique<Pane>();
}

template <class View>
std::unique_ptr<DockPane> makeView()
{
    // The manager is dereferenced at once, so it has to exist before the panes are created.
    DatabaseManager& manager = *getDatabaseManager();
    return std::make_unique<View>(getUiResources(), manager, manager.getDataModel());
}

using enum PaneHome;
constexpr bool InFront = true;
constexpr bool AddedWhenMissing = true;

// Rows of one home become its tabs in this order. `BottomMiddle` gets Task filter, Documentation
// and Sprint resources and shows the first, as none of them is `InFront`, while `BottomRight`
// opens with Macro, its third. Lookups by id or command stop at the first match, so both have to
// be unique.
constexpr PaneInfo Panes[] = {
    {PaneId::Project, L"Project", Icon::ProjectView, Command::ShowProjectView, makeView<CTaskView>, Top},
    {PaneId::Resources, L"Resources", Icon::ResourceView, Command::ShowResourceView, makeView<CResourceView>, Top},
    {PaneId::Details, L"Details", Icon::Details, Command::ShowDetails, make<CTaskInfoDialog>, BottomLeft},
    {PaneId::TaskFilter, L"Task filter", Icon::TaskFilter, Command::ShowTaskFilter, make<CTaskFilterDialog>,
     BottomMiddle},
    {PaneId::Documentation, L"Documentation", Icon::Documentation, Command::ShowDocumentation,
     make<CDocumentationDialog>, BottomMiddle},
    // In different homes, so that a card can be dragged from the one to the other.
    {PaneId::SprintBoard, L"Sprint board", Icon::Sprint, Command::ShowSprintBoard, makeView<CSprintTaskView>, Top,
     !InFront, AddedWhenMissing},
    {PaneId::SprintResources, L"Sprint resources", Icon::Resource, Command::ShowSprintResources,
     makeView<CSprintResourceView>, BottomMiddle, !InFront, AddedWhenMissing},
    {PaneId::Output, L"Output", Icon::Output, Command::ShowOutput, make<COutputListDlg>, BottomRight},
    {PaneId::Check, L"Check", Icon::CheckProject, Command::ShowCheckOutput, make<COutputListDlg>, BottomRight},
    {PaneId::Macro, L"Macro", Icon::MacroOutput, Command::ShowMacroOutput, make<COutputListDlg>, BottomRight, InFront},
    {PaneId::Find, L"Find", Icon::FindResults, Command::ShowFindResults, make<COutputListDlg>, BottomRight},
};

} // namespace

PaneTable getPaneTable()
{
    return Panes;
}
