// One node of the docking tree: a strip of tabs, or a splitter with two further frames.
#pragma once

#include "vu-ta/shell/docking/DropZones.h"
#include "vu-ta/shell/docking/SimpleTabControl.h"
#include "vu-ta/win/Splitter.h"
#include "vu-ta/win/Window.h"

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

class DockDragState;
class DockSplitter;

/// The panes' windows stay their owners'. The root runs the drags by which the user rearranges the tree.
class DockFrame : public win::Window {
public:
    explicit DockFrame(TabEdge tabEdge = TabEdge::Bottom, DockFrame* parentFrame = nullptr);
    ~DockFrame() override;

    [[nodiscard]] bool create(HWND parent);

    DockFrame* parentFrame() const { return m_parentFrame; }
    /// A frame has a strip, or a splitter and both children, or nothing yet. What it lacks is null.
    SimpleTabControl* tabs() const { return m_content.tabs.get(); }
    win::Splitter* splitter() const;
    DockFrame* firstChild() const { return m_content.children[0].get(); }
    DockFrame* secondChild() const { return m_content.children[1].get(); }
    int tabCount() const { return tabs() ? tabs()->tabCount() : 0; }
    /// The frames with a strip at or below this one, from the left and the top.
    std::vector<DockFrame*> leaves();
    DockFrame* findFrameOfWindow(HWND pane);

    /// The strip of a frame that is not split, created when it is missing. Null when that fails.
    SimpleTabControl* ensureTabs();
    /// Adds and selects a tab; returns the index of the last one.
    int addPane(TabItem pane, int position = LastTab);
    /// Gives a frame that is not split two empty children. `ratio` is the share of the first.
    [[nodiscard]] bool split(win::Splitter::Orientation orientation, double ratio);
    /// Splits and returns the empty child on that side, while the other one gets the tabs. Null when that fails.
    DockFrame* splitAt(DropSide side, double ratio);
    /// Deletes both children, takes over the content of the other one and returns the tabs of `child`, a leaf.
    /// A `target` that names the other child follows its content.
    std::vector<TabItem> removeChild(DockFrame& child, DockFrame*& target);
    /// Empties the frame. The panes become hidden children of `parent`.
    void detachAllPanes(HWND parent);

    /// Selects the pane's tab, which takes the focus; false when it is in none. `restoreFocus` hands the focus back
    /// unless its window has been hidden.
    bool activatePane(HWND pane, bool restoreFocus = false);
    /// Ctrl+Page Up and Ctrl+Page Down go through the tabs of the strip that holds the focus.
    bool handleTabKey(const MSG& message);

    void updateLayout();
    void invalidatePanes();
    bool isDragging() const { return m_drag != nullptr; }

protected:
    win::Result onMessage(const win::Message& message) override;

private:
    struct Content {
        std::unique_ptr<SimpleTabControl> tabs;
        std::unique_ptr<DockSplitter> splitter;
        // After the splitter, whose child windows they are.
        std::array<std::unique_ptr<DockFrame>, 2> children;
    };

    DockFrame& root();
    win::WindowRef contentWindow() const;
    void adopt(Content content);
    win::Result onNotify(const win::Message& message);
    void beginDrag(DockFrame& source, int tab);
    void drop(win::Point point);
    void cancelDrag();

    TabEdge m_tabEdge;
    DockFrame* m_parentFrame;
    Content m_content;
    std::unique_ptr<DockDragState> m_drag;
};
