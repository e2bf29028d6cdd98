// Receives the OLE drags over one window and hands those in an accepted format to a handler.
#pragma once

#include "comkit/ComObject.h"
#include "vu-ta/controls/dragdrop/StorageMedium.h"
#include "vu-ta/win/WindowRef.h"

#include <shlobj.h>

#include <vector>

/// Points are in client coordinates.
class DropHandler {
public:
    /// The DROPEFFECT_ values that a drop at this point could have.
    virtual DWORD onDragOver(CLIPFORMAT format, const StorageMedium& medium, win::Point point) = 0;
    /// False refuses the drop.
    virtual bool onDrop(CLIPFORMAT format, const StorageMedium& medium, win::Point point) = 0;

protected:
    ~DropHandler() = default;
};

/// The one of the `allowed` effects that the held keys ask for; without keys the first of copy, move and link.
DWORD chooseDropEffect(DWORD keyState, DWORD allowed);

class CDropTarget final : public ComObject<IDropTarget> {
public:
    /// The formats are tried in their order.
    CDropTarget(HWND window, std::vector<CLIPFORMAT> formats, DropHandler& handler);

    /// OLE may hold the target longer than the handler lives; afterwards every drag is refused.
    void disconnect() { m_handler = nullptr; }

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect) override;

private:
    HRESULT track(DWORD keyState, win::Point screen, DWORD& effect);

    win::WindowRef m_window;
    std::vector<CLIPFORMAT> m_formats;
    DropHandler* m_handler;
    ComPtr<IDropTargetHelper> m_imageHelper; ///< Shows the drag image; there may be none.
    CLIPFORMAT m_currentFormat = 0;
    StorageMedium m_currentMedium; ///< Empty unless a drag in an accepted format is over the window.
};
