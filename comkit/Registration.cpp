/*
 * Collects registry entries under HKEY_CLASSES_ROOT in a chain of calls, then writes or removes
 * them together. Each call builds on the one before: subkeys go under the latest key, values into
 * the latest entry, so the order of calls decides where they land. Removal works from the list of
 * owned keys alone. The free functions register and unregister a module's type library.
 */
#include "comkit/Registration.h"

#include "basekit/ComPtr.h"
#include "comkit/Bstr.h"

#include <oleauto.h>

#include <array>
#include <utility>

Registration& Registration::key(std::wstring path, std::wstring defaultValue)
{
    // Owned keys are deleted with everything below them, so a key shared with other software must
    // not be passed here.
    m_ownedKeys.push_back(path);
    m_entries.push_back({std::move(path), {}, std::move(defaultValue)});
    return *this;
}

Registration& Registration::subkey(const std::wstring& path, std::wstring defaultValue)
{
    // Needs an earlier call of key, since back() of an empty list is undefined.
    m_entries.push_back({m_ownedKeys.back() + L'\\' + path, {}, std::move(defaultValue)});
    return *this;
}

Registration& Registration::value(std::wstring name, std::wstring text)
{
    // After a subkey, the value belongs to that subkey and not to its parent.
    m_entries.push_back({m_entries.back().path, std::move(name), std::move(text)});
    return *this;
}

Registration& Registration::value(std::wstring name, DWORD number)
{
    m_entries.push_back({m_entries.back().path, std::move(name), {}, number});
    return *this;
}

// With name "A.B" and version "1", "A.B.1" and "A.B" both get the class id, and CurVer under "A.B"
// names "A.B.1". The unversioned key comes last, so a following subkey goes under it.
Registration& Registration::progId(const std::wstring& name, const std::wstring& version,
                                   const std::wstring& description, REFCLSID classId)
{
    const std::wstring versioned = name + L'.' + version;
    key(versioned, description).subkey(L"CLSID", guidToText(classId));
    return key(name, description).subkey(L"CLSID", guidToText(classId)).subkey(L"CurVer", versioned);
}

HRESULT Registration::write() const
{
    // Clears the old keys first, so no values from an earlier registration survive. A failure does
    // not stop the later entries from being written.
    HRESULT result = remove();
    for (const auto& [path, name, text, number] : m_entries) {
        // Counts the final zero, which REG_SZ data must include: "ab" takes 3 characters, 6 bytes.
        const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        const LSTATUS status =
            number ? RegSetKeyValueW(HKEY_CLASSES_ROOT, path.c_str(), name.c_str(), REG_DWORD, &*number, sizeof *number)
                   : RegSetKeyValueW(HKEY_CLASSES_ROOT, path.c_str(), name.c_str(), REG_SZ, text.c_str(), bytes);
        result = firstFailure(result, HRESULT_FROM_WIN32(status));
    }
    return result;
}

HRESULT Registration::remove() const
{
    HRESULT result = S_OK;
    for (const std::wstring& path : m_ownedKeys) {
        const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
        // A key that is already gone counts as removed, so this works before the first
        // registration too.
        if (status != ERROR_FILE_NOT_FOUND) result = firstFailure(result, HRESULT_FROM_WIN32(status));
    }
    return result;
}

std::wstring guidToText(REFGUID id)
{
    // The sample's size is 39, the 38 characters of any GUID in braces and the final zero.
    std::array<wchar_t, std::size("{827C3F50-5A5B-480A-A2F8-44FDA35474EF}")> text{};
    StringFromGUID2(id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

HRESULT registerTypeLibrary(const std::wstring& modulePath)
{
    ComPtr<ITypeLib> library;
    return LoadTypeLibEx(modulePath.c_str(), REGKIND_REGISTER, library.put());
}

HRESULT unregisterTypeLibrary(const std::wstring& modulePath)
{
    ComPtr<ITypeLib> library;
    TLIBATTR* attributes = nullptr;
    if (const HRESULT loaded = LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, library.put()); FAILED(loaded))
        return loaded;
    if (const HRESULT described = library->GetLibAttr(&attributes); FAILED(described)) return described;
    // Copied because the library takes its attributes back in the next line, while the id is
    // needed below.
    const TLIBATTR id = *attributes;
    library->ReleaseTLibAttr(attributes);

    UniqueBstr registeredPath;
    // A library that is not registered needs no work, so removing it twice succeeds.
    if (FAILED(QueryPathOfRegTypeLib(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, registeredPath.put())))
        return S_OK;
    return UnRegisterTypeLib(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, id.syskind);
}
