/*
 * Polls files by comparing their time and size with a stored state. Construction takes the first
 * state, so later checks report only what changed since. A folder check first compares the list of
 * matching paths, and polls the single files only if that list is the same.
 */
#include "basekit/MonitoredFile.h"

#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"

#include <algorithm>
#include <utility>

MonitoredFile::MonitoredFile(std::wstring path) : m_path(std::move(path))
{
    checkChange();
}

eChangeDetect MonitoredFile::checkChange()
{
    FILETIME lastWrite;
    unsigned size = 0;
    // The stored state is kept, so a file that comes back with the same time and size counts as
    // unchanged.
    if (!FileSystem::getFileInfo(m_path, lastWrite, size)) return eChangeDetect::NotAvailable;
    if (size == m_size && ::CompareFileTime(&lastWrite, &m_lastWrite) == 0) return eChangeDetect::Unchanged;
    m_lastWrite = lastWrite;
    m_size = size;
    return eChangeDetect::Changed;
}

MonitoredFolder::MonitoredFolder(std::wstring pattern)
{
    init(std::move(pattern));
}

void MonitoredFolder::init(std::wstring pattern)
{
    m_pattern = std::move(pattern);
    m_files.clear();
    checkChange();
}

eChangeDetect MonitoredFolder::checkChange()
{
    const FilePathString folder(m_pattern.substr(0, m_pattern.size() - FileSystem::getFileName(m_pattern).size()));
    std::vector<std::wstring> paths;
    for (const std::wstring& name : FileSystem::findFiles(m_pattern))
        paths.push_back(FilePathString(folder) << name);
    // The map yields its paths in this same order; unsorted, equal lists could differ.
    std::ranges::sort(paths);

    if (paths != getFileList()) {
        m_files.clear();
        for (const std::wstring& path : paths)
            m_files.emplace(path, path);
        return eChangeDetect::Changed;
    }
    eChangeDetect result = eChangeDetect::Unchanged;
    // No early exit: each file must update its own state, and 1 | 2 gives ChangedAndNotAvailable.
    for (auto& [path, file] : m_files)
        result |= file.checkChange();
    return result;
}

std::vector<std::wstring> MonitoredFolder::getFileList() const
{
    std::vector<std::wstring> paths;
    paths.reserve(m_files.size());
    for (const auto& [path, file] : m_files)
        paths.push_back(path);
    return paths;
}
