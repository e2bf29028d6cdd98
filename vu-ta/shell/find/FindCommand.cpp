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
    if (dialog.doModal() == IDOK && !dialog.getSearchText().empty()) listHits(dialog.getSearchText());
}

void FindCommand::listHits(std::wstring_view pattern)
{
    const win::WaitCursor wait;
    std::vector<OutputLine> lines{{formatText(L"Searching for \"%s\"", pattern)}};
    findInObject(m_manager.getRoot(), pattern, *m_settings, lines);
    lines.push_back({L"Finished."});

    COutputListView& list = m_output.list(PaneId::Find);
    list.clear();
    m_panes.activatePane(PaneId::Find);
    list.addLines(std::move(lines));
    list.markLine(0);
}
