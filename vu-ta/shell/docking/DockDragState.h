// A tab, or a whole strip, on its way to another place in the docking tree.
#pragma once

#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/shell/docking/DockFrame.h"
#include "vu-ta/shell/docking/DropZones.h"
#include "vu-ta/win/Geometry.h"

#include <optional>

/// What a drop would do to the tree.
struct DockMove {
    DockFrame* source = nullptr;
    /// `NoTab` for the whole strip.
    int tab = NoTab;
    DockFrame* target = nullptr;
    DropSide side = DropSide::None;
    int position = LastTab;

    bool emptiesSource() const { return tab == NoTab || source->tabCount() == 1; }
    /// Nothing may hold on to a frame other than the root.
    void perform() const;
};

/// Shows the feedback frame and keeps the dragged pane from painting over it, both for as long as it lives. The tree
/// must not change meanwhile.
class DockDragState {
public:
    DockDragState(DockFrame& root, DockFrame& source, int tab);
    DockDragState(const DockDragState&) = delete;
    DockDragState& operator=(const DockDragState&) = delete;
    ~DockDragState();

    /// `point` is in the client coordinates of the root.
    void moveTo(win::Point point);
    const DockMove& move() const { return m_move; }

private:
    std::optional<win::Rect> aimAt(DockFrame& leaf, win::Point screen);
    void showFeedback(const win::Rect& screen);

    DockFrame& m_root;
    DockMove m_move;
    win::Rect m_sourceRect;
    win::Rect m_feedback;
    RedrawLock m_paneLock;
};
