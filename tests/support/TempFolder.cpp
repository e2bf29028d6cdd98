/*
 * Gives each test a new folder in the system's temporary directory, deletes it with the object,
 * and reads and writes whole files in binary, so line ends stay as they are.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

TempFolder::TempFolder()
{
    static std::atomic<int> serial;
    const std::wstring stem = L"vu-ta-" + std::to_wstring(GetCurrentProcessId()) + L'-';
    // False means that the folder already exists, perhaps left by an earlier process with the same
    // id, so the next number is tried. Other failures throw.
    do
        m_path = fs::temp_directory_path() / (stem + std::to_wstring(++serial));
    while (!fs::create_directory(m_path));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // With an error code nothing is thrown from the destructor; what cannot be deleted stays
    // behind.
    fs::remove_all(m_path, ignored);
}

std::vector<std::wstring> TempFolder::entries() const
{
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string readFile(const std::wstring& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path.c_str(), std::ios::binary).rdbuf();
    return std::move(bytes).str();
}

void writeFile(const std::wstring& path, std::string_view bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path.c_str(), std::ios::binary);
    file << bytes;
    // Closed here because the destructor would swallow a failed final write.
    file.close();
}

} // namespace test
