// Every command that the menu bar, the toolbar, the context menus and the keys offer, in the states that matter: an
// enabled one does something that shows, a disabled one that a key or menu still reaches does nothing.
#include "basekit/Text.h"
#include "planstore/model/Navigation.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"
#include "vu-ta/win/Dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

/// What a command shows of itself beyond the model: the dialogs and menus it opens, which are cancelled at once.
class Watcher {
public:
    Watcher()
    {
        s_watcher = this;
        m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &poll);
        m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &afterMessage, nullptr, GetCurrentThreadId());
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher()
    {
        UnhookWindowsHookEx(m_hook);
        KillTimer(nullptr, m_timer);
        s_watcher = nullptr;
    }

    /// The captions of the dialogs since the last call, and "menu" for a menu.
    std::vector<std::wstring> take() { return std::exchange(m_seen, {}); }

    /// The items of the popup menus that opened since the last call: id, and whether enabled.
    std::map<int, bool> takeMenuItems() { return std::exchange(m_menuItems, {}); }

private:
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD)
    {
        GUITHREADINFO info{sizeof info};
        if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE)) EndMenu();
        EnumThreadWindows(GetCurrentThreadId(), &cancelDialog, 0);
    }

    static BOOL CALLBACK cancelDialog(HWND hwnd, LPARAM)
    {
        const win::WindowRef window = hwnd;
        const auto* ours = dynamic_cast<win::Dialog*>(win::Window::fromHandle(window));
        const bool modal = ours ? ours->isModal() : window.className() == L"#32770";
        if (!window.isVisible() || !window.isEnabled() || !modal) return TRUE;
        if (s_watcher->m_cancelled.insert(hwnd).second) s_watcher->m_seen.push_back(window.text());
        window.postCommand(IDCANCEL);
        window.postCommand(IDNO);
        return TRUE;
    }

    static LRESULT CALLBACK afterMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && message.message == WM_INITMENUPOPUP && s_watcher) {
            const win::MenuRef menu = reinterpret_cast<HMENU>(message.wParam);
            s_watcher->m_seen.emplace_back(L"menu");
            for (int position = 0; position < menu.count(); ++position)
                if (const int id = menu.commandAt(position); id > 0)
                    s_watcher->m_menuItems[id] = !(GetMenuState(menu, position, MF_BYPOSITION) & MF_GRAYED);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline Watcher* s_watcher = nullptr;
    UINT_PTR m_timer = 0;
    HHOOK m_hook = nullptr;
    std::vector<std::wstring> m_seen;
    std::set<HWND> m_cancelled;
    std::map<int, bool> m_menuItems;
};

enum class State { NoProject, Task, LockedTask, Resource, NothingCurrent, Filtered, ServerBound };

const char* nameOf(State state)
{
    constexpr const char* Names[] = {"no project",      "task",     "locked task", "resource",
                                     "nothing current", "filtered", "server-bound"};
    return Names[static_cast<int>(state)];
}

class CommandStatesTest : public testing::Test, public test::ShellFixture {
protected:
    /// "A(A1 A2) B C": B is Ann's, A2 follows A1, C is 93 % done.
    CommandStatesTest()
    {
        const test::Plan plan{path};
        const CITask a = plan.task(L"A");
        const CITask a1 = plan.subtask(a, L"A1", 0.5);
        test::link(a1, plan.subtask(a, L"A2", 1));
        plan.task(L"B", 2, plan.resource(L"Ann", plan.calendar()));
        plan.task(L"C", 1)->setProgress(93);
        open(plan);
        shell().files.closeProject();
        m_bytes = test::readFile(path);
        shared.lock(shared.ann, {L"Build"});
        m_clientBytes = test::readFile(shared.ann);
        m_serverBytes = test::readFile(shared.server);
    }

    void enter(State state)
    {
        shell().files.closeProject();
        test::writeFile(path, m_bytes);
        for (const PaneId pane : {PaneId::Output, PaneId::Check, PaneId::Find, PaneId::Macro})
            shell().output.list(pane).clear();
        if (state == State::NoProject) return test::pump();
        if (state == State::ServerBound) {
            test::writeFile(shared.ann, m_clientBytes);
            test::writeFile(shared.server, m_serverBytes);
        }
        ASSERT_TRUE(shell().files.openProject(state == State::ServerBound ? shared.ann : path));
        // The project's settings keep the filter.
        run(Command::DisableTaskFilter);
        switch (state) {
        case State::NoProject:
        case State::NothingCurrent: shell().manager.getDataModel().showItem({}); break;
        case State::Task: select(findTask(L"A2")); break;
        case State::LockedTask:
            rootOf(database())->setWritable(false, true);
            select(findTask(L"A2"));
            break;
        case State::Resource: select(rootOf(database())->getResourceRoot()->resources().at(0)); break;
        case State::Filtered:
            select(findTask(L"A"));
            run(Command::FilterToCurrentTask);
            select(findTask(L"A1"));
            break;
        // Ann holds Build alone, so Sketch is read-only for her. It is a leaf, as the projects' settings keep what a
        // command expands.
        case State::ServerBound: select(findTask(L"Sketch")); break;
        }
        test::pump();
        m_watcher.take();
    }

