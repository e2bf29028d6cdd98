// The splitter between two docking frames.
#pragma once

#include "vu-ta/controls/CustomColorSplitter.h"

/// Moving its bar resizes only the panes that touch it. Parallel bars further in stay where they are on the screen,
/// and the bar cannot be dragged past them.
class DockSplitter final : public CCustomColorSplitter {
public:
    using CCustomColorSplitter::CCustomColorSplitter;

protected:
    Range dragRange() const override;
    void onBarDropped(int position) override;
};
