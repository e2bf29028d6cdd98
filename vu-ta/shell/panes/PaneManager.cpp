/*
 * Creates a pane for each table row and turns the stored tree of splitters and tab strips into
 * nested dock frames and back. `createPanes` comes first: it makes the frame that the panes become
 * children of and ends in `applyLayout`, which clears the frame and builds the tree again from its
 * root. Building finds a pane by its stored number, while storing finds it by the window handle of
 * its tab, so the two recursions have to stay mirror images of each other.
 */
#include "vu-ta/shell/panes/PaneManager.h"

#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/controls/SmallIcons.h"
#include "vu-ta/shell/panes/DockLayout.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

// Differs from every `PaneId` and also from the 0 that is stored for a tab whose window belongs to
// no pane.
constexpr int NoPane = -1;

/// Undo, redo, save and calculate.
bool isReservedKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    const WPARAM key = message.wParam;
    // F5 counts whatever modifiers are held, the letters only together with Ctrl.
    return key == VK_F5 || (win::isControlDown() && (key == 'Z' || key == 'Y' || key == 'S'));
}

} // namespace

bool PaneManager::createPanes(HWND frame, AppViewSettings& layout)
{
    if (!m_dockFrame.create(frame)) return false;
    for (const PaneInfo& info : m_table) {
        // The reference is to the pane itself and not to its entry, so it stays valid when the
        // vector grows. The entry remains even if the pane's creation fails.
        DockPane& pane = *m_panes.emplace_back(Entry{&info, info.make()}).pane;
        if (!pane.createPane(m_dockFrame)) return false;
        pane.paneWindow().setText(info.title);
        // Files the icon under the pane's number, by which `buildDockFrame` looks it up for the
        // tab. It therefore has to happen before `applyLayout`.
        assignImageToId(static_cast<int>(info.id), info.icon);
    }
    applyLayout(layout);
    // Kept out of `applyLayout`, so that a later switch of layouts does not apply the stored zoom
    // again.
    for (const Entry& entry : m_panes)
        entry.pane->applyZoom(layout);
    return true;
}

win::WindowRef PaneManager::paneWindow(PaneId id) const
{
    const DockPane* const pane = findPane(id);
    return pane ? pane->paneWindow() : win::WindowRef();
}

win::WindowRef PaneManager::paneContaining(HWND window) const
{
    for (const Entry& entry : m_panes)
        if (entry.pane->paneWindow().containsWindow(window)) return entry.pane->paneWindow();
    return {};
}

void PaneManager::activatePane(PaneId id, bool restoreFocus)
{
    if (const win::WindowRef window = paneWindow(id)) m_dockFrame.activatePane(window, restoreFocus);
}

void PaneManager::focusFirstPane()
{
    const std::vector<DockFrame*> leaves = m_dockFrame.leaves();
    // Selects the tab that is already active, so the strip goes on showing the same pane.
    if (!leaves.empty()) leaves.front()->tabs()->selectTab(leaves.front()->tabs()->activeTab());
}

void PaneManager::onPaneCommand(Command command)
{
    const auto info = std::ranges::find(m_table, command, &PaneInfo::command);
    if (info != m_table.end()) activatePane(info->id);
}

void PaneManager::storeLayout(AppViewSettings& layout)
{
    // A main window that never got its panes has no arrangement worth replacing the stored one.
    if (m_dockFrame.leaves().empty()) return;
    storeDockLayout(m_dockFrame, *layout.frameConfig);
    for (const Entry& entry : m_panes)
        entry.pane->storeLayout(layout);
}

void PaneManager::storeZoom(AppViewSettings& layout)
{
    for (const Entry& entry : m_panes)
        entry.pane->storeZoom(layout);
}

void PaneManager::applyLayout(AppViewSettings& layout)
{
    // Has to come before the build, which takes the tree as it is: a pane missing from it would
    // get no tab. It may change the caller's `layout`, not just what is shown.
    completeLayout(layout, m_table);
    const RedrawLock lock(m_dockFrame, RedrawLock::Repaint::Children);
    // The panes leave the old tree before the new one is built in the same root frame.
    m_dockFrame.detachAllPanes(m_dockFrame);
    buildDockFrame(m_dockFrame, *layout.frameConfig);
    for (const Entry& entry : m_panes)
        entry.pane->applyLayout(layout);
}

