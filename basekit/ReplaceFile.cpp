#include "basekit/ReplaceFile.h"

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
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return true;
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
}

// Unique among all machines that share the folder, and of one length however long the target's name is.
std::wstring temporaryPathBeside(const std::wstring& path)
{
    const std::wstring folder = path.substr(0, path.size() - FileSystem::getFileName(path).size());
    return folder + L'~' + FileSystem::getFileName(FileSystem::getTempFileName(L".tmp"));
}

bool copyContent(FreeAccessFile& source, FreeAccessFile& target)
{
    std::string block;
    for (std::uint32_t offset = 0; offset < source.getSize(); offset = source.getOffset()) {
        block.resize(std::min(CopyBlockSize, source.getSize() - offset));
        if (source.readAtOffset(offset, block.size(), block.data()) != block.size() || !target.write(block))
            return false;
    }
    return true;
}

} // namespace

bool replaceFile(const std::wstring& path, const std::function<bool(FreeAccessFile&)>& write)
{
    FileReplacement replacement;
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
    m_path = FileSystem::getFullPath(path);
    std::wstring temporaryPath = temporaryPathBeside(m_path);
    if (!m_file.create(temporaryPath)) return false;
    m_temporaryPath = std::move(temporaryPath);
    return true;
}

bool FileReplacement::finishWriting()
{
    if (!isPending()) return false;
    if (m_isWritten) return true;
    // A file that the writer has closed can no longer be vouched for.
    const bool isDiskFile = m_file.isOpen() && !m_file.getDataPointer();
    m_isWritten = isDiskFile && !m_file.hasFailedWrite() && m_file.flushToDisk() && m_file.close();
    if (!m_isWritten) {
        if (m_file.hasFailedWrite()) ::SetLastError(m_file.getWriteError());
        discard();
        return false;
    }
    return true;
}

bool FileReplacement::commit()
{
    if (!finishWriting()) return false;
    const bool isMoved = FileSystem::moveFile(m_temporaryPath, m_path);
    if (isMoved) m_temporaryPath.clear();
    discard();
    return isMoved;
}

void FileReplacement::discard()
{
    const LastErrorKeeper keeper;
    std::ignore = m_file.close();
    if (isPending()) FileSystem::deleteFile(m_temporaryPath);
    m_temporaryPath.clear();
    m_isWritten = false;
}
