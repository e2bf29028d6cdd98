#include "vu-ta/document/server/ServerFile.h"

#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"

namespace {

UniqueFile openExclusively(const std::wstring& nativePath)
{
    constexpr DWORD NoSharing = 0;
    return UniqueFile(CreateFileW(nativePath.c_str(), GENERIC_READ | GENERIC_WRITE, NoSharing, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

} // namespace

std::wstring ServerFile::getLockPath(const std::wstring& projectFile)
{
    FilePathString path(FileSystem::getFullPath(projectFile));
    return (path << L".." << FileSystem::getFileTitle(projectFile) + L".~lock").str();
}

bool ServerFile::openLockFile(const std::wstring& projectFile)
{
    closeAndDelete();
    m_path = getLockPath(projectFile);
    const std::wstring nativePath = FileSystem::getNativePath(m_path);
    m_file = openExclusively(nativePath);
    if (!m_file && GetLastError() != ERROR_SHARING_VIOLATION) {
        SetFileAttributesW(nativePath.c_str(), FILE_ATTRIBUTE_NORMAL);
        FileSystem::deleteFile(m_path);
        m_file = openExclusively(nativePath);
    }
    return isHeld();
}

bool ServerFile::covers(const std::wstring& projectFile) const
{
    return isHeld() && FileSystem::checkIdenticalPaths(m_path, getLockPath(projectFile));
}
