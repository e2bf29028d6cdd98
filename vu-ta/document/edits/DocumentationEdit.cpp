#include "vu-ta/document/edits/DocumentationEdit.h"

#include "basekit/ScopedValue.h"
#include "planstore/model/ChangeType.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Input.h"

#include <richedit.h>

#include <climits>
#include <optional>
#include <string_view>

namespace {

/// From the break before the line to just after its own. A rich edit counts a break as one character.
win::Edit::Range rangeOfLine(std::wstring_view text, unsigned line)
{
    win::Edit::Range range;
    unsigned breaks = 0;
    for (const wchar_t character : text) {
        if (breaks == line) break;
        if (character == L'\n') continue;
        if (character == L'\r' && ++breaks + 1 == line) range.start = range.end;
        ++range.end;
    }
    return range;
}

std::optional<EditorEndReason> endReasonOf(UINT key)
{
    switch (key) {
    case VK_RETURN:
    case VK_ESCAPE: return EditorEndReason::Finished;
    case VK_TAB: return win::isShiftDown() ? EditorEndReason::PreviousCell : EditorEndReason::NextCell;
    case VK_DOWN: return EditorEndReason::NextRow;
    case VK_UP: return EditorEndReason::PreviousRow;
    default: return std::nullopt;
    }
}

} // namespace

bool CommonDbView::attach(HWND control)
{
    if (!subclass(control)) return false;
    const ScopedValue loading{m_loadingFromModel, true};
    prepareControl();
    refresh();
    return true;
}

void CommonDbView::bindObject(const CIObject& object)
{
    CINamedItem item{object};
    if (item == m_boundItem) return;
    m_boundItem = std::move(item);
    refresh();
    invalidate();
}

std::wstring CommonDbView::getText(const CIObject& object) const
{
    const CINamedItem item{object};
    return item ? item->getDocumentation() : std::wstring();
}

void CommonDbView::refresh()
{
    const ScopedValue loading{m_loadingFromModel, true};
    setText(getBoundText());
    m_shownText = text();
}

// A rich edit also reports when it only repaints, and gives line breaks back in its own form. Looking at a text must
// not change it, so only what differs from the last read is written.
void CommonDbView::writeToModel()
{
    if (m_loadingFromModel || !m_boundItem) return;
    std::wstring typed = text();
    if (typed == m_shownText) return;
    m_shownText = std::move(typed);
    const ScopedValue writing{m_writingToModel, true};
    CINamedItem(m_boundItem)->setDocumentation(m_shownText);
}

void CommonDbView::onObjectChanged(CIIObject* object, eChangeType change)
{
    if (m_writingToModel) return;
    const bool isUndone = change == eChangeType::UndoRedo && m_boundItem.get() == object;
    if (isUndone || change == eChangeType::NamedItemDocumentation) refresh();
}

void CommonDbView::showObjectLine(const CIObject& object, unsigned line)
{
    if (m_writingToModel || !object || object != m_boundItem) return;
    const win::Edit::Range range = rangeOfLine(getBoundText(), line);
    setFocus();
    win::Edit(hwnd()).select(range.start, range.end);
    send(EM_SCROLLCARET);
    invalidate();
}

void CommonDbView::notifyHost(EditorEndReason reason)
{
    if (m_host && !viewTimerBusy) m_host->onEditorEnd({}, reason);
}

win::Result CommonDbView::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SETFOCUS: m_manager.setEditFocus(hwnd(), nullptr); break;
    case WM_KILLFOCUS: return onKillFocus();
    }
    return Window::onMessage(message);
}

win::Result CommonDbView::onKillFocus()
{
    const win::LifeWatch alive = watch();
    m_manager.setEditFocus(nullptr, nullptr);
    notifyHost(EditorEndReason::Finished);
    return alive ? win::Declined : win::Handled;
}

win::Result CommonDbView::onReflected(const win::Message& message)
{
    const bool isTextReport = message.commandCode() == EN_CHANGE || message.commandCode() == EN_UPDATE;
    if (message.id != WM_COMMAND || !isTextReport) return Window::onReflected(message);
    writeToModel();
    return win::Handled;
}

void CStringEditImpl::prepareControl()
{
    win::Edit(hwnd()).setMaxLength(INT_MAX);
}

win::Result CStringEditImpl::onMessage(const win::Message& message)
{
    // A dialog around the host would otherwise take the keys for itself.
    if (message.id == WM_GETDLGCODE && hasHost()) return defaultProcessing(message) | DLGC_WANTALLKEYS;
    if (const auto reason = message.id == WM_KEYDOWN ? endReasonOf(message.key()) : std::nullopt) {
        notifyHost(*reason);
        return win::Handled;
    }
    return CommonDbView::onMessage(message);
}

// Only an empty control changes its mode. In the other one, a text that looks like rich text would be read as such.
void CLongStringEditImpl::prepareControl()
{
    setText({});
    send(EM_SETTEXTMODE, TM_PLAINTEXT);
    // The first is what a plain edit understands, which stands in for rich edit where the system has none.
    send(EM_SETLIMITTEXT, 0);
    send(EM_EXLIMITTEXT, 0, INT_MAX);
    send(EM_SETEVENTMASK, 0, send(EM_GETEVENTMASK) | ENM_CHANGE | ENM_UPDATE);
}
