// What a window provides in order to follow the view model.
//
// One smart update takes three rounds over the registered windows, so that no intermediate state is drawn:
//   1. A visible window has its redrawing switched off and is sent SmartUpdateTestMessage. Then every window, visible
//      or not, gets onListChanged.
//   2. A window that answered 1 is sent SmartUpdatePrepareMessage and has its redrawing switched on.
//   3. That window is sent SmartUpdateMessage and invalidates what changed; any other is invalidated whole.
#pragma once

#include "basekit/IdSet.h"
#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/document/viewmodel/UpdateFlags.h"
#include "vu-ta/win/Message.h"

#include <windows.h>

inline const win::RegisteredMessage SmartUpdateTestMessage{L"vu-ta::smartUpdateTest"};
inline const win::RegisteredMessage SmartUpdateMessage{L"vu-ta::smartUpdate"};

class ListCallbackInterface {
public:
    /// A task counts as changed when its assignment did. The rows concerned are in RowNodeList::getChangedRows until
    /// round 3 is over. A smart update asked for meanwhile runs after this one.
    virtual void onListChanged(eViewUpdate changes, const IdSet& changedObjects) = 0;
    /// May be null.
    virtual HWND getWindow() const = 0;

protected:
    ~ListCallbackInterface() = default;
};
