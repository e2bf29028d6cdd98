/*
 * Opens context menus at a screen point and carries out what is chosen. track gathers the facts,
 * lets one of the two entry functions list the entries, cleans the list and fills a menu. A choice
 * from the resource range is handled here by assignChoice; other choices go to the main window as
 * WM_COMMAND. The id of a resource is FirstChoice plus its place in a vector, so that vector has
 * to stay unchanged until assignChoice has read it.
 */
#include "vu-ta/shell/menus/ContextMenus.h"

#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "vu-ta/dialogs/DependencyDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"
#include "vu-ta/shell/menus/CommandTable.h"
#include "vu-ta/shell/menus/ResourceMenu.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int FirstChoice = idOf(Command::FirstResourceChoice);
constexpr int DigitKeys = 10;

std::vector<CIResource> resourcesByName()
{
    std::vector<CIResource> resources = collectResources();
    // Resources with equal names keep the order in which they were collected. The explicit return
    // type makes the projection give a reference instead of copying each name.
    std::ranges::stable_sort(resources, {}, [](const CIResource& r) -> const std::wstring& { return r->getName(); });
    return resources;
}

std::wstring menuTextOf(const CIResource& resource)
{
    // A null resource gets the text for unassigned.
    return resource ? win::escapeMenuText(resource->getName()) : std::wstring(UnassignedText);
}

} // namespace

void ContextMenus::trackItemContextMenu(win::Point screen)
{
    track(getTaskViewMenu, screen);
}

void ContextMenus::trackChartContextMenu(win::Point screen)
{
    track(getResourceViewMenu, screen);
}

void ContextMenus::trackRepeatAssignMenu()
{
    finishInplaceEdit();
    const std::vector<CIResource> resources = m_manager.getRecentResources();
    if (resources.empty()) return;

    const win::Menu menu;
    for (int index = 0; const CIResource& resource : resources) {
        // The first ten entries get the digits 1 to 9 and then 0: index 0 gives 1, index 9 gives
        // 10 % 10 = 0. From index 10 on, the digits repeat.
        menu.append(FirstChoice + index, formatText(L"&%d  %s", (index + 1) % DigitKeys, menuTextOf(resource)));
        ++index;
    }
    assignChoice(choose(menu, win::cursorPosition()), resources);
}

void ContextMenus::editDependencies() const
{
    if (const CITask task{m_manager.getCurrentObject()}) CDependencyDialog(task, m_position).doModal();
}

void ContextMenus::track(ContextMenuEntries (*entriesFor)(const CommandFacts&), win::Point screen)
{
    if (!m_session.isOpen()) return;
    const CommandFacts facts = gatherCommandFacts(m_session, m_manager);
    // Whatever is chosen, the task is to stay in view.
    if (facts.task) m_manager.getTaskFilter().addException(facts.task->getUID());

    const win::Menu menu;
    // Declared outside the loop because assignChoice needs it after the menu has closed. It stays
    // empty when the menu has no resource submenu, and then no choice counts as a resource.
    std::vector<CIResource> resources;
    const auto available = [this](Command command) { return isAvailable(command); };
    for (const ContextMenuEntry& entry : cleanupContextMenu(entriesFor(facts), available)) {
        if (entry.isSeparator()) {
            menu.appendSeparator();
        } else if (entry.id == Command::AssignResourcePlaceholder) {
            resources = resourcesByName();
            appendResourceChoices(menu.appendSubmenu(entry.text), resources);
        } else {
            menu.append(entry.id, entry.text);
        }
    }

    const int choice = choose(menu, screen);
    if (choice != 0 && !assignChoice(choice, resources))
        win::WindowRef(m_host.getMainWindow()).send(WM_COMMAND, MAKEWPARAM(choice, AcceleratorCode));
}

bool ContextMenus::isAvailable(Command command) const
{
    if (command == Command::Paste && !m_manager.canPaste()) return false;
    // The placeholder stands for a submenu, so it needs no row in the command table.
    return command == Command::AssignResourcePlaceholder || m_commands.find(idOf(command));
}

void ContextMenus::appendResourceChoices(win::MenuRef menu, std::span<const CIResource> resources) const
{
    std::vector<ResourceMenuItem> items;
    // Numbered in the order of resources: the third gets FirstChoice + 2, which assignChoice turns
    // back into index 2.
    for (int command = FirstChoice; const CIResource& resource : resources)
        items.push_back({command++, menuTextOf(resource), resource->getUID()});

    menu.append(Command::Unassign, UnassignedText);
    buildResourceMenu(menu, items, m_manager.getRecentResourceIds());
}

int ContextMenus::choose(win::MenuRef menu, win::Point screen)
{
    const win::FocusKeeper focus;
    // Kept for editDependencies, which passes this point to its dialog.
    m_position = screen;
    return menu.choose(m_host.getMainWindow(), screen);
}

bool ContextMenus::assignChoice(int choice, std::span<const CIResource> resources) const
{
    // Signed, so an id below FirstChoice gives a negative index and is rejected rather than
    // wrapping round.
    const int index = choice - FirstChoice;
    if (index < 0 || index >= std::ssize(resources)) return false;
    assignTaskToResource(CITask{m_manager.getCurrentObject()}, resources[index]);
    return true;
}
