#include "vu-ta/controls/dragdrop/DragDrop.h"

#include "vu-ta/controls/dragdrop/DataObject.h"
#include "vu-ta/win/Gdi.h"

#include <utility>

namespace {

class CDropSource final : public ComObject<IDropSource> {
public:
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        if (escapePressed) return DRAGDROP_S_CANCEL;
        return keyState & (MK_LBUTTON | MK_RBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }

    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

/// Without the shell's helper the drag simply has no picture.
void attachImage(IDataObject& data, DragImage image)
{
    ComPtr<IDragSourceHelper> helper;
    if (!image.bitmap || FAILED(::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                                                   IID_IDragSourceHelper, helper.putVoid())))
        return;
    const win::Size size = win::bitmapSize(image.bitmap.get());
    SHDRAGIMAGE description{size, {size.cx / 2, size.cy / 2}, image.bitmap.get(), image.transparentColor};
    // On success the bitmap is the shell's.
    if (SUCCEEDED(helper->InitializeFromBitmap(&description, &data))) image.bitmap.release();
}

} // namespace

void CDragDrop::init(HWND window, std::vector<CLIPFORMAT> formats, DropHandler& handler)
{
    revoke();
    ComPtr<CDropTarget> target = makeComObject<CDropTarget>(window, std::move(formats), handler);
    if (FAILED(::RegisterDragDrop(window, target.get()))) return;
    m_window = window;
    m_target = std::move(target);
}

void CDragDrop::revoke()
{
    if (!m_target) return;
    std::exchange(m_target, nullptr)->disconnect();
    ::RevokeDragDrop(m_window);
}

void CDragDrop::doDragDrop(CLIPFORMAT format, StorageMedium medium, DragImage image, DWORD allowedEffects) const
{
    if (!m_target) return;
    const ComPtr<CDataObject> data = makeComObject<CDataObject>();
    data->store(globalFormat(format), std::move(medium));
    attachImage(*data, std::move(image));
    DWORD effect = DROPEFFECT_NONE;
    ::DoDragDrop(data.get(), makeComObject<CDropSource>().get(), allowedEffects, &effect);
}
