/*
 * Turns the file names stored in a project into full paths and decides which of them may be
 * written. A name goes through locatePartFile, which resolves it and returns an empty path to
 * refuse it; mayWritePartFile then judges the resolved path. Nothing is remembered between calls,
 * but the answers depend on what the disk holds at that moment.
 */
#include "planstore/files/PartFiles.h"

#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "basekit/UniqueHandle.h"

#include <optional>
#include <string_view>
#include <tuple>

namespace {

constexpr std::wstring_view DevicePrefix = LR"(\\.\)";

std::optional<std::tuple<DWORD, DWORD, DWORD>> identityOf(const std::wstring& path)
{
    constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Access 0 is enough to query the file, and sharing everything lets this open succeed beside
    // other users of it. A folder cannot be opened this way and so has no identity.
    const UniqueFile file{
        ::CreateFileW(FileSystem::getNativePath(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr)};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    // Some network file systems do not number their files.
    if (info.nFileIndexHigh == 0 && info.nFileIndexLow == 0) return std::nullopt;
    return std::tuple{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

bool liesInFolderOf(const std::wstring& projectFile, const std::wstring& path)
{
    const std::wstring project = FileSystem::getFullPath(projectFile);
    // The trailing backslash stays in the view: for C:\plans\a.xml the folder is C:\plans\, which
    // C:\plans2\b.xml does not match, while files in subfolders do.
    const std::wstring_view folder = std::wstring_view{project}.substr(0, project.rfind(L'\\') + 1);
    // A colon would name a stream of some other file.
    return startsWithNoCase(path, folder) && path.find(L':', folder.size()) == std::wstring::npos;
}

} // namespace

std::wstring resolveBeside(const std::wstring& projectFile, const std::wstring& fileName)
{
    if (projectFile.empty()) return FileSystem::getFullPath(fileName);
    FilePathString path{FileSystem::getFullPath(projectFile)};
    return FileSystem::getFullPath(path << L".." << fileName);
}

bool isSameFile(const std::wstring& first, const std::wstring& second)
{
    if (first.empty() || second.empty()) return false;
    if (equalsNoCase(FileSystem::getFullPath(first), FileSystem::getFullPath(second))) return true;
    const auto identity = identityOf(first);
    // Without the first test, two files that both lack an identity would compare equal.
    return identity && identity == identityOf(second);
}

std::wstring locatePartFile(const std::wstring& projectFile, const std::wstring& fileName)
{
    if (fileName.empty()) return {};
    std::wstring path = resolveBeside(projectFile, fileName);
    return path.starts_with(DevicePrefix) || isSameFile(path, projectFile) ? std::wstring{} : path;
}

bool mayWritePartFile(const CIDB& database, const std::wstring& projectFile, const std::wstring& partFile)
{
    if (database.isPartFile(partFile)) return true;
    return liesInFolderOf(projectFile, partFile) && !FileSystem::existsFile(partFile) &&
           !FileSystem::existsDir(partFile);
}