bool PaneManager::preTranslateMessage(MSG& message)
{
    const auto anyPane = [&](bool (DockPane::*filter)(MSG&)) {
        return std::ranges::any_of(m_panes, [&](const Entry& entry) { return (*entry.pane.*filter)(message); });
    };
    // The first handler that takes the message ends the chain. Ctrl+S, for example, skips the
    // dialog handling of the panes, which might swallow it, but is still offered to their own
    // filters.
    return m_dockFrame.handleTabKey(message) || (!isReservedKey(message) && anyPane(&DockPane::isDialogMessage)) ||
           anyPane(&DockPane::preTranslateMessage);
}

void PaneManager::updateFont()
{
    for (const Entry& entry : m_panes)
        entry.pane->updateFont();
    // Follows the panes, so that the strips are laid out once the new font is in use.
    for (const DockFrame* const leaf : m_dockFrame.leaves())
        leaf->tabs()->updateLayout();
    m_dockFrame.invalidatePanes();
}

const PaneManager::Entry* PaneManager::findEntry(PaneId id) const
{
    const auto entry = std::ranges::find(m_panes, id, [](const Entry& each) { return each.info->id; });
    return entry != m_panes.end() ? &*entry : nullptr;
}

DockPane* PaneManager::findPane(PaneId id) const
{
    const Entry* const entry = findEntry(id);
    return entry ? entry->pane.get() : nullptr;
}

void PaneManager::buildDockFrame(DockFrame& frame, const FrameWindowCfg& node)
{
    if (node.hasSplitter) {
        using enum win::Splitter::Orientation;
        // Where the system allows no deeper nesting of windows, the panes of both sides share this frame.
        const bool isSplit = frame.split(node.verticalSplit ? Vertical : Horizontal, node.splitPosition);
        // Suppose the first side holds pane 6 and the second pane 5. With a split each gets a
        // strip of its own. Without one both calls add to the strip of `frame`, giving the tabs 6
        // and 5, and the second call, running last, chooses the front tab.
        if (!node.childFrames.empty()) buildDockFrame(isSplit ? *frame.firstChild() : frame, *node.childFrames[0]);
        if (node.childFrames.size() > 1) buildDockFrame(isSplit ? *frame.secondChild() : frame, *node.childFrames[1]);
        return;
    }
    // A leaf without panes gets no strip.
    if (node.tabbedWindows.empty() || !frame.ensureTabs()) return;

    SimpleTabControl& strip = *frame.tabs();
    for (const int number : node.tabbedWindows) {
        // Skips numbers that no pane has, such as the 0 that `storeDockLayout` writes for an
        // unknown window.
        if (const Entry* const entry = findEntry(PaneId{number}))
            strip.insertTab({entry->info->title, entry->pane->paneWindow(), getImageIndexForId(number)});
    }
    const int front = strip.findTab(paneWindow(PaneId{node.defaultWindow}));
    // If the stored front pane has no tab here, the last tab shows: index 2 of three.
    strip.showTab(front != NoTab ? front : strip.tabCount() - 1);
}

void PaneManager::storeDockLayout(const DockFrame& frame, FrameWindowCfg& node) const
{
    // The node may still hold an earlier arrangement, to which the new entries would otherwise be
    // appended.
    node.childFrames.clear();
    node.tabbedWindows.clear();
    node.defaultWindow = NoPane;
    node.hasSplitter = frame.splitter() != nullptr;
    if (node.hasSplitter) {
        node.verticalSplit = frame.splitter()->isVertical();
        node.splitPosition = frame.splitter()->splitterRatio();
        // The order of the two calls is part of the stored form: `buildDockFrame` reads child 0 as
        // the first side and child 1 as the second.
        storeDockLayout(*frame.firstChild(), *node.childFrames.create());
        storeDockLayout(*frame.secondChild(), *node.childFrames.create());
    }
    for (int index = 0; index < frame.tabCount(); ++index) {
        const auto entry = std::ranges::find(m_panes, frame.tabs()->tabWindow(index).hwnd(),
                                             [](const Entry& each) { return each.pane->paneWindow().hwnd(); });
        node.tabbedWindows.push_back(entry != m_panes.end() ? static_cast<int>(entry->info->id) : 0);
        // `back()` is the number just appended, so the front tab is stored as a pane number and
        // not as an index.
        if (index == frame.tabs()->activeTab()) node.defaultWindow = node.tabbedWindows.back();
    }
}
