/*
 * Wraps the Win32 file calls so that long paths work and a failure leaves its reason in the last
 * error. listEntries serves the searching, clearing and copying of folders; clearDirectory and
 * removeDirectory call each other to take a tree down from its leaves. Copying, moving and
 * deleting a file ask FileFault first, so that a test can make them fail. Reading and comparing go
 * through FreeAccessFile. File name, title and extension are cut from the text alone.
 */
#include "basekit/FileSystem.h"

#include "basekit/DBUID.h"
#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FilePathString.h"
#include "basekit/FreeAccessFile.h"
#include "basekit/UniqueHandle.h"

#include <algorithm>

namespace {

// CreateDirectory keeps room for an 8.3 name.
constexpr std::size_t MaxPlainPathLength = MAX_PATH - 13;
// Behind this prefix Windows takes a path literally, without resolving "." or turning slashes, so
// only a full path may follow it.
constexpr std::wstring_view LongPathPrefix = LR"(\\?\)";
constexpr std::uint32_t CompareBlockSize = 8192;

struct FolderEntry {
    std::wstring name;
    DWORD attributes;

    bool isFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
};

// Nothing when the folder cannot be listed, which is different from a pattern that matches nothing.
std::optional<std::vector<FolderEntry>> listEntries(const std::wstring& pattern)
{
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW data;
    const HANDLE first = ::FindFirstFileW(FileSystem::getNativePath(pattern).c_str(), &data);
    if (first == INVALID_HANDLE_VALUE) {
        // The folder exists but nothing matches. A missing folder gives ERROR_PATH_NOT_FOUND and
        // so ends up as nothing.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return entries;
        return std::nullopt;
    }
    const UniqueHandle<HANDLE, &::FindClose> search(first);
    do {
        const std::wstring_view name = data.cFileName;
        // With these two in the list, clearDirectory would descend into the folder itself and its
        // parent.
        if (name != L"." && name != L"..") entries.push_back({std::wstring(name), data.dwFileAttributes});
    } while (::FindNextFileW(search.get(), &data));
    // FindNextFile returns false at the end and on an error alike; only the last error tells them
    // apart. A list that broke off is dropped whole, so that it cannot pass for complete.
    if (::GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
    return entries;
}

DWORD attributesOf(const std::wstring& path)
{
    return ::GetFileAttributesW(FileSystem::getNativePath(path).c_str());
}

std::wstring join(const std::wstring& folder, const std::wstring& name)
{
    return folder.empty() || FilePathString::isPathDivider(folder.back()) ? folder + name : folder + L'\\' + name;
}

bool isNamed(const std::wstring& folder)
{
    // Joined with a name, the empty text would mean the current folder.
    if (folder.empty()) ::SetLastError(ERROR_INVALID_NAME);
    return !folder.empty();
}

std::wstring temporaryFolder()
{
    std::wstring folder(::GetTempPathW(0, nullptr), L'\0');
    // The first call counts the terminating zero, the second does not, so this also cuts the
    // terminator off.
    folder.resize(::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

} // namespace

bool FileSystem::existsFile(const std::wstring& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileSystem::existsDir(const std::wstring& path)
{
    const DWORD attributes = attributesOf(path);
    // The invalid value has all bits set, the folder bit included, so without the first test a
    // missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileSystem::isWriteProtected(const std::wstring& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

unsigned FileSystem::getFileSize(const std::wstring& path)
{
    FILETIME lastWrite;
    unsigned size = 0;
    return getFileInfo(path, lastWrite, size) ? size : 0;
}

bool FileSystem::getFileInfo(const std::wstring& path, FILETIME& lastWrite, unsigned& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // On failure both outputs keep the values the caller gave them.
    if (!::GetFileAttributesExW(getNativePath(path).c_str(), GetFileExInfoStandard, &data)) return false;
    lastWrite = data.ftLastWriteTime;
    size = data.nFileSizeLow;
    return true;
}

std::vector<std::wstring> FileSystem::findFiles(const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    // A folder that cannot be listed looks like one without matches here. The loop owns the vector
    // that value_or returns, so the names can be moved out.
    for (FolderEntry& entry : listEntries(pattern).value_or(std::vector<FolderEntry>()))
        if (!entry.isFolder()) names.push_back(std::move(entry.name));
    return names;
}

std::optional<std::string> FileSystem::readFile(const std::wstring& path)
{
    FreeAccessFile file;
    // FreeAccessFile opens an empty name as a new file in memory, which would read as an empty
    // file instead of failing.
    if (!isNamed(path) || !file.open(path, true)) return std::nullopt;
    try {
        std::string bytes(file.getSize(), '\0');
        // An empty file reads 0 of 0 bytes and gives an empty string, not nothing.
        if (file.readAtOffset(0, bytes.size(), bytes.data()) == bytes.size()) return bytes;
    } catch (const std::exception&) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return std::nullopt;
}

bool FileSystem::compareFiles(const std::wstring& first, const std::wstring& second)
{
    FreeAccessFile one;
    FreeAccessFile other;
    if (!isNamed(first) || !isNamed(second) || !one.open(first, true) || !other.open(second, true)) return false;
    const std::uint32_t size = one.getSize();
    if (size != other.getSize()) return false;
    char oneBlock[CompareBlockSize];
    char otherBlock[CompareBlockSize];
    // Each full read moves the offset of the first file to the end of the block. A size of 20000
    // gives blocks of 8192, 8192 and 3616 bytes; two empty files skip the loop and are equal.
    for (std::uint32_t offset = 0; offset < size; offset = one.getOffset()) {
        const std::uint32_t length = std::min(CompareBlockSize, size - offset);
        if (one.readAtOffset(offset, length, oneBlock) != length ||
            other.readAtOffset(offset, length, otherBlock) != length ||
            !std::equal(oneBlock, oneBlock + length, otherBlock))
            return false;
    }
    return true;
}

bool FileSystem::copyFile(const std::wstring& source, const std::wstring& destination, bool failIfExists)
{
    return !FileFault::strikes(FileOperation::Copy, destination) &&
           ::CopyFileW(getNativePath(source).c_str(), getNativePath(destination).c_str(), failIfExists);
}

bool FileSystem::moveFile(const std::wstring& source, const std::wstring& destination)
{
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy
    // and a delete, which could stop halfway.
    return !FileFault::strikes(FileOperation::Move, destination) &&
           ::MoveFileExW(getNativePath(source).c_str(), getNativePath(destination).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool FileSystem::deleteFile(const std::wstring& path)
{
    if (FileFault::strikes(FileOperation::Delete, path)) return false;
    if (::DeleteFileW(getNativePath(path).c_str())) return true;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

void FileSystem::touch(const std::wstring& path)
{
    // OPEN_EXISTING keeps a missing file from being created. Only the time of the last write is
    // set below; null leaves the other two as they are.
    const UniqueFile file(::CreateFileW(getNativePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ::SetFileTime(file.get(), nullptr, nullptr, &now);
}

bool FileSystem::createDirectory(const std::wstring& folder)
{
    // CreateDirectory reports an existing folder as an error, hence the question first. A file of
    // that name still gives false.
    return existsDir(folder) || ::CreateDirectoryW(getNativePath(folder).c_str(), nullptr);
}

void FileSystem::createDirsForFile(const std::wstring& filePath)
{
    const FilePathString path = getFullPath(filePath);
    FilePathString folder = path;
    // The recursion ends at a root, at a path that cannot go up further or at a folder that
    // exists. For C:\a\b\f.txt with C:\a missing, C:\a is created first and C:\a\b on the way
    // back. Failures are not reported; they show when the file itself is created.
    if (!folder.goBack() || folder == path || folder.isRootPath() || existsDir(folder)) return;
    createDirsForFile(folder);
    ::CreateDirectoryW(getNativePath(folder).c_str(), nullptr);
}

bool FileSystem::clearDirectory(const std::wstring& folder)
{
    const auto entries = isNamed(folder) ? listEntries(join(folder, L"*")) : std::nullopt;
    if (!entries) return false;
    bool isCleared = true;
    for (const FolderEntry& entry : *entries) {
        const std::wstring path = join(folder, entry.name);
        // The compound assignment evaluates its right side even after a failure, which && would
        // skip.
        isCleared &= entry.isFolder() ? removeDirectory(path) : deleteFile(path);
    }
    return isCleared;
}

bool FileSystem::removeDirectory(const std::wstring& folder)
{
    // Unlike deleteFile, this fails for something that is already gone.
    if (!isNamed(folder) || !existsDir(folder)) return false;
    // Clearing through a link would delete the contents of the folder it points to.
    const bool isLink = attributesOf(folder) & FILE_ATTRIBUTE_REPARSE_POINT;
    // The system removes only empty folders, so clearing comes first, and a folder that could not
    // be cleared stays.
    return (isLink || clearDirectory(folder)) && ::RemoveDirectoryW(getNativePath(folder).c_str());
}

bool FileSystem::copyDirectory(const std::wstring& targetFolder, const std::wstring& sourceFolder,
                               const std::wstring& pattern)
{
    if (!isNamed(targetFolder) || !isNamed(sourceFolder)) return false;
    const auto entries = listEntries(join(sourceFolder, pattern));
    if (!entries) return false;
    bool isCopied = true;
    // Subfolders are passed over, and files of the same name in the target are overwritten. The
    // target folder must exist, since it is not created here.
    for (const FolderEntry& entry : *entries)
        if (!entry.isFolder())
            isCopied &= copyFile(join(sourceFolder, entry.name), join(targetFolder, entry.name), false);
    return isCopied;
}

std::wstring FileSystem::getFileName(const std::wstring& path)
{
    const std::size_t driveLength = path.size() >= 2 && path[1] == L':' ? 2 : 0;
    // Without a divider npos + 1 is 0, and the drive length then decides: C:office.px gives
    // office.px.
    return path.substr(std::max(driveLength, path.find_last_of(L"\\/") + 1));
}

std::wstring FileSystem::getFileTitle(const std::wstring& path)
{
    const std::wstring name = getFileName(path);
    // Only the last dot counts, so a.b.px gives a.b; without a dot npos takes the whole name.
    return name.substr(0, name.rfind(L'.'));
}

std::wstring FileSystem::getFileExtension(const std::wstring& path)
{
    const std::wstring name = getFileName(path);
    // The minimum turns npos into the length, so a name without a dot gives an empty text where
    // substr would throw.
    return name.substr(std::min(name.rfind(L'.'), name.size()));
}

bool FileSystem::checkIdenticalPaths(const std::wstring& first, const std::wstring& second)
{
    // Only the text is compared: a relative and an absolute path to the same file count as
    // different.
    return FilePathString(first) == FilePathString(second);
}

std::wstring FileSystem::getFullPath(const std::wstring& path)
{
    std::wstring full(::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    // When the system returns a length of 0, the path goes back as it came.
    return full.empty() ? path : full;
}

std::wstring FileSystem::getNativePath(const std::wstring& path)
{
    if (path.size() <= MaxPlainPathLength || path.starts_with(LongPathPrefix)) return path;
    const std::wstring full = getFullPath(path);
    // A network path loses one backslash and gains UNC: \\srv\x becomes \\?\UNC\srv\x.
    return std::wstring(LongPathPrefix) +
           (FilePathString::isNetworkPath(full.c_str()) ? L"UNC" + full.substr(1) : full);
}

std::wstring FileSystem::getTempFileName(const std::wstring& suffix)
{
    // The empty second argument selects the other overload; without it this function would call
    // itself.
    return getTempFileName(uidToHexString(DBUID::create()) + suffix, {});
}

std::wstring FileSystem::getTempFileName(const std::wstring& name, const std::wstring&)
{
    // The name is taken as a step, so an absolute one would replace the temporary folder.
    return FilePathString(temporaryFolder()) << name;
}
