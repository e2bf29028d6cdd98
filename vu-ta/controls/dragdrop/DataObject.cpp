#include "vu-ta/controls/dragdrop/DataObject.h"

#include <algorithm>

namespace {

class CEnumFormatEtc final : public ComObject<IEnumFORMATETC> {
public:
    CEnumFormatEtc(std::vector<FORMATETC> formats, size_t position)
        : m_formats(std::move(formats)), m_position(position)
    {}

    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override
    {
        if (fetched) *fetched = 0;
        if (count == 0 || !formats || (!fetched && count != 1)) return S_FALSE;
        const ULONG copied = std::min(count, remaining());
        std::copy_n(m_formats.begin() + m_position, copied, formats);
        m_position += copied;
        if (fetched) *fetched = copied;
        return copied == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override
    {
        if (count > remaining()) return S_FALSE;
        m_position += count;
        return S_OK;
    }

    STDMETHODIMP Reset() override
    {
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(IEnumFORMATETC** clone) override
    {
        if (!clone) return E_POINTER;
        *clone = nullptr;
        return guardComCall([&] {
            *clone = makeComObject<CEnumFormatEtc>(m_formats, m_position).detach();
            return S_OK;
        });
    }

private:
    ULONG remaining() const { return static_cast<ULONG>(m_formats.size() - m_position); }

    std::vector<FORMATETC> m_formats;
    size_t m_position;
};

bool sharesMediumType(const FORMATETC& a, const FORMATETC& b)
{
    return (a.tymed & b.tymed) != 0;
}

} // namespace

CDataObject::Entry* CDataObject::find(const FORMATETC& format)
{
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        return entry.format.cfFormat == format.cfFormat && entry.format.dwAspect == format.dwAspect &&
               sharesMediumType(entry.format, format);
    });
    return found == m_entries.end() ? nullptr : &*found;
}

void CDataObject::store(const FORMATETC& format, StorageMedium medium)
{
    Entry* entry = find(format);
    if (!entry) entry = &m_entries.emplace_back();
    *entry = {format, std::move(medium)};
    entry->format.ptd = nullptr; // It stays the caller's.
}

HRESULT CDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium) return E_INVALIDARG;
    const Entry* entry = find(*format);
    *medium = entry ? StorageMedium::copyOf(entry->medium.get(), format->cfFormat).release() : STGMEDIUM{};
    return medium->tymed == TYMED_NULL ? DV_E_FORMATETC : S_OK;
}

HRESULT CDataObject::QueryGetData(FORMATETC* format)
{
    if (!format) return E_INVALIDARG;
    if (!(format->dwAspect & DVASPECT_CONTENT)) return DV_E_DVASPECT;
    HRESULT refusal = DV_E_TYMED;
    for (const Entry& entry : m_entries) {
        const bool sameType = sharesMediumType(entry.format, *format);
        if (sameType && entry.format.cfFormat == format->cfFormat) return S_OK;
        refusal = sameType ? DV_E_CLIPFORMAT : DV_E_TYMED;
    }
    return refusal;
}

HRESULT CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical)
{
    return canonical ? DATA_S_SAMEFORMATETC : E_INVALIDARG;
}

HRESULT CDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (!format || !medium) return E_INVALIDARG;
    return guardComCall([&] {
        // Room is made first, because a medium that was taken over must not be released by a failing call.
        m_entries.reserve(m_entries.size() + 1);
        StorageMedium owned = release ? StorageMedium(*medium) : StorageMedium::copyOf(*medium, format->cfFormat);
        if (!owned && medium->tymed != TYMED_NULL) return DV_E_TYMED;
        store(*format, std::move(owned));
        return S_OK;
    });
}

HRESULT CDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (!enumerator) return E_POINTER;
    *enumerator = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    return guardComCall([&] {
        std::vector<FORMATETC> formats;
        formats.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            formats.push_back(entry.format);
        *enumerator = makeComObject<CEnumFormatEtc>(std::move(formats), 0).detach();
        return S_OK;
    });
}
