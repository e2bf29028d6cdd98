#include "vu-ta/shell/panes/PaneTable.h"

#include "vu-ta/shell/panes/OutputListDlg.h"

namespace {

template <class Pane>
std::unique_ptr<DockPane> make()
{
    return std::make_unique<Pane>();
}

using enum PaneHome;
constexpr bool InFront = true;

constexpr PaneInfo Panes[] = {
    {PaneId::Output, L"Output", Icon::Output, Command::ShowOutput, make<COutputListDlg>, BottomRight},
    {PaneId::Check, L"Check", Icon::CheckProject, Command::ShowCheckOutput, make<COutputListDlg>, BottomRight},
    {PaneId::Macro, L"Macro", Icon::MacroOutput, Command::ShowMacroOutput, make<COutputListDlg>, BottomRight, InFront},
    {PaneId::Find, L"Find", Icon::FindResults, Command::ShowFindResults, make<COutputListDlg>, BottomRight},
};

} // namespace

PaneTable getPaneTable()
{
    return Panes;
}
