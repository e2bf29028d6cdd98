/*
 * Checks the remembered control against its pane before using it, so a control that was destroyed,
 * hidden or disabled since `remember` gives way to the pane.
 */
#include "vu-ta/shell/panes/FocusMemory.h"

#include "vu-ta/shell/panes/PaneManager.h"

void FocusMemory::remember()
{
    const HWND focus = GetFocus();
    if (const win::WindowRef pane = m_panes.paneContaining(focus)) {
        m_control = focus;
        m_pane = pane;
    }
}

void FocusMemory::restore()
{
    if (m_pane.containsWindow(m_control) && m_control.isVisible() && m_control.isEnabled())
        m_control.setFocus();
    else if (m_pane.isVisible())
        m_pane.setFocus();
    else
        m_panes.focusFirstPane();
}
