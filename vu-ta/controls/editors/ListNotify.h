// The WM_NOTIFY codes of the list, the grid and the in-place editors, and the record of the list and the editors.
#pragma once

#include <windows.h>

constexpr UINT NotifySelectionChanged = -1501U; ///< The row is -1 when no row joined the selection.
constexpr UINT NotifyClick = -1502U;            ///< The row may lie outside the list.
constexpr UINT NotifyRightClick = -1503U;       ///< The row may lie outside the list.
constexpr UINT NotifyDoubleClick = -1504U;      ///< The row may lie outside the list; `veto` keeps the editor shut.
constexpr UINT NotifyEditorCommit = -1505U;     ///< From an editor to its parent, and from a grid to its owner.
constexpr UINT NotifyValueChanged = -1506U;
constexpr UINT NotifyLinkClicked = -1507U;
constexpr UINT NotifyInsertRequest = -1508U;
constexpr UINT NotifyDeleteRequest = -1509U;
constexpr UINT NotifyRowMoved = -1510U; ///< `row` was dragged onto the row in `column`.

struct ListNotify {
    NMHDR hdr{};
    int row = 0;
    int column = 0; ///< From a list: a data index. From an editor: the column it was created with.
    /// The virtual key that ended editing (Tab, Enter, Escape, Up, Down); 0 when the editor ended otherwise.
    UINT key = 0;
    const wchar_t* text = nullptr;    ///< The committed text; valid during the call.
    int index = 0;                    ///< The entry chosen in a combo box, -1 for none.
    bool veto = false;                ///< Set by the parent to refuse the default action.
    const SYSTEMTIME* date = nullptr; ///< The value of a date picker; valid during the call.

    /// The record whose header came with a WM_NOTIFY of a list or an editor.
    static ListNotify& of(NMHDR& header) { return reinterpret_cast<ListNotify&>(header); }
};
