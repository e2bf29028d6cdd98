#include "vu-ta/shell/find/FindCommand.h"

#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "vu-ta/dialogs/FindDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/shell/find/ProjectSearch.h"
#include "vu-ta/shell/panes/OutputPanes.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/win/Input.h"

#include <vector>

void FindCommand::onEditFind()
{
    if (!m_manager.getRoot()) return;
    finishInplaceEdit();

    CFindDialog dialog{m_settings};
    if (dialog.doModal() != IDOK || dialog.getSearchText().empty()) return;
    const std::wstring pattern = dialog.getSearchText();
    listHits(pattern,
             [&](std::vector<OutputLine>& hits) { findInObject(m_manager.getRoot(), pattern, *m_settings, hits); });
}

void FindCommand::listHits(std::wstring_view pattern, const Search& search)
{
    // While a search runs, the pane shows that it does, rather than the hits of the one before.
    COutputListView& list = m_output.list(PaneId::Find);
    list.clear();
    m_panes.activatePane(PaneId::Find);
    list.addLine({formatText(L"Searching for \"%s\"", pattern)});
    RedrawWindow(GetAncestor(m_panes.paneWindow(PaneId::Find), GA_ROOT), nullptr, nullptr,
                 RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Under Wine what is drawn reaches the screen when the thread next waits for input, which the search does not do;
    // the tab strip could then go on showing the pane that was in front. A wait that ends at once shows it now, and
    // takes no message.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);

    const win::WaitCursor wait;
    std::vector<OutputLine> lines;
    search(lines);
    lines.push_back({L"Finished."});
    list.addLines(std::move(lines));
    list.markLine(0);
}
