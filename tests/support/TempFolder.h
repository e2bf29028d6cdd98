// A folder of its own for a test, and whole-file access that does not go through the code under test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Made empty, and removed with all that is in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Without a closing backslash.
    const std::wstring& path() const { return m_path; }
    std::wstring operator/(std::wstring_view name) const { return m_path + L'\\' + std::wstring(name); }

    /// The names of the files and folders directly in it, sorted.
    std::vector<std::wstring> entries() const;

private:
    std::wstring m_path;
};

bool exists(const std::wstring& path);
/// Empty for a file that cannot be read.
std::string readFile(const std::wstring& path);
/// Makes the missing folders too, and throws when it fails.
void writeFile(const std::wstring& path, std::string_view bytes);

} // namespace test