    /// All that a command might change, as one text.
    std::wstring snapshot()
    {
        test::pump();
        std::wstring text = frame().text() + L"|";
        if (shell().session.isOpen()) {
            CIDB& db = database();
            text += formatText(L"undo %d redo %d modified %d|", db.getUndoCount(), db.getRedoCount(), db.isModified());
            const DataModel& model = shell().manager.getDataModel();
            const CIObject current = model.getCurrentObject();
            const CIObject source = shell().manager.getObjectByKey(ObjectKey::DependencySource);
            text += L"current " + (current ? uidToHexString(current->getUID()) : L"-") + L" source " +
                    (source ? uidToHexString(source->getUID()) : L"-") + L"|";
            const auto describe = [&](const CIObject& object, const std::wstring& name) {
                text += name + (model.isShown(object) ? L"+" : L"") + (model.isExpanded(object) ? L">" : L"") +
                        (object->isWritable() ? L"" : L"#") + L" ";
            };
            walkTasks(rootOf(db)->getProjectRoot(), describe);
            for (const CIResource& resource : rootOf(db)->getResourceRoot()->resources()) {
                describe(resource, resource->getName());
                walkTasks(resource, describe);
            }
            const TaskFilter& filter = shell().manager.getTaskFilter();
            text += formatText(L"|filter %d%d%d%s|", filter.getShowParentTasks(), filter.getShowFinishedTasks(),
                               filter.getResourceFilterEnabled(), uidToHexString(filter.getRootTaskId()));
        }
        for (const PaneId pane : {PaneId::Output, PaneId::Check, PaneId::Find, PaneId::Macro})
            text += formatText(L"lines %d ", shell().output.list(pane).lines().size());
        text += formatText(L"|clipboard %d|bars %d%d|focus %s", GetClipboardSequenceNumber(), shell().toolbar.isShown(),
                           shell().statusBar.isShown(), std::to_wstring(reinterpret_cast<uintptr_t>(GetFocus())));
        return text;
    }

    static void walkTasks(const CIObject& parent,
                          const std::function<void(const CIObject&, const std::wstring&)>& visit)
    {
        for (const CITask& task : taskListOf(parent)) {
            visit(task, task->getName());
            walkTasks(task, visit);
        }
    }

    /// The fields of `after` that differ.
    static std::wstring differenceOf(const std::wstring& before, const std::wstring& after)
    {
        const std::vector<std::wstring_view> old = split(before, L'|'), now = split(after, L'|');
        std::wstring text;
        for (size_t i = 0; i < now.size(); ++i)
            if (i >= old.size() || old[i] != now[i]) text.append(now[i]).append(L"; ");
        return text;
    }

    /// Empty when nothing changed.
    std::wstring effectOf(Command command, bool fromKey)
    {
        const std::wstring before = snapshot();
        frame().send(WM_COMMAND, MAKEWPARAM(idOf(command), fromKey ? AcceleratorCode : 0));
        const std::wstring after = snapshot();
        std::wstring effect;
        for (const std::wstring& seen : m_watcher.take())
            effect += L"[" + seen + L"] ";
        if (after != before) effect += L"changed: " + differenceOf(before, after);
        return effect;
    }

    /// Every popup of the menu bar, as its own loop would open it.
    std::map<int, bool> menuBarItems()
    {
        openSubmenus(shell().commandBar.menu());
        m_watcher.take();
        return m_watcher.takeMenuItems();
    }

