#include "vu-ta/document/server/ServerFile.h"

#include "basekit/FileFault.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr DWORD NoSharing = 0;
constexpr DWORD AnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
/// A holder that lost the race for the byte to a file that was just being released tries this often.
constexpr int Attempts = 8;

UniqueFile openExclusively(const std::wstring& nativePath)
{
    return UniqueFile(CreateFileW(nativePath.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, NoSharing, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool lockFirstByte(HANDLE file)
{
    OVERLAPPED start{};
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start);
}

struct FileIdentity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;

    bool operator==(const FileIdentity&) const = default;
};

bool identify(HANDLE file, FileIdentity& identity)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information)) return false;
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return true;
}

/// Whether the name still leads to the file that is held. Reading the attributes needs no share.
bool isStillNamed(HANDLE file, const std::wstring& nativePath)
{
    const UniqueFile named(CreateFileW(nativePath.c_str(), FILE_READ_ATTRIBUTES, AnySharing, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    FileIdentity held;
    FileIdentity found;
    return named && identify(file, held) && identify(named.get(), found) && held == found;
}

/// D:\plans\alpha.~lock.~gone: where a holder moves the lock file, so that its name is free before the byte is.
/// Whatever lies there is no lock file, and may be replaced or deleted by anyone.
std::wstring releasedPathOf(const std::wstring& lockPath)
{
    return lockPath + L".~gone";
}

/// Moves the held file to the name of a released lock file.
bool renameAway(HANDLE file, const std::wstring& away)
{
    if (FileFault::strikes(FileOperation::Move, away)) return false;
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + away.size() * sizeof(wchar_t));
    auto* const rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(away.size() * sizeof(wchar_t));
    std::copy(away.begin(), away.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()));
}

/// The next holder removes what a failure left there.
void removeReleased(const std::wstring& lockPath)
{
    const std::wstring released = releasedPathOf(lockPath);
    // A lock file of a crash may have been write-protected.
    SetFileAttributesW(FileSystem::getNativePath(released).c_str(), FILE_ATTRIBUTE_NORMAL);
    FileSystem::deleteFile(released);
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
    bool isReplaced = false;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        UniqueFile file = openExclusively(nativePath);
        if (!file) {
            // Only a file that nobody holds open can be replaced, such as a write-protected one from a crash.
            if (GetLastError() == ERROR_SHARING_VIOLATION || std::exchange(isReplaced, true)) return false;
            SetFileAttributesW(nativePath.c_str(), FILE_ATTRIBUTE_NORMAL);
            FileSystem::deleteFile(m_path);
            continue;
        }
        if (!lockFirstByte(file.get())) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return false;
        }
        if (isStillNamed(file.get(), nativePath)) {
            m_file = std::move(file);
            removeReleased(m_path);
            return true;
        }
        // The holder released it between the open and the lock: the lock file is a new one now, if any.
    }
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
}

ServerFile& ServerFile::operator=(ServerFile&& other) noexcept
{
    if (this != &other) {
        closeAndDelete();
        m_path = std::move(other.m_path);
        m_file = std::move(other.m_file);
    }
    return *this;
}

void ServerFile::closeAndDelete()
{
    if (!m_file) return;
    const std::wstring away = releasedPathOf(m_path);
    const bool isAway = renameAway(m_file.get(), FileSystem::getNativePath(away));
    if (!isAway) {
        FILE_DISPOSITION_INFO disposition{.DeleteFile = TRUE};
        SetFileInformationByHandle(m_file.get(), FileDispositionInfo, &disposition, sizeof(disposition));
    }
    m_file.reset();
    // A file that the system did not delete at the close may still be open elsewhere, from an attempt that lost. Only
    // the file under its own name can be deleted safely: under the lock file's name, it may have a new holder.
    if (isAway) removeReleased(m_path);
}

bool ServerFile::covers(const std::wstring& projectFile) const
{
    return isHeld() && FileSystem::checkIdenticalPaths(m_path, getLockPath(projectFile));
}
