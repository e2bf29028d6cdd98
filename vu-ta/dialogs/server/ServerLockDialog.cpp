/*
 * Lists the locked items of a project with a check box each, and hands the ids of the checked ones
 * to the caller. onInit sets up the columns, fills the rows once and starts a timer that polls the
 * state of the server file until there is an answer. The closing buttons go through onCommand,
 * which ends the dialog with the button's id as the result. m_query.selection works both ways: it
 * brings in the preselection, which addLockRow reads, and is overwritten with the checked ids at
 * the end.
 */
#include "vu-ta/dialogs/server/ServerLockDialog.h"

#include "vu-ta/controls/SmallIcons.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/dialogs/server/ServerDialogStyle.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/Locks.h"

#include <algorithm>

namespace {

using enum win::AnchorKind;

constexpr win::Anchor Anchors[] = {
    {IDC_SERVER_PATH, Widen},   {IDC_SERVER_STATE, MoveRight},      {IDC_LOCK_LIST, Grow},
    {IDC_LOCKS_HELP, MoveDown}, {IDC_REMOVE_LOCKS, MoveWithCorner}, {IDC_UPDATE_LOCKS, MoveWithCorner},
    {IDOK, MoveWithCorner},     {IDCANCEL, MoveWithCorner},
};

constexpr std::wstring_view ColumnsKey = L"ServerLocks.LockList";
constexpr int CheckColumn = 0;

constexpr int StateTimer = 1;
constexpr std::chrono::milliseconds StateInterval{300};

/// The widths of the five columns at 96 DPI.
constexpr int DefaultWidths[] = {32, 140, 100, 140, 140};
/// The least that the last column keeps of its width when it makes room.
constexpr int LeastSystemWidth = 70;

/// The default widths come to more than the list is wide, so that a scroll bar would show all the time. Then the last
/// column, the computer's name, ends where a vertical bar would begin. Widths that the user has set stay.
void fitDefaultWidths(CLockList& list, const std::vector<int>& defaults)
{
    int total = 0;
    // Goes by position on the screen and looks up the data column behind it, as the two can
    // differ. One width that is not the default is enough to leave the whole layout alone.
    for (int position = 0; position < list.getColumnCount(); ++position) {
        const int dataIndex = list.getColumnDataIndex(position);
        if (dataIndex < 0 || dataIndex >= static_cast<int>(defaults.size()) ||
            list.getColumnWidth(position) != defaults[dataIndex])
            return;
        total += list.getColumnWidth(position);
    }
    const int room = list.clientRect().width() - ::GetSystemMetrics(SM_CXVSCROLL);
    const int last = list.getColumnCount() - 1;
    if (total <= room || last < 0) return;
    const int width = list.getColumnWidth(last);
    // At 96 DPI the defaults add up to 552. With room for 520, the last column shrinks from 140 to
    // 108; with room for 450 it would get 38, so it stops at 70. The inner minimum keeps a column
    // that is already narrower than that from being widened.
    list.setColumnWidth(last,
                        std::max(width - (total - room), std::min(width, list.scaleColumnWidth(LeastSystemWidth))));
}

Icon iconOf(std::optional<ServerFileState> state)
{
    // An empty state equals neither value, so the icon for an unreachable server also shows while
    // there is no answer yet.
    if (state == ServerFileState::Unchanged) return Icon::ServerUnchanged;
    return state == ServerFileState::Changed ? Icon::ServerChanged : Icon::ServerUnreachable;
}

std::wstring nameOf(const CIItem& item)
{
    // An item that has no name is listed under the name of its class.
    const CINamedItem named{item};
    return named ? named->getName() : getClassNameFromEnum(item->getClassType());
}

} // namespace

// The stamp and the file information are read from m_root, because `root` has been moved from by
// then. This needs m_root to stay declared ahead of them in the class.
CServerLockDialog::CServerLockDialog(CIRoot root, LockQuery query)
    : AppDialog({.templateId = IDD_SERVER_LOCKS,
                 .positionName = L"ServerLocks",
                 .helpPage = ServerHelpPage,
                 .anchors = Anchors,
                 .sizeGrip = true}),
      m_root(std::move(root)),
      m_query(std::move(query)),
      m_knownStamp(getServerFileStamp(m_root)),
      m_serverFileInfo(m_root->getServerFile())
{}

win::Result CServerLockDialog::onMessage(const win::Message& message)
{
    if (message.id != WM_TIMER || message.timerId() != StateTimer) return AppDialog::onMessage(message);
    showServerState();
    return win::Handled;
}

