/*
 * Saves files by writing a temporary file in the target's folder and moving it over the target.
 * The helper functions all go through FileReplacement, whose steps are begin, writing,
 * finishWriting and commit. A non-empty temporary path means that a replacement is pending, and
 * discard, which the destructor also calls, then deletes that file. A separate sweep removes
 * temporary files that ended programs left behind.
 */
#include "basekit/ReplaceFile.h"

#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr std::uint32_t CopyBlockSize = 1024 * 1024;

bool isReplaceable(const std::wstring& path)
{
    if (FileSystem::getFileName(path).empty()) {
        ::SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(FileSystem::getNativePath(path).c_str());
    // A target without attributes, such as one that does not exist yet, passes.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return true;
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
}

constexpr std::wstring_view TemporarySuffix = L".tmp";

// Unique among all machines that share the folder, and of one length however long the target's name is.
std::wstring temporaryPathBeside(const std::wstring& path)
{
    const std::wstring folder = path.substr(0, path.size() - FileSystem::getFileName(path).size());
    return folder + L'~' + FileSystem::getFileName(FileSystem::getTempFileName(std::wstring(TemporarySuffix)));
}

bool copyContent(FreeAccessFile& source, FreeAccessFile& target)
{
    std::string block;
    // Relies on each read moving the source's offset on. A file of 2.5 MB goes in blocks of 1, 1
    // and 0.5 MB; an empty one is copied without any pass.
    for (std::uint32_t offset = 0; offset < source.getSize(); offset = source.getOffset()) {
        block.resize(std::min(CopyBlockSize, source.getSize() - offset));
        if (source.readAtOffset(offset, block.size(), block.data()) != block.size() || !target.write(block))
            return false;
    }
    return true;
}

} // namespace

bool isTemporaryName(std::wstring_view name, std::wstring_view prefix, std::wstring_view suffix)
{
    constexpr std::size_t IdDigits = 32;
    // The exact length comes first, so prefix and suffix cannot overlap and the substring is in
    // range. With ~ and .tmp, a name has 1 + 32 + 4 = 37 characters. Lower-case digits do not
    // match.
    if (name.size() != prefix.size() + IdDigits + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return std::ranges::all_of(name.substr(prefix.size(), IdDigits), [](wchar_t digit) {
        return (digit >= L'0' && digit <= L'9') || (digit >= L'A' && digit <= L'F');
    });
}

unsigned removeLeftoverReplacements(const std::wstring& folder)
{
    const LastErrorKeeper keeper;
    unsigned removed = 0;
    const std::wstring base = FilePathString(folder).str();
    // An empty folder stays empty, since a lone backslash would mean the root of the drive.
    const std::wstring prefix = base.empty() || base.back() == L'\\' ? base : base + L'\\';
    for (const std::wstring& name : FileSystem::findFiles(prefix + L"~*" + std::wstring(TemporarySuffix))) {
        const std::wstring path = prefix + name;
        // The wildcard also finds names such as ~notes.tmp, so the exact form is checked before
        // anything is deleted.
        if (isTemporaryName(name, L"~", TemporarySuffix) && deleteUnlessHeld(path)) ++removed;
    }
    return removed;
}

bool replaceFile(const std::wstring& path, const std::function<bool(FreeAccessFile&)>& write)
{
    FileReplacement replacement;
    // If the writer gives up, commit is skipped and the destructor discards the temporary file.
    return replacement.begin(path) && write(replacement.file()) && replacement.commit();
}

bool replaceFileContent(const std::wstring& path, std::string_view bytes)
{
    return replaceFile(path, [&](FreeAccessFile& out) { return out.write(bytes); });
}

bool replaceFileWithCopy(const std::wstring& path, const std::wstring& sourcePath)
{
    return FileSystem::existsFile(sourcePath) && replaceFile(path, [&](FreeAccessFile& out) {
               FreeAccessFile source;
               return source.open(sourcePath, true) && copyContent(source, out);
           });
}

bool FileReplacement::begin(const std::wstring& path)
{
    discard();
    if (!isReplaceable(path)) return false;
    // The full path keeps the target fixed even if the current folder changes before commit.
    m_path = FileSystem::getFullPath(path);
    std::wstring temporaryPath = temporaryPathBeside(m_path);
    if (!m_file.create(temporaryPath)) return false;
    // Set only after the file was created, so that discard never deletes a file that this object
    // did not make.
    m_temporaryPath = std::move(temporaryPath);
    return true;
}

// The file stays open until it is moved, so that no other program takes it for one that was left behind.
bool FileReplacement::finishWriting()
{
    if (!isPending()) return false;
    // A second call does not flush again, so nothing may be written between finishWriting and
    // commit.
    if (m_isWritten) return true;
    // A file that the writer has closed can no longer be vouched for.
    const bool isDiskFile = m_file.isOpen() && !m_file.getDataPointer();
    m_isWritten = isDiskFile && !m_file.hasFailedWrite() && m_file.flushToDisk();
    if (!m_isWritten) {
        // Puts back the error of the failed write, which later calls may have replaced.
        if (m_file.hasFailedWrite()) ::SetLastError(m_file.getWriteError());
        discard();
        return false;
    }
    return true;
}

bool FileReplacement::commit()
{
    if (!finishWriting()) return false;
    // Through the open file, whose bytes are on the disk already.
    const bool isMoved = m_file.moveTo(m_path);
    if (isMoved) {
        // Without this, discard would still see a pending replacement and try to delete its file.
        m_temporaryPath.clear();
        std::ignore = m_file.close();
    }
    discard();
    return isMoved;
}

void FileReplacement::discard()
{
    const LastErrorKeeper keeper;
    // Closed before the deletion, which the system refuses while the file is open. A repeated call
    // finds nothing pending and deletes nothing.
    std::ignore = m_file.close();
    if (isPending()) FileSystem::deleteFile(m_temporaryPath);
    m_temporaryPath.clear();
    m_isWritten = false;
}

bool deleteUnlessHeld(const std::wstring& path)
{
    // A missing file gives false as well, so the sweep counts only files that it deleted itself.
    return FileSystem::existsFile(path) && FileSystem::deleteFile(path);
}
