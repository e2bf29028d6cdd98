/*
 * Checks, repairs and builds the tree of docked panes. Inner nodes split their area between two
 * children, and leaves hold the pane numbers as tabs. completeLayout is the way in for a stored
 * layout: it first adds certain missing panes beside related ones, then checks that the tree holds
 * each pane exactly once, and falls back to the default tree if not. The pane table passed in is
 * the measure for all of this.
 */
#include "vu-ta/shell/panes/DockLayout.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr double TopShare = 0.75;
constexpr double BottomLeftShare = 0.3;
constexpr double BottomMiddleShare = 0.5;
constexpr double DefaultDivider = 0.27;

int numberOf(const PaneInfo& pane)
{
    return static_cast<int>(pane.id);
}

/// Rebuilding passes over the tabs of a split node, the children of a leaf and any third child.
template <class Node, class Visit>
void visitLeaves(Node& node, const Visit& visit)
{
    if (!node.hasSplitter) return visit(node);
    for (size_t index = 0; index < std::min<size_t>(node.childFrames.size(), 2); ++index)
        visitLeaves<Node>(*node.childFrames[index], visit);
}

std::vector<int> collectDockLayoutPanes(const FrameWindowCfg& root)
{
    std::vector<int> placed;
    visitLeaves(root,
                [&](const FrameWindowCfg& leaf) { std::ranges::copy(leaf.tabbedWindows, back_inserter(placed)); });
    return placed;
}

FrameWindowCfg* findLeaf(FrameWindowCfg& root, const PaneInfo& pane)
{
    FrameWindowCfg* found = nullptr;
    visitLeaves(root, [&](FrameWindowCfg& leaf) {
        // The visit can't be stopped early, so if several leaves hold the pane, the last one wins.
        if (std::ranges::count(leaf.tabbedWindows, numberOf(pane)) > 0) found = &leaf;
    });
    return found;
}

/// Wherever the user has put the first other pane of the same home.
void addBesideCompanion(FrameWindowCfg& root, const PaneInfo& pane, PaneTable panes)
{
    for (const PaneInfo& other : panes) {
        // The pane itself is also in the table, but the caller has found it in no leaf, so it
        // can't become its own companion. If no companion is placed either, nothing is added and
        // the pane stays missing.
        if (FrameWindowCfg* const leaf = other.home == pane.home ? findLeaf(root, other) : nullptr) {
            leaf->tabbedWindows.push_back(numberOf(pane));
            return;
        }
    }
}

/// Empty for a home without panes.
CIFrameWindowCfg makeStrip(PaneHome home, PaneTable panes)
{
    const CIFrameWindowCfg strip = makeCounted<FrameWindowCfg>();
    for (const PaneInfo& pane : panes) {
        if (pane.home != home) continue;
        // The first pane is the front tab until one marked inFront replaces it; of several marked
        // ones the last wins.
        if (pane.inFront || strip->tabbedWindows.empty()) strip->defaultWindow = numberOf(pane);
        strip->tabbedWindows.push_back(numberOf(pane));
    }
    return strip->tabbedWindows.empty() ? CIFrameWindowCfg() : strip;
}

enum class Join { Above, Beside };

CIFrameWindowCfg join(const CIFrameWindowCfg& first, Join how, const CIFrameWindowCfg& second, double firstShare)
{
    // An empty side yields the other one unchanged, so no splitter appears beside an empty area.
    // If both are empty, so is the result.
    if (!first || !second) return first ? first : second;
    CIFrameWindowCfg node = makeCounted<FrameWindowCfg>();
    node->hasSplitter = true;
    node->verticalSplit = how == Join::Beside;
    node->splitPosition = firstShare;
    node->childFrames.assign({first, second});
    return node;
}

} // namespace

bool isDockLayoutComplete(const FrameWindowCfg& root, PaneTable panes)
{
    const std::vector<int> placed = collectDockLayoutPanes(root);
    const auto isPlacedOnce = [&](const PaneInfo& pane) { return std::ranges::count(placed, numberOf(pane)) == 1; };
    // Both tests are needed. For panes 1, 2 and 3 the tabs 1, 2, 2 have the right number but fail
    // the count, and the tabs 1, 2, 3, 9 pass the count but not the size.
    return placed.size() == panes.size() && std::ranges::all_of(panes, isPlacedOnce);
}

void buildDefaultDockLayout(FrameWindowCfg& root, PaneTable panes)
{
    using enum PaneHome;
    const auto strip = [panes](PaneHome home) { return makeStrip(home, panes); };
    // The shares are nested: the bottom left strip gets 0.3 of the width, and the middle one half
    // of the remaining 0.7, so 0.35, as does the right one.
    const CIFrameWindowCfg right = join(strip(BottomMiddle), Join::Beside, strip(BottomRight), BottomMiddleShare);
    const CIFrameWindowCfg bottom = join(strip(BottomLeft), Join::Beside, right, BottomLeftShare);
    root.copyFrom(join(strip(Top), Join::Above, bottom, TopShare));
}

void completeLayout(AppViewSettings& layout, PaneTable panes)
{
    FrameWindowCfg& root = *layout.frameConfig;
    for (const PaneInfo& pane : panes) {
        if (pane.addedWhenMissing && !findLeaf(root, pane)) addBesideCompanion(root, pane, panes);
    }
    // This must follow the additions, or a layout that lacks only such a pane would lose the
    // user's arrangement. The dividers are reset only together with the tree.
    if (isDockLayoutComplete(root, panes)) return;
    buildDefaultDockLayout(root, panes);
    layout.projectView->dividerPosition = DefaultDivider;
    layout.resourceView->dividerPosition = DefaultDivider;
}
