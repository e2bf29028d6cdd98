/*
 * Builds a rebar with two bands, one for the command bar and one for a toolbar whose buttons come
 * from the configuration. The configured ids pass through the command table into m_entries, and
 * the control gets its buttons from there, so that an index means the same button in both. The
 * command table then supplies the enabled and checked states, the tooltips, the prompts in the
 * status bar and the menu of clipped buttons. buildToolbar can run again whenever the
 * configuration changes, but only after create, because it fills the control and sizes the band
 * made there.
 */
#include "vu-ta/shell/bars/Toolbar.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/shell/bars/CommandBar.h"
#include "vu-ta/shell/bars/StatusBar.h"
#include "vu-ta/shell/menus/CommandTable.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr int ControlId = 0xE800;
constexpr UINT CommandBarBandId = 0xEB00;
constexpr UINT BandId = 0xEB01;

std::vector<int> standardToolbar()
{
    using enum Command;
    const std::initializer_list<std::initializer_list<Command>> groups{
        {New, Open, Save, SaveAs, ExploreFolder},
        {Copy, Cut, Paste, Delete, DeleteWithoutChildren},
        {Undo, Redo},
        {UpdateFromServer, LockCurrentItem, LockFullProject, SendChangesKeepLocks, SendChangesReleaseLocks},
        {RepeatLastAssignment, AddDependencyFromHere, AddDependencyToHere, RemoveAllDependencies},
        {DecreaseProgress, IncreaseProgress, DecreaseWork, IncreaseWork, MoveEarlier, MoveLater, Upgrade, Downgrade},
        {CalculateProject, CheckProject, ShowStatistic, EditCalendars, ExportHtml},
        {Preferences, About, Help},
    };
    std::vector<int> entries;
    for (const auto& group : groups) {
        // Puts a separator between two groups, but none before the first.
        if (!entries.empty()) entries.push_back(int{AppConfig::ToolbarSeparator});
        for (const Command command : group)
            entries.push_back(idOf(command));
    }
    return entries;
}

bool isSeparator(const TBBUTTON& button)
{
    return button.fsStyle == BTNS_SEP;
}

/// Leaves out the ids that name no command, and the separators that this would double.
std::vector<TBBUTTON> makeButtons(const std::vector<int>& entries, const CommandTable& commands)
{
    std::vector<TBBUTTON> buttons;
    for (const int id : entries) {
        if (id == AppConfig::ToolbarSeparator) {
            // Compares with the last button kept, so a separator at the start or after another one
            // is dropped. From separator, Open, separator, unknown id, separator, Save come Open,
            // separator, Save. One at the very end stays.
            if (!buttons.empty() && !isSeparator(buttons.back())) buttons.push_back({.fsStyle = BTNS_SEP});
        } else if (commands.find(id)) {
            const int image = findCommandImage(id);
            // A command without a picture gets I_IMAGENONE, as a negative index must not reach the
            // image list. The -1 in iString means that the button has no label.
            buttons.push_back({.iBitmap = image < 0 ? I_IMAGENONE : image,
                               .idCommand = id,
                               .fsState = TBSTATE_ENABLED,
                               .fsStyle = BTNS_BUTTON,
                               .iString = -1});
        }
    }
    return buttons;
}

} // namespace

// The command table and both bars are held by reference and have to outlive this object.
Toolbar::Toolbar(CIAppConfig config, const CommandTable& commands, CCustomControlBar& statusBar, CommandBar& commandBar)
    : m_config(std::move(config)), m_commands(commands), m_statusBar(statusBar), m_commandBar(commandBar)
{}

