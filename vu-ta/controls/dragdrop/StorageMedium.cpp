#include "vu-ta/controls/dragdrop/StorageMedium.h"

#include "basekit/UniqueHandle.h"

#include <shlwapi.h>

#include <cstring>

StorageMedium StorageMedium::ofNumber(std::uint32_t number)
{
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, sizeof number));
    void* bytes = block ? ::GlobalLock(block.get()) : nullptr;
    if (!bytes) return {};
    std::memcpy(bytes, &number, sizeof number);
    ::GlobalUnlock(block.get());

    STGMEDIUM medium{TYMED_HGLOBAL};
    medium.hGlobal = block.release();
    return StorageMedium(medium);
}

StorageMedium StorageMedium::copyOf(const STGMEDIUM& source, CLIPFORMAT format)
{
    // The copy has no release object: one would keep its receiver from freeing what is duplicated here.
    STGMEDIUM copy{source.tymed};
    switch (source.tymed) {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        copy.hGlobal = ::OleDuplicateData(source.hGlobal, format, 0);
        if (!copy.hGlobal) return {};
        break;
    case TYMED_FILE:
        // Releasing a file medium deletes the file unless a release object is responsible for it.
        if (!source.pUnkForRelease || FAILED(::SHStrDupW(source.lpszFileName, &copy.lpszFileName))) return {};
        (copy.pUnkForRelease = source.pUnkForRelease)->AddRef();
        break;
    case TYMED_ISTREAM: (copy.pstm = source.pstm)->AddRef(); break;
    case TYMED_ISTORAGE: (copy.pstg = source.pstg)->AddRef(); break;
    default: return {};
    }
    return StorageMedium(copy);
}

StorageMedium StorageMedium::read(IDataObject& data, FORMATETC format)
{
    STGMEDIUM medium{};
    return SUCCEEDED(data.GetData(&format, &medium)) ? StorageMedium(medium) : StorageMedium();
}

std::optional<std::uint32_t> StorageMedium::number() const
{
    std::uint32_t number = 0;
    if (m_medium.tymed != TYMED_HGLOBAL || ::GlobalSize(m_medium.hGlobal) < sizeof number) return std::nullopt;
    const void* bytes = ::GlobalLock(m_medium.hGlobal);
    if (!bytes) return std::nullopt;
    std::memcpy(&number, bytes, sizeof number);
    ::GlobalUnlock(m_medium.hGlobal);
    return number;
}
