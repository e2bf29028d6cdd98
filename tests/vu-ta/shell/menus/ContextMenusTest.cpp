#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/lists/DataList.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class ContextMenusTest : public testing::Test, public test::ShellFixture {
protected:
    void SetUp() override
    {
        const test::Plan plan;
        plan.task(L"Design", 2);
        plan.task(L"Build", 2);
        plan.task(L"Done")->setIsMileStone(true);
        plan.resource(L"Zoe");
        plan.resource(L"Ann");
        open(plan);
    }

    /// The texts without their keys, as in "Cu&t|-|Delete|".
    static std::wstring textsOf(const ContextMenuEntries& entries, Command missing = Command::None)
    {
        std::wstring texts;
        for (const ContextMenuEntry& entry : cleanupContextMenu(entries, [&](Command id) { return id != missing; }))
            texts.append(entry.isSeparator() ? L"-" : entry.text.substr(0, entry.text.find(L'\t'))).append(L"|");
        return texts;
    }

    /// They wait in the queue for the menu's own loop.
    void queueKeys(std::initializer_list<int> keys)
    {
        for (const int key : keys)
            frame().post(WM_KEYDOWN, key);
    }
};

TEST_F(ContextMenusTest, OffersOnlyWhatMakesSense)
{
    select(findTask(L"Done"));
    const std::wstring milestone = textsOf(getTaskViewMenu(shell().facts()));
    EXPECT_NE(milestone.find(L"Add dependency from here"), std::wstring::npos);
    for (const wchar_t* absent : {L"Create child", L"Assign to", L"Move down", L"Lock", L"-|-"})
        EXPECT_EQ(milestone.find(absent), std::wstring::npos) << absent;

    select(findTask(L"Design"));
    rootOf(database())->setWritable(false, true);
    CommandFacts shared = shell().facts();
    shared.serverBound = true;
    EXPECT_EQ(textsOf(getTaskViewMenu(shared)), L"Lock task|-|&Copy|-|Resource filter from used resources|");
    EXPECT_EQ(textsOf(getResourceViewMenu(shared)), L"&Copy|-|Show in project view|");

    EXPECT_EQ(textsOf(getResourceViewMenu({})), L"Create resource|-|&Paste|");
    EXPECT_EQ(textsOf(getResourceViewMenu({}), Command::Paste), L"Create resource|");
}

TEST_F(ContextMenusTest, AssignsTheChosenResourceAndRepeatsIt)
{
    const CITask design = findTask(L"Design");
    const CITask build = findTask(L"Build");
    const win::Point point = frame().toScreen(win::Point{100, 100});

    // Past the five editing entries and "Add dependency from here" lies "Assign to...", and in it Zoe comes last.
    select(design);
    shell().manager.copyTextToClipboard(L"nothing to paste");
    queueKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_RETURN});
    shell().host.trackItemContextMenu(point);
    ASSERT_TRUE(assignedResourceOf(design));
    EXPECT_EQ(assignedResourceOf(design)->getName(), L"Zoe");

    select(build);
    test::pressKey(VK_F9);
    EXPECT_EQ(assignedResourceOf(build), assignedResourceOf(design));
    run(Command::Unassign);
    EXPECT_FALSE(build->hasAssignment());

    queueKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    shell().contextMenus.trackRepeatAssignMenu();
    EXPECT_EQ(assignedResourceOf(build), assignedResourceOf(design));
}

/// Ends the menu that opens, and tells whether a tip was up meanwhile.
class MenuProbe {
public:
    explicit MenuProbe(const TooltipWindow& tip) : m_timer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &poll))
    {
        s_tip = &tip;
        s_tipUnderMenu.reset();
    }
    MenuProbe(const MenuProbe&) = delete;
    MenuProbe& operator=(const MenuProbe&) = delete;
    ~MenuProbe() { KillTimer(nullptr, m_timer); }

    /// Empty while no menu has opened.
    static std::optional<bool> tipUnderMenu() { return s_tipUnderMenu; }

private:
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD)
    {
        GUITHREADINFO info{sizeof info};
        if (!GetGUIThreadInfo(GetCurrentThreadId(), &info) || !(info.flags & GUI_INMENUMODE)) return;
        s_tipUnderMenu = s_tip->isShown();
        EndMenu();
    }

    static inline const TooltipWindow* s_tip = nullptr;
    static inline std::optional<bool> s_tipUnderMenu;
    UINT_PTR m_timer;
};

TEST_F(ContextMenusTest, AMenuThatOpensHidesTheTipThatIsUp)
{
    const CITask design = findTask(L"Design");
    select(design);
    shell().manager.setObjectKey(ObjectKey::LastAssignedResource, collectResources().front());
    CDataList& list = shell().panes.find<PlanView>(PaneId::Project)->list();
    const win::Point screen = list.toScreen(win::Point{40, 40});
    const std::pair<const char*, std::function<void()>> menus[] = {
        {"the resource choice of Shift+F9", [] { test::pressKey(VK_F9, {VK_SHIFT}); }},
        {"the context menu of the menu key", [&] { shell().host.trackItemContextMenu(screen); }},
        {"the menu bar", [&] { frame().send(WM_SYSCOMMAND, SC_KEYMENU, 'f'); }},
    };
    for (const auto& [menu, open] : menus) {
        list.getTooltip().showTooltip(L"Design 07.01.2030", {40, 40});
        ASSERT_TRUE(list.getTooltip().isShown());
        const MenuProbe probe{list.getTooltip()};
        open();
        EXPECT_TRUE(test::pumpUntil([] { return MenuProbe::tipUnderMenu().has_value(); })) << menu;
        EXPECT_EQ(MenuProbe::tipUnderMenu(), false) << menu;
    }
}

} // namespace
