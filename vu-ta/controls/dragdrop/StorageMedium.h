// The owner of data that travels through OLE.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <cstdint>
#include <optional>
#include <utility>

/// Describes the content of a clipboard format in global memory.
constexpr FORMATETC globalFormat(CLIPFORMAT format)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class StorageMedium {
public:
    StorageMedium() = default;
    /// Takes the medium over.
    explicit StorageMedium(const STGMEDIUM& medium) : m_medium(medium) {}
    StorageMedium(StorageMedium&& other) noexcept : m_medium(other.release()) {}
    StorageMedium& operator=(StorageMedium other) noexcept
    {
        std::swap(m_medium, other.m_medium);
        return *this;
    }
    ~StorageMedium() { ::ReleaseStgMedium(&m_medium); }

    // Each of these gives an empty medium when it fails.
    [[nodiscard]] static StorageMedium ofNumber(std::uint32_t number);
    [[nodiscard]] static StorageMedium copyOf(const STGMEDIUM& source, CLIPFORMAT format);
    [[nodiscard]] static StorageMedium read(IDataObject& data, FORMATETC format);

    explicit operator bool() const { return m_medium.tymed != TYMED_NULL; }
    const STGMEDIUM& get() const { return m_medium; }
    [[nodiscard]] STGMEDIUM release() { return std::exchange(m_medium, {}); }

    /// The first four bytes. Any program can offer data, so anything but global memory of that size gives nothing.
    std::optional<std::uint32_t> number() const;

private:
    STGMEDIUM m_medium{};
};