    void openSubmenus(win::MenuRef menu)
    {
        for (int position = 0; position < menu.count(); ++position)
            if (const HMENU submenu = GetSubMenu(menu, position)) {
                frame().send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), position);
                openSubmenus(submenu);
            }
    }

    std::map<int, bool> contextMenuItems()
    {
        const win::Point point = frame().toScreen(win::Point{100, 100});
        shell().host.trackItemContextMenu(point);
        shell().host.trackChartContextMenu(point);
        test::pump();
        m_watcher.take();
        return m_watcher.takeMenuItems();
    }

    std::map<int, bool> toolbarItems()
    {
        std::map<int, bool> items;
        const win::WindowRef buttons = shell().toolbar.buttons();
        for (LRESULT index = 0; index < buttons.send(TB_BUTTONCOUNT); ++index) {
            TBBUTTON button{};
            buttons.send(TB_GETBUTTON, index, win::toLParam(&button));
            if (!(button.fsStyle & BTNS_SEP)) items[button.idCommand] = button.fsState & TBSTATE_ENABLED;
        }
        return items;
    }

    const std::wstring path = folder / L"plan.px";
    std::string m_bytes;
    const test::SharedPlan shared;
    std::string m_clientBytes;
    std::string m_serverBytes;
    Watcher m_watcher;
};

bool showsPane(Command command)
{
    return command == Command::ShowInProjectView || std::ranges::count(getPaneTable(), command, &PaneInfo::command);
}

std::wstring describe(const CommandRow& row)
{
    if (!row.menuText.empty()) return std::wstring(row.menuText.substr(0, row.menuText.find(L'\t')));
    return formatText(L"command %d", idOf(row.id));
}

TEST_F(CommandStatesTest, EveryOfferedCommandDoesItsJobAndOnlyThen)
{
    // Leaving the program, starting Explorer, and the reserved keys are seen elsewhere or do nothing on purpose.
    const std::set<Command> skipped{Command::Exit,
                                    Command::ExploreFolder,
                                    Command::ReservedF10,
                                    Command::ReservedShiftF10,
                                    Command::TerminateGeneration,
                                    Command::Replace};
    // Their job can be done already: the plan is calculated, no task is unscheduled or sorted otherwise, the levels
    // hold no parent, A2 cannot start before A1. The menu's Check project is the silent check, which reports to F7
    // alone, and without a help file F1 has nothing to show. The server has nothing new for the client.
    const std::set<Command> mayFindNothing{Command::CalculateProject,    Command::MoveUnscheduledToToday,
                                           Command::SortChildrenByStart, Command::ExpandLevel,
                                           Command::CollapseLevel,       Command::MoveEarlier,
                                           Command::CheckProject,        Command::Help,
                                           Command::UpdateFromServer};
    std::string problems;
    for (const State state : {State::NoProject, State::Task, State::LockedTask, State::Resource, State::NothingCurrent,
                              State::Filtered, State::ServerBound}) {
        enter(state);
        bool stateChanged = false;
        const std::map<int, bool> menuBar = menuBarItems();
        const std::map<int, bool> toolbar = toolbarItems();
        const std::map<int, bool> context = contextMenuItems();
        enter(state);

        for (const CommandRow* row : shell().commands.commands()) {
            if (skipped.contains(row->id) || row->lastId != Command::None) continue;
            // Each command meets the state afresh.
            if (std::exchange(stateChanged, false)) enter(state);
            const int id = idOf(row->id);
            const bool enabled = !row->enabled || row->enabled(shell().facts());
            const std::string where = std::string(nameOf(state)) + ", " + toUtf8(describe(*row)) + ": ";
            for (const auto& [items, bar] :
                 {std::pair{&menuBar, "menu bar"}, {&toolbar, "toolbar"}, {&context, "context menu"}})
                if (items->contains(id) && items->at(id) != enabled)
                    problems += where + (enabled ? "greyed in the " : "enabled in the ") + bar + "\n";

            // A greyed item cannot be chosen, but its key still reaches the command, as a context menu's choice does.
            const bool inMenuBar = menuBar.contains(id);
            const bool reached = enabled
                                     ? inMenuBar || toolbar.contains(id) || context.contains(id) || !row->keys.empty()
                                     : !row->keys.empty();
            if (!reached) continue;
            // A pane's command shows by moving the focus, so it starts from another pane.
            if (showsPane(row->id))
                shell().panes.onPaneCommand(row->id == Command::ShowOutput ? Command::ShowFindResults
                                                                           : Command::ShowOutput);
            const std::wstring effect = effectOf(row->id, !enabled || !inMenuBar);
            stateChanged = !effect.empty() || showsPane(row->id);
            if (enabled && effect.empty() && !mayFindNothing.contains(row->id)) problems += where + "does nothing\n";
            if (!enabled && !effect.empty()) problems += where + "is disabled, but " + toUtf8(effect) + "\n";
        }
    }
    EXPECT_EQ(problems, "");
}

} // namespace
