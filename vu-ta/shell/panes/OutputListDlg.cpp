/*
 * Turns a chosen output line into navigation: selecting it shows the object attached to it, and a
 * double click also opens the file that its text names. Both ways read the selection from one
 * list, which fills the client area of the dialog and receives the focus in its place.
 */
#include "vu-ta/shell/panes/OutputListDlg.h"

#include "basekit/FileSystem.h"
#include "basekit/Process.h"
#include "basekit/Text.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/shell/panes/OutputListIds.h"

namespace {

void startEditor(const FileLine& place)
{
    // Without a configured editor nothing starts. The quotes keep a path with spaces together as
    // one argument.
    const std::wstring editor = getAppConfig()->editorPath;
    if (!editor.empty()) startProcess({}, formatText(L"\"%s\" \"%s\" -n%d", editor, place.path, place.line));
}

} // namespace

std::optional<FileLine> parseFileLineSuffix(std::wstring_view text)
{
    if (!text.ends_with(L')')) return std::nullopt;
    text.remove_suffix(1);
    const size_t opening = text.find_last_not_of(L"0123456789");
    if (opening == text.npos || text[opening] != L'(') return std::nullopt;

    FileLine place{std::wstring(text.substr(0, opening)), leadingInt(text.substr(opening + 1))};
    if (!FileSystem::existsFile(place.path)) return std::nullopt;
    return place;
}

COutputListDlg::COutputListDlg() : Dialog(IDD_OUTPUT_LIST) {}

std::wstring COutputListDlg::getLineText() const
{
    const OutputLine* const line = m_list.selectedLine();
    return line ? line->text : std::wstring();
}

bool COutputListDlg::createPane(HWND parent)
{
    return create(parent) && m_list.attach(item(IDC_OUTPUT_LIST));
}

win::Result COutputListDlg::onMessage(const win::Message& message)
{
    if (message.id == ChildSelectMessage) {
        onChildSelect();
        return win::Handled;
    }
    switch (message.id) {
    case WM_SIZE: m_list.setBounds(clientRect()); return win::Handled;
    case WM_SETFOCUS: m_list.setFocus(); return win::Handled;
    // Reports the background as erased, because the list covers it anyway.
    case WM_ERASEBKGND: return TRUE;
    default: return Dialog::onMessage(message);
    }
}

win::Result COutputListDlg::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_OUTPUT_LIST || header.code != NM_DBLCLK) return win::Declined;
    onDoubleClick();
    return win::Handled;
}

void COutputListDlg::onChildSelect() const
{
    const OutputLine* const line = m_list.selectedLine();
    if (!line || line->object.isNull()) return;
    // Showing the object may write to this list, which moves its lines.
    const DBUID object = line->object;
    DatabaseManager& document = *getDatabaseManager();
    if (document.showItemById(object)) document.postShowItem(true);
}

void COutputListDlg::onDoubleClick()
{
    if (const std::optional<FileLine> place = parseFileLineSuffix(getLineText())) startEditor(*place);
    onChildSelect();
    // Arrives in `onMessage` as WM_SETFOCUS, which hands the focus on to the list.
    setFocus();
}