bool Toolbar::create(HWND frame, win::UniqueMenu menu)
{
    constexpr DWORD RebarStyle = win::ChildStyle | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE | CCS_NODIVIDER;
    constexpr DWORD ButtonsStyle =
        win::ChildStyle | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT;
    if (!Window::create({.name = REBARCLASSNAMEW},
                        {.parent = frame, .style = RebarStyle, .exStyle = WS_EX_TOOLWINDOW, .id = ControlId}))
        return false;
    // Needs the rebar to exist, since that is the parent of the command bar as well as of the
    // buttons.
    if (!m_commandBar.create(hwnd(), frame, std::move(menu))) return false;

    m_buttons = win::createControl(TOOLBARCLASSNAMEW, {.parent = hwnd(), .style = ButtonsStyle, .id = ControlId});
    // The control has to know the size of the structure before any buttons are added, which
    // happens in buildToolbar.
    m_buttons.send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    m_buttons.send(TB_SETUNICODEFORMAT, TRUE);
    // A button that does not fit completely is hidden instead of cut off; showClippedButtons
    // offers it in the chevron menu.
    m_buttons.send(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_HIDECLIPPEDBUTTONS);
    if (!m_buttons) return false;

    // The menus are never cut off; the buttons give way, and the user may drag them by their gripper onto a row of
    // their own or back.
    win::Size menus;
    m_commandBar.send(TB_GETMAXSIZE, 0, win::toLParam(&menus));
    const REBARBANDINFOW commandBand{.cbSize = sizeof commandBand,
                                     .fMask = RBBIM_CHILD | RBBIM_STYLE | RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE |
                                              RBBIM_SIZE,
                                     .fStyle = RBBS_CHILDEDGE | RBBS_NOGRIPPER | RBBS_TOPALIGN,
                                     .hwndChild = m_commandBar,
                                     .cxMinChild = static_cast<UINT>(menus.cx),
                                     .cyMinChild = static_cast<UINT>(menus.cy),
                                     .cx = static_cast<UINT>(menus.cx),
                                     .wID = CommandBarBandId,
                                     .cxIdeal = static_cast<UINT>(menus.cx)};
    // Carries no sizes yet, because the toolbar is still empty; fitBand adds them. RBBS_BREAK
    // starts a new row, and RBBS_HIDDEN creates the band switched off, so that setShown can bring
    // it back later.
    const REBARBANDINFOW buttonBand{.cbSize = sizeof buttonBand,
                                    .fMask = RBBIM_CHILD | RBBIM_STYLE | RBBIM_ID,
                                    .fStyle = RBBS_CHILDEDGE | RBBS_USECHEVRON | RBBS_GRIPPERALWAYS | RBBS_TOPALIGN |
                                              (m_config->toolbarNewLine ? RBBS_BREAK : 0U) |
                                              (m_config->showToolbar ? 0U : RBBS_HIDDEN),
                                    .hwndChild = m_buttons,
                                    .wID = BandId};
    if (!send(RB_INSERTBANDW, 0, win::toLParam(&commandBand)) || !send(RB_INSERTBANDW, 1, win::toLParam(&buttonBand)))
        return false;
    // Comes after both bands are inserted, because fitBand looks up the button band by its id.
    buildToolbar();
    return true;
}

int Toolbar::bandIndex(UINT id) const
{
    // Looked up for each use instead of being remembered, because the index of a band changes when
    // the user drags the bands into another order.
    return static_cast<int>(send(RB_IDTOINDEX, id));
}

bool Toolbar::isShown() const
{
    REBARBANDINFOW band{.cbSize = sizeof band, .fMask = RBBIM_STYLE};
    // Asks for the style of the band, as the visibility of the window would also depend on the
    // frame. Before create there is no window, and the answer is false.
    return hwnd() && send(RB_GETBANDINFOW, bandIndex(BandId), win::toLParam(&band)) && !(band.fStyle & RBBS_HIDDEN);
}

void Toolbar::setShown(bool shown) const
{
    send(RB_SHOWBAND, bandIndex(BandId), shown);
}

bool Toolbar::liesBelowCommandBar() const
{
    // In a shared row the buttons start above the lower edge of the command bar. With a command
    // bar from 0 to 22, buttons at 2 lie beside it and buttons at 24 below it.
    return m_buttons.bounds().top >= m_commandBar.bounds().bottom;
}

void Toolbar::buildToolbar()
{
    // Written back into the configuration, not just used here, so the setting then holds the
    // standard list.
    if (m_config->toolbarCommands.empty()) m_config->toolbarCommands = standardToolbar();
    m_entries = makeButtons(m_config->toolbarCommands, m_commands);
    // Deletes from the last button to the first, so that the indexes still to come remain valid.
    for (LRESULT index = m_buttons.send(TB_BUTTONCOUNT); index-- > 0;)
        m_buttons.send(TB_DELETEBUTTON, index);

    const UiResources& ui = getUiResources();
    m_buttons.send(TB_SETIMAGELIST, 0, win::toLParam(ui.getCommandImageList()));
    m_buttons.send(TB_SETDISABLEDIMAGELIST, 0, win::toLParam(ui.getCommandImageList2()));
    m_buttons.send(TB_ADDBUTTONSW, m_entries.size(), win::toLParam(m_entries.data()));
    // Has to follow the adding of buttons, since it measures them.
    fitBand();
    invalidateWithChildren();
}

void Toolbar::fitBand() const
{
    win::Size ideal;
    m_buttons.send(TB_GETMAXSIZE, 0, win::toLParam(&ideal));
    // The buttons may have a margin above them, and one that is cut off at the bottom is not drawn at all.
    win::Rect firstButton;
    m_buttons.send(TB_GETITEMRECT, 0, win::toLParam(&firstButton));
    const int index = bandIndex(BandId);
    win::Rect borders;
    send(RB_GETBANDBORDERS, index, win::toLParam(&borders));
    // The top margin is added again below the button: from a top of 2 and a bottom of 24 comes a
    // height of 26. The width of the band includes its borders, while the ideal width is that of
    // the toolbar alone, against which the rebar decides whether to show the chevron.
    const REBARBANDINFOW band{.cbSize = sizeof band,
                              .fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_SIZE,
                              .cyMinChild = static_cast<UINT>(firstButton.bottom + firstButton.top),
                              .cx = static_cast<UINT>(ideal.cx + borders.left + borders.right),
                              .cxIdeal = static_cast<UINT>(ideal.cx)};
    send(RB_SETBANDINFOW, index, win::toLParam(&band));
}

