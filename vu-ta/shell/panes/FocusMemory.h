// The main window never keeps the keyboard focus: it hands it on to where the user last worked.
#pragma once

#include "vu-ta/win/WindowRef.h"

class PaneManager;

class FocusMemory {
public:
    explicit FocusMemory(PaneManager& panes) : m_panes(panes) {}

    /// Keeps what it has while the focus is in no pane.
    void remember();

    /// To the remembered control; failing that to its pane, or to the first pane.
    void restore();

private:
    PaneManager& m_panes;
    win::WindowRef m_control;
    win::WindowRef m_pane;
};