void CServerLockDialog::onInit()
{
    if (!m_list.subclassWindow(item(IDC_LOCK_LIST))) return endDialog(IDCANCEL);
    if (!m_query.title.empty()) setText(m_query.title);
    if (!m_query.okText.empty()) item(IDOK).setText(m_query.okText);
    item(IDC_REMOVE_LOCKS).setVisible(!m_query.ownLocksOnly);
    item(IDC_SERVER_PATH).setText(m_root->getServerFile());

    for (const wchar_t* title : {L"", L"Locked Object", L"User", L"LockTime", L"System"})
        m_list.addColumn(title, -1);
    m_list.setColumnGrowth(win::dialogGrowth(*this));
    std::vector<int> defaults;
    for (const int units : DefaultWidths)
        defaults.push_back(m_list.scaleColumnWidth(units));
    // The columns must exist by now; they were added without a real width and get it here.
    // fitDefaultWidths has to follow, as it judges by the restored widths.
    m_list.restoreColumns(ColumnsKey, {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4]});
    fitDefaultWidths(m_list, defaults);
    fillLockList();
    focusItem(IDC_LOCK_LIST);

    // Set before the first showServerState, which stops the timer if the state is already known.
    // The other way round, the timer would go on running.
    setTimer(StateTimer, StateInterval);
    showServerState();
    // Posted instead of ending the dialog here, so that onCommand collects the checked rows just
    // as after a click.
    if (m_query.confirmsItself) postCommand(IDOK);
}

void CServerLockDialog::onDestroy()
{
    m_list.storeColumns(ColumnsKey);
}

win::Result CServerLockDialog::onCommand(int id, int code)
{
    const bool isEnd = id == IDOK || id == IDCANCEL || id == IDC_REMOVE_LOCKS || id == IDC_UPDATE_LOCKS;
    if (!isEnd || code != BN_CLICKED) return win::Declined;
    // Has to come before the dialog ends, while the list can still be read. It happens on Cancel
    // too, so the caller must go by the result of doModal.
    m_query.selection = collectCheckedIds();
    endDialog(id);
    return win::Handled;
}

win::Result CServerLockDialog::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_LOCK_LIST || header.code != NotifyValueChanged) return win::Declined;
    // Checked again after each change of a value, so that removal is offered only while at least
    // one row is checked.
    item(IDC_REMOVE_LOCKS).setEnabled(!m_query.ownLocksOnly && !collectCheckedIds().empty());
    return win::Handled;
}

void CServerLockDialog::fillLockList()
{
    const DBUID clientId = getClientId(m_root);
    forEachItem(m_root, [&](const CIItem& item) {
        const LockState state = getLockState(item, clientId);
        const bool isOwn = state == LockState::LockedByClient;
        // Items that nobody has locked get no row.
        if (isOwn || (state == LockState::LockedByOther && !m_query.ownLocksOnly)) addLockRow(item, isOwn);
    });
}

void CServerLockDialog::addLockRow(const CIItem& item, bool isOwn)
{
    const std::vector<DBUID>& preselected = m_query.selection;
    // Without a preselection, all rows start checked in a list of own locks and none in a list of
    // everyone's. With {A} preselected, A starts checked and B does not.
    const bool isChecked =
        preselected.empty() ? m_query.ownLocksOnly : std::ranges::count(preselected, item->getUID()) != 0;
    const int row = m_list.addItem(isChecked ? L"1" : L"0");
    // The row keeps the item's id, which is what collectCheckedIds returns.
    m_list.setRowValue(row, item->getUID());
    m_list.setItemKind(row, CheckColumn, ListCellType::CellCheck);

    const LockRecord record = parseLockRecord(item->getCheckoutInformation());
    int column = CheckColumn;
    for (const std::wstring& text : {nameOf(item), record.user, formatLockTime(record), record.computer}) {
        // The column is raised first, so the four texts land in columns 1 to 4, in the order of
        // the titles given in onInit. Column 0 keeps the check box.
        m_list.setItemText(row, ++column, text);
        if (!isOwn) m_list.setItemColours(row, column, ServerAlertBackground, ServerAlertColor);
    }
}

std::vector<DBUID> CServerLockDialog::collectCheckedIds() const
{
    std::vector<DBUID> ids;
    for (int row = 0; row < m_list.getItemCount(); ++row)
        if (m_list.getItemText(row, CheckColumn) == L"1") ids.push_back(m_list.getRowValue(row));
    return ids;
}

void CServerLockDialog::showServerState()
{
    // Compares with the stamp taken when the dialog was constructed.
    const std::optional<ServerFileState> state = m_serverFileInfo.compareWith(m_knownStamp);
    item(IDC_SERVER_STATE).send(STM_SETICON, win::toWParam(getIconForId(iconOf(state))));
    // Any answer is final, even a bad one; only an empty state keeps the polling going.
    if (state) killTimer(StateTimer);
}
