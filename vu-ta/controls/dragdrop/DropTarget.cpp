#include "vu-ta/controls/dragdrop/DropTarget.h"

#include <utility>

DWORD chooseDropEffect(DWORD keyState, DWORD allowed)
{
    switch (keyState & (MK_CONTROL | MK_SHIFT)) {
    case MK_CONTROL | MK_SHIFT: return allowed & DROPEFFECT_LINK;
    case MK_CONTROL: return allowed & DROPEFFECT_COPY;
    case MK_SHIFT: return allowed & DROPEFFECT_MOVE;
    }
    for (const DWORD effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        if (allowed & effect) return effect;
    return DROPEFFECT_NONE;
}

CDropTarget::CDropTarget(HWND window, std::vector<CLIPFORMAT> formats, DropHandler& handler)
    : m_window(window), m_formats(std::move(formats)), m_handler(&handler)
{}

HRESULT CDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect)
{
    if (!data || !effect) return E_INVALIDARG;
    // Made on the first drag, since most windows never see one.
    if (!m_imageHelper)
        ::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                           m_imageHelper.putVoid());
    win::Point point(screen.x, screen.y);
    if (m_imageHelper) m_imageHelper->DragEnter(m_window, data, &point, *effect);

    m_currentMedium = {};
    for (const CLIPFORMAT format : m_formats) {
        m_currentFormat = format;
        m_currentMedium = StorageMedium::read(*data, globalFormat(format));
        if (m_currentMedium) break;
    }
    return track(keyState, point, *effect);
}

HRESULT CDropTarget::DragOver(DWORD keyState, POINTL screen, DWORD* effect)
{
    if (!effect) return E_INVALIDARG;
    win::Point point(screen.x, screen.y);
    if (m_imageHelper) m_imageHelper->DragOver(&point, *effect);
    return track(keyState, point, *effect);
}

HRESULT CDropTarget::track(DWORD keyState, win::Point screen, DWORD& effect)
{
    effect = DROPEFFECT_NONE;
    if (!m_handler || !m_currentMedium) return S_OK;
    return guardComCall([&] {
        const DWORD possible = m_handler->onDragOver(m_currentFormat, m_currentMedium, m_window.toClient(screen));
        effect = chooseDropEffect(keyState, possible);
        return S_OK;
    });
}

HRESULT CDropTarget::DragLeave()
{
    if (m_imageHelper) m_imageHelper->DragLeave();
    m_currentMedium = {};
    return S_OK;
}

HRESULT CDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL screen, DWORD* effect)
{
    if (!data || !effect) return E_INVALIDARG;
    win::Point point(screen.x, screen.y);
    if (m_imageHelper) m_imageHelper->Drop(data, &point, *effect);

    const bool accepted = static_cast<bool>(std::exchange(m_currentMedium, {}));
    const DWORD chosen = chooseDropEffect(keyState, std::exchange(*effect, DROPEFFECT_NONE));
    if (!m_handler || !accepted || chosen == DROPEFFECT_NONE) return S_OK;
    return guardComCall([&] {
        const StorageMedium medium = StorageMedium::read(*data, globalFormat(m_currentFormat));
        if (medium && m_handler->onDrop(m_currentFormat, medium, m_window.toClient(point))) *effect = chosen;
        return S_OK;
    });
}
