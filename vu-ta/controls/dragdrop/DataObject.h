// The data of a drag, in any number of formats. The shell adds formats of its own for the drag image.
#pragma once

#include "comkit/ComObject.h"
#include "vu-ta/controls/dragdrop/StorageMedium.h"

#include <vector>

class CDataObject final : public ComObject<IDataObject> {
public:
    /// Replaces and releases what was stored in the same format.
    void store(const FORMATETC& format, StorageMedium medium);

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        FORMATETC format;
        StorageMedium medium;
    };

    Entry* find(const FORMATETC& format);

    std::vector<Entry> m_entries;
};
