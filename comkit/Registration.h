// What a COM server writes into the registry, and how it takes it out again.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

/// The keys and values that one server owns under HKEY_CLASSES_ROOT. One description serves both directions.
class Registration {
public:
    /// A key that belongs to the server with all that is below it: it is replaced and removed as a whole.
    Registration& key(std::wstring path, std::wstring defaultValue);
    /// A subkey of the last `key`.
    Registration& subkey(const std::wstring& path, std::wstring defaultValue = {});
    /// A named value of the last `key` or `subkey`.
    Registration& value(std::wstring name, std::wstring text);
    Registration& value(std::wstring name, DWORD number);
    /// The two ProgID keys of a class: `name`, and the same with "." and the version behind it.
    Registration& progId(const std::wstring& name, const std::wstring& version, const std::wstring& description,
                         REFCLSID classId);

    /// Both carry on after a failure and return the first one.
    [[nodiscard]] HRESULT write() const;
    [[nodiscard]] HRESULT remove() const;

private:
    struct Entry {
        std::wstring path;
        std::wstring name; ///< empty for the default value
        std::wstring text;
        std::optional<DWORD> number; ///< in place of the text
    };

    std::vector<std::wstring> m_ownedKeys;
    std::vector<Entry> m_entries;
};

/// "{827C3F50-5A5B-480A-A2F8-44FDA35474EF}"
std::wstring guidToText(REFGUID id);

/// Registers the type library embedded in a module, which lets COM marshal its interfaces between processes.
[[nodiscard]] HRESULT registerTypeLibrary(const std::wstring& modulePath);
/// Succeeds too when it was not registered.
[[nodiscard]] HRESULT unregisterTypeLibrary(const std::wstring& modulePath);

/// The first of two results that is a failure, for steps that are all to be tried.
constexpr HRESULT firstFailure(HRESULT earlier, HRESULT later)
{
    return FAILED(earlier) ? earlier : later;
}