void Toolbar::updateStates(const CommandFacts& facts) const
{
    for (const TBBUTTON& button : m_entries) {
        const CommandRow* row = m_commands.find(button.idCommand);
        if (!row) continue;
        // A command without an `enabled` test is always available, and one without a `checked`
        // test is never checked.
        const bool enabled = !row->enabled || row->enabled(facts);
        const bool checked = row->checked && row->checked(facts);
        const LRESULT state = m_buttons.send(TB_GETSTATE, button.idCommand);
        // Sent only on a difference, so that repeated updates with the same facts do not disturb
        // the buttons.
        if (enabled != bool(state & TBSTATE_ENABLED)) m_buttons.send(TB_ENABLEBUTTON, button.idCommand, enabled);
        if (checked != bool(state & TBSTATE_CHECKED)) m_buttons.send(TB_CHECKBUTTON, button.idCommand, checked);
    }
}

win::Result Toolbar::onMessage(const win::Message& message)
{
    // A themed rebar ignores the background colour that it is given.
    if (message.id == WM_ERASEBKGND || message.id == WM_PRINTCLIENT) {
        // Both messages bring the device context to paint into. Returning TRUE reports the
        // background as erased.
        win::fillRect(message.dc(), clientRect(), getUiResources().getColor(UiColor::MenuBackground));
        return TRUE;
    }
    return message.id == WM_NOTIFY ? onNotify(message) : win::Declined;
}

win::Result Toolbar::onReflected(const win::Message& message)
{
    // A rebar sends RBN_CHEVRONPUSHED to its own parent, so that one does not arrive through
    // onMessage as the notifications of the child toolbar do.
    return message.id == WM_NOTIFY ? onNotify(message) : win::Declined;
}

win::Result Toolbar::onNotify(const win::Message& message)
{
    const NMHDR& header = message.record<NMHDR>();
    // The command bar is a child of the rebar too, and its hot items and tooltips must not be
    // taken for those of the buttons.
    if (header.hwndFrom == m_commandBar) return win::Declined;
    switch (header.code) {
    case TBN_GETINFOTIPW: fillTooltip(message.record<NMTBGETINFOTIPW>()); return win::Handled;
    case TBN_HOTITEMCHANGE: onToolbarHotItem(message.record<NMTBHOTITEM>()); return win::Handled;
    case RBN_CHEVRONPUSHED: showClippedButtons(message.record<NMREBARCHEVRON>()); return win::Handled;
    default: return win::Declined;
    }
}

void Toolbar::fillTooltip(NMTBGETINFOTIPW& request) const
{
    const CommandRow* row = m_commands.find(request.iItem);
    // copy() returns the number of characters copied, which is where the terminating zero goes.
    // With room for 80, a tooltip of 100 characters is cut to 79 and the zero lands at index 79.
    // The test for a positive size keeps the subtraction from going below zero.
    if (row && request.cchTextMax > 0) request.pszText[row->tooltip.copy(request.pszText, request.cchTextMax - 1)] = 0;
}

void Toolbar::onToolbarHotItem(const NMTBHOTITEM& change) const
{
    const bool isLeaving = change.dwFlags & HICF_LEAVING;
    const CommandRow* row = isLeaving ? nullptr : m_commands.find(change.idNew);
    if (isLeaving) m_statusBar.setPaneText(StatusPane::Message, CCustomControlBar::ReadyText);
    // A button without a prompt also ends the prompt of the one before it, which would otherwise
    // stay while the mouse moves on.
    if (row && !row->prompt.empty())
        m_statusBar.showPrompt(row->prompt);
    else
        m_statusBar.hidePrompt();
}

void Toolbar::showClippedButtons(const NMREBARCHEVRON& chevron) const
{
    const win::Menu menu;
    const int visibleWidth = m_buttons.clientRect().right;
    for (size_t index = 0; index < m_entries.size(); ++index) {
        win::Rect area;
        m_buttons.send(TB_GETITEMRECT, index, win::toLParam(&area));
        // A button that is partly visible counts as clipped: at a visible width of 200, one from
        // 180 to 203 goes into the menu.
        if (area.right <= visibleWidth) continue;
        if (const CommandRow* row = m_commands.find(m_entries[index].idCommand))
            menu.append(m_entries[index].idCommand, row->tooltip.empty() ? row->menuText : row->tooltip);
        else if (menu.count() > 0)
            menu.appendSeparator();
    }
    // Opens at the lower left corner of the chevron, which is given in the rebar's coordinates and
    // needs converting to the screen's.
    menu.track(parent(), toScreen(win::Point(chevron.rc.left, chevron.rc.bottom)));
}
