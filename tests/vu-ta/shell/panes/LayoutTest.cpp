#include "tests/support/gui/TestHost.h"
#include "vu-ta/shell/panes/DockLayout.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/shell/panes/ViewLayouts.h"
#include "vu-ta/shell/panes/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Holds a divider and a zoom, as a view does.
struct EditPane : win::Window, DockPane {
    bool createPane(HWND parent) override { return create({.name = L"EDIT"}, {.parent = parent}); }
    win::WindowRef paneWindow() const override { return hwnd(); }
    void storeLayout(AppViewSettings& layout) override { layout.projectView->dividerPosition = divider; }
    void applyLayout(const AppViewSettings& layout) override { divider = layout.projectView->dividerPosition; }
    void applyZoom(const AppViewSettings& layout) override { zoom = layout.projectView->zoom; }

    double divider = 0;
    int zoom = 0;
};

constexpr PaneInfo row(int number, PaneHome home, bool inFront = false, bool addedWhenMissing = false)
{
    constexpr auto make = []() -> std::unique_ptr<DockPane> { return std::make_unique<EditPane>(); };
    return {PaneId{number}, L"Pane", Icon::Pane, static_cast<Command>(number), make, home, inFront, addedWhenMissing};
}

using enum PaneHome;
constexpr PaneInfo Panes[] = {
    row(1, Top),          row(2, Top, false, true), row(3, BottomLeft),
    row(4, BottomMiddle), row(5, BottomRight),      row(6, BottomRight, true),
};
constexpr std::string_view DefaultShape = "(1*2/(3*|(4*|56*)))";

/// "|" is side by side, "/" above, and "*" marks the active tab.
std::string shape(const FrameWindowCfg& node)
{
    if (node.hasSplitter)
        return '(' + shape(*node.childFrames[0]) + (node.verticalSplit ? '|' : '/') + shape(*node.childFrames[1]) + ')';
    std::string text;
    for (const int number : node.tabbedWindows)
        text += std::to_string(number) + (number == node.defaultWindow ? "*" : "");
    return text;
}

/// Side by side, a child for each list of tabs.
CIAppViewSettings makeLayout(std::initializer_list<std::vector<int>> children)
{
    CIAppViewSettings layout = makeCounted<AppViewSettings>();
    FrameWindowCfg& root = *layout->frameConfig;
    root.hasSplitter = root.verticalSplit = true;
    root.splitPosition = 0.3;
    for (const std::vector<int>& tabs : children) {
        const CIFrameWindowCfg child = root.childFrames.create();
        child->tabbedWindows = tabs;
        child->defaultWindow = tabs.front();
    }
    return layout;
}

TEST(DockLayout, OnlyALayoutThatPlacesEveryPaneOnceIsKept)
{
    const CIAppViewSettings tabsOnSplitNode = makeLayout({{1, 2}, {3, 4, 5}});
    tabsOnSplitNode->frameConfig->tabbedWindows = {6};
    const CIAppViewSettings childrenOfLeaf = makeLayout({{1, 2}, {3, 4, 5, 6}});
    childrenOfLeaf->frameConfig->hasSplitter = false;

    const std::pair<CIAppViewSettings, std::string_view> cases[] = {
        {makeLayout({{6, 1}, {2, 3, 4, 5}}), "(6*1|2*345)"},
        {makeLayout({{6, 3}, {1, 4, 5}}), "(6*3|1*452)"},
        {makeCounted<AppViewSettings>(), DefaultShape},
        {makeLayout({{1, 2}, {3, 4, 5}}), DefaultShape},
        {makeLayout({{1, 2}, {3, 4, 5, 5}}), DefaultShape},
        {makeLayout({{1, 2}, {3, 4, 5, 6, 12}}), DefaultShape},
        {makeLayout({{1, 2}, {3, 4, 5}, {6}}), DefaultShape},
        {tabsOnSplitNode, DefaultShape},
        {childrenOfLeaf, DefaultShape},
    };
    for (const auto& [layout, expected] : cases) {
        completeLayout(*layout, Panes);
        EXPECT_EQ(shape(*layout->frameConfig), expected);
        EXPECT_EQ(layout->resourceView->dividerPosition, expected == DefaultShape ? 0.27 : 0.3);
    }
}

TEST(DockLayout, TheDefaultLeavesNoRoomForHomesWithoutPanes)
{
    const CIFrameWindowCfg root = makeCounted<FrameWindowCfg>();
    buildDefaultDockLayout(*root, PaneTable(Panes).last(3));
    EXPECT_EQ(shape(*root), "(4*|56*)");

    buildDefaultDockLayout(*root, getPaneTable());
    EXPECT_TRUE(isDockLayoutComplete(*root, getPaneTable()));
}

TEST(DockLayout, ALayoutWithoutTheSprintPanesGetsThemInDifferentStrips)
{
    const CIAppViewSettings layout = makeLayout({{8, 6, 5}, {1, 2, 3, 4, 7, 18}});
    completeLayout(*layout, getPaneTable());
    const auto& strips = layout->frameConfig->childFrames;
    EXPECT_EQ(strips.at(0)->tabbedWindows, (std::vector{8, 6, 5, 16}));
    EXPECT_EQ(strips.at(1)->tabbedWindows, (std::vector{1, 2, 3, 4, 7, 18, 17}));
}

