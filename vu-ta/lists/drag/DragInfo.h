// One mouse gesture, and the message through which its source tells the window under the pointer of it.
#pragma once

#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"
#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Message.h"

/// wParam is an `eDragCode`; lParam points to the `DragInfo`, which is good only during the call.
inline const win::RegisteredMessage DragInfoMessage{L"vu-ta:dragInfo"};

enum class eDragCode {
    DragStart,  ///< a button went down; the answering window chooses the kind
    DragOver,   ///< every move, also before the threshold; any answer but 0 keeps the WM_MOUSEMOVE from the source
    DragHold,   ///< the button has been held still; any answer but 0 ends the gesture with a drop at the pointer
    DragDrop,   ///< a button went up
    DragCancel, ///< in place of the drop, to the source, when it lost the focus or the mouse: tidy up, change nothing
};

enum class eDragKind {
    DragNone,
    DragPlain, ///< a click selects, a drag pans
    DragMove,  ///< the right button on a task: a click opens the menu, a drag moves or reassigns the task
    DragLink,
    DragBar,
    DragColumnWidth,
    DragColumnMove,
    DragStory, ///< a card of the sprint board
};

struct DragInfo {
    bool leftButton = false;
    bool middleButton = false;
    bool rightButton = false;
    /// The pointer has at some time been as far from the press as the settings ask of a drag.
    bool dragging = false;
    /// Set at `DragStart` to have the moves and the drop sent to whichever window of the program is under the pointer.
    bool anyWindow = false;
    win::Point point;      ///< in the client coordinates of the window that gets the message
    win::Point pressPoint; ///< in those of the source
    eDragKind kind = eDragKind::DragNone;
    CIItem sourceItem;
};

constexpr eDragCode dragCodeOf(const win::Message& message)
{
    return static_cast<eDragCode>(message.wParam);
}
