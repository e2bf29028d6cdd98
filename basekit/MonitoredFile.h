// Detect by polling that a file, or the set of files matching a pattern, was changed. Each change is reported once.
#pragma once

#include "basekit/EnumFlags.h"
#include "basekit/Export.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// Bits: a folder combines the results of its files.
enum class eChangeDetect { Unchanged = 0, Changed = 1, NotAvailable = 2, ChangedAndNotAvailable = 3 };

constexpr bool enableFlags(eChangeDetect)
{
    return true;
}

class BASEKIT_API MonitoredFile {
public:
    explicit MonitoredFile(std::wstring path);

    // Compares last-write time and size with those seen last.
    eChangeDetect checkChange();
    const std::wstring& getFileName() const { return m_path; }

private:
    std::wstring m_path;
    FILETIME m_lastWrite{};
    unsigned m_size = 0;
};

class BASEKIT_API MonitoredFolder {
public:
    MonitoredFolder() = default;
    // A folder and a wildcard name, such as C:\macros\*.vbs. Sub-folders never match.
    explicit MonitoredFolder(std::wstring pattern);
    void init(std::wstring pattern);

    eChangeDetect checkChange();
    // The full paths found by the last check, sorted.
    std::vector<std::wstring> getFileList() const;
    const std::wstring& getStoredPath() const { return m_pattern; }

private:
    std::wstring m_pattern;
    std::map<std::wstring, MonitoredFile> m_files;
};
