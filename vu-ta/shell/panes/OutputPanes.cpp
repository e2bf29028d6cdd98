/*
 * Routes lines to the output panes by way of `list`, which falls back to a list without a window,
 * so that no writer has to test whether its pane exists. `attach` registers this object as owner
 * of the real lists. From then on both their focus reports and `present` decide which list F4 is
 * sent to.
 */
#include "vu-ta/shell/panes/OutputPanes.h"

#include "schedcore/MessageCollector.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/shell/panes/OutputListDlg.h"
#include "vu-ta/shell/panes/PaneManager.h"

#include <string>
#include <utility>
#include <vector>

namespace {

COLORREF colorOf(eCheckState level)
{
    switch (level) {
    case eCheckState::Warning: return RGB(0, 0, 192);
    case eCheckState::Error: return RGB(255, 0, 0);
    default: return RGB(0, 0, 0);
    }
}

} // namespace

void OutputPanes::attach()
{
    for (const PaneId pane : {PaneId::Output, PaneId::Macro, PaneId::Find, PaneId::Check})
        list(pane).setOwner(this);
}

COutputListView& OutputPanes::list(PaneId pane)
{
    COutputListDlg* const dialog = m_panes.find<COutputListDlg>(pane);
    return dialog ? dialog->list() : m_nowhere;
}

void OutputPanes::writeOutput(std::wstring_view text)
{
    list(PaneId::Output).addLine({std::wstring(text)});
}

void OutputPanes::writeTraceOutput(const DBUID& object, std::wstring_view text)
{
    if (getAppConfig()->showDebugMessages) list(PaneId::Output).addLine({std::wstring(text), object});
}

void OutputPanes::writeMacroOutput(std::wstring_view text, const DBUID& object)
{
    m_panes.activatePane(PaneId::Macro);
    list(PaneId::Macro).addLine({std::wstring(text), object});
}

void OutputPanes::writeCheckOutput(const MessageCollector& messages, bool show)
{
    // Comes before the test of `show`, so a silent check still updates the messages of the
    // document.
    getDatabaseManager()->setObjectMessages(messages);
    if (!show) return;

    std::vector<OutputLine> lines;
    for (const CheckMessage& message : messages)
        lines.push_back({message.text + L' ' + message.objectName, message.object, colorOf(message.level)});
    list(PaneId::Check).clear();
    list(PaneId::Check).addLines(std::move(lines));
}

void OutputPanes::present(PaneId pane)
{
    m_panes.activatePane(pane, true);
    // Set here explicitly, so that F4 does not depend on the list having reported the focus during
    // the activation.
    m_messageListView = &list(pane);
}

bool OutputPanes::handleStepKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_F4 || !m_messageListView) return false;
    const COutputListView& stepped = *m_messageListView;
    // Ends a cell edit before the focus is read, so that the window to return to is not an edit
    // control about to close.
    finishInplaceEdit();
    const win::WindowRef focus = ::GetFocus();
    // The list handles the key as if it had been pressed there. Any focus change this causes is
    // undone by the next line.
    stepped.send(message.message, message.wParam, message.lParam);
    focus.setFocus();
    return true;
}
