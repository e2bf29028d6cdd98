// Makes a window a target and a source of OLE drags. OLE has to be initialised on the thread (win::OleScope).
#pragma once

#include "vu-ta/controls/dragdrop/DropTarget.h"
#include "vu-ta/win/Handles.h"

#include <vector>

/// The picture that follows the pointer, which holds it by its centre.
struct DragImage {
    win::UniqueBitmap bitmap;
    COLORREF transparentColor = CLR_NONE;
};

class CDragDrop {
public:
    CDragDrop() = default;
    CDragDrop(const CDragDrop&) = delete;
    CDragDrop& operator=(const CDragDrop&) = delete;
    ~CDragDrop() { revoke(); }

    /// Registers the window as a drop target. When that fails, no drag starts from it either.
    void init(HWND window, std::vector<CLIPFORMAT> formats, DropHandler& handler);
    /// Has to be called while the window still exists.
    void revoke();

    /// Returns when the data has been dropped or the drag was cancelled.
    void doDragDrop(CLIPFORMAT format, StorageMedium medium, DragImage image, DWORD allowedEffects) const;

private:
    HWND m_window = nullptr;
    ComPtr<CDropTarget> m_target;
};