class Layouts : public testing::Test {
protected:
    Layouts()
    {
        EXPECT_TRUE(panes.createPanes(host.window, working));
        panes.dockFrame().setBounds(host.window.clientRect());
    }

    size_t store(const std::wstring& name, const CIAppViewSettings& layout)
    {
        layout->name = name;
        host.config->storedViewSettings.push_back(layout);
        return host.config->storedViewSettings.size() - 1;
    }

    std::string shown()
    {
        layouts.storeViewLayout();
        return shape(*working.frameConfig);
    }

    test::TestHost host;
    AppViewSettings& working = *host.config->viewSettings;
    PaneManager panes{Panes};
    ViewLayouts layouts{panes};
};

TEST_F(Layouts, AStoredLayoutRearrangesThePanesButNotTheirZoom)
{
    EXPECT_EQ(shown(), DefaultShape);
    const CIAppViewSettings layout = makeLayout({{6, 1}, {2, 3, 4, 5}});
    layout->projectView->dividerPosition = 0.6;
    layout->projectView->zoom = 5;
    panes.activatePane(PaneId{6});

    layouts.onViewLayoutCommand(store(L"Wide", layout));
    EXPECT_EQ(panes.find<EditPane>(PaneId{1})->divider, 0.6);
    EXPECT_EQ(panes.find<EditPane>(PaneId{1})->zoom, 80);
    EXPECT_NEAR(panes.paneWindow(PaneId{6}).clientRect().width(), 240, 2);
    EXPECT_TRUE(panes.isActive(PaneId{6}));
    EXPECT_EQ(shown(), "(6*1|2*345)");
    EXPECT_EQ(working.frameConfig->splitPosition, 0.3);

    layouts.onViewLayoutCommand(store(L"Unknown pane", makeLayout({{1, 2}, {3, 4, 5, 6, 12}})));
    EXPECT_EQ(shown(), DefaultShape);
}

TEST_F(Layouts, ChangesReachTheStoredLayoutOnlyWithAutoSave)
{
    const CIAppViewSettings first = makeLayout({{1, 2}, {3, 4, 5, 6}});
    const size_t loadFirst = store(L"First", first);
    const size_t loadSecond = store(L"Second", makeLayout({{6}, {1, 2, 3, 4, 5}}));
    for (const bool autoSave : {false, true}) {
        host.config->autoSaveLayout = autoSave;
        layouts.onViewLayoutCommand(loadFirst);
        panes.onPaneCommand(static_cast<Command>(5));
        layouts.onViewLayoutCommand(loadSecond);
        EXPECT_EQ(shape(*first->frameConfig), autoSave ? "(1*2|345*6)" : "(1*2|3*456)");
    }
}

TEST_F(Layouts, TheMenuNumbersTheFirstTenLayoutsAndMarksTheWorkingOne)
{
    const win::Menu menu;
    ViewLayouts::fillMenu(menu);
    EXPECT_EQ(menu.textAt(0), L"(empty)");
    EXPECT_TRUE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
    menu.removeAt(0);

    for (int count = 0; count < 11; ++count)
        store(L"R&D", makeCounted<AppViewSettings>());
    working.name = host.config->storedViewSettings[1]->name = L"Mine";
    ViewLayouts::fillMenu(menu);
    ASSERT_EQ(menu.count(), 11);
    EXPECT_FALSE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(menu, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(menu.textAt(0), L"&1 R&&D");
    EXPECT_EQ(menu.textAt(9), L"&0 R&&D");
    EXPECT_EQ(menu.textAt(10), L"R&&D");
}

TEST_F(Layouts, ActivationHandsTheFocusBackOnlyToAPaneThatStillShows)
{
    panes.activatePane(PaneId{1});
    panes.activatePane(PaneId{5}, true);
    EXPECT_TRUE(panes.isVisible(PaneId{5}));
    EXPECT_FALSE(panes.isVisible(PaneId{6}));
    EXPECT_TRUE(panes.isActive(PaneId{1}));

    panes.activatePane(PaneId{2}, true);
    EXPECT_TRUE(panes.isActive(PaneId{2}));
}

TEST(WindowPlacement, AnUnusablePositionIsReplacedOrCorrected)
{
    constexpr win::Rect Screen(0, 0, 1600, 1000);
    const auto stored = [](const win::Rect& bounds) {
        CIWindowsPosition position = makeCounted<WindowsPosition>();
        position->x = bounds.left;
        position->y = bounds.top;
        position->w = bounds.width();
        position->h = bounds.height();
        return position;
    };
    EXPECT_EQ(initialPlacement({}, Screen).bounds, win::Rect(50, 50, 1400, 900));
    EXPECT_EQ(initialPlacement(stored({7, 7, 7, 7}), Screen).bounds, win::Rect(50, 50, 1400, 900));

    EXPECT_EQ(correctedPlacement(stored({10, 20, 900, 600}), Screen, false), std::nullopt);
    EXPECT_EQ(correctedPlacement(stored({10, 20, 310, 170}), Screen, true), Placement({10, 20, 410, 220}));
    EXPECT_EQ(correctedPlacement(stored({2000, 0, 2900, 600}), Screen, true), std::nullopt);
    EXPECT_EQ(correctedPlacement(stored({2000, 0, 2900, 600}), Screen, false), Placement({40, 40, 1000, 700}));
}

} // namespace
