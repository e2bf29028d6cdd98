#include "vu-ta/document/server/ServerTransfer.h"

#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"
#include "vu-ta/document/server/UpdateHelper.h"

#include <optional>

namespace {

constexpr std::wstring_view CopyExtension = L".px";
constexpr std::size_t CopyIdLength = 2 * sizeof(DBUID);

std::wstring pathBeside(const std::wstring& file, const std::wstring& name)
{
    return FilePathString(FileSystem::getFullPath(file)) << L".." << name;
}

/// The file's name as the command interpreter needs it.
std::wstring batchWord(const std::wstring& path)
{
    const std::wstring name = replaceAll(FileSystem::getFileName(path), L"%", L"%%");
    return name.find_first_of(L" \t&()[]{}^=;!'+,`~") == name.npos ? name : L'"' + name + L'"';
}

std::string makeBatchText(const std::wstring& serverPath, const std::wstring& newCopy)
{
    const std::wstring server = batchWord(serverPath);
    const std::wstring copy = batchWord(newCopy);
    return toUtf8(formatText(L"del %s\r\nif exist %s exit 2\r\nrename %s %s\r\nif not exist %s exit 3\r\n"
                             L"if exist %s exit 4\r\ndel %s\r\nexit 1\r\n",
                             server, server, copy, server, server, copy, batchWord(getSafetyBatchPath(serverPath))));
}

/// Anyone may have written the batch, so the only name taken from it is one of the form that new copies have.
std::optional<std::wstring> findNewCopyName(std::wstring_view batchText)
{
    for (const std::wstring_view line : split(batchText, L'\n')) {
        const std::vector<std::wstring_view> words = split(line, L' ');
        if (words.size() < 3 || words[0] != L"rename") continue;
        const std::wstring_view name = words[1];
        if (name.find_first_not_of(L"0123456789ABCDEFabcdef") == CopyIdLength &&
            name.substr(CopyIdLength) == CopyExtension)
            return std::wstring(name);
    }
    return {};
}

} // namespace

std::wstring getSafetyBatchPath(const std::wstring& serverPath)
{
    return pathBeside(serverPath, FileSystem::getFileTitle(serverPath) + L"_FE56445637789.bat");
}

bool copyFileToServer(UpdateHelper& job, const std::function<bool(const ServerFileStamp&)>& beforeSwap)
{
    const std::wstring newCopy = pathBeside(job.serverPath, uidToHexString(DBUID::create()).append(CopyExtension));
    const std::wstring batch = getSafetyBatchPath(job.serverPath);

    job.postProgress(L"Copying file to server");
    if (!replaceFileWithCopy(newCopy, job.serverResultTemp.path()))
        return job.postError(ServerResult::FileOperationFailed, L"Copy back of server file failed");

    // A move changes neither the size nor the time of a file.
    if (beforeSwap && !beforeSwap(readServerFileStamp(newCopy).value_or(ServerFileStamp{}))) {
        FileSystem::deleteFile(newCopy);
        return false;
    }
    if (!replaceFileContent(batch, makeBatchText(job.serverPath, newCopy))) {
        FileSystem::deleteFile(newCopy);
        return job.postError(ServerResult::SafetyBatchNotCreated, L"Create of safety batch failed!");
    }
    if (FileSystem::moveFile(newCopy, job.serverPath)) {
        FileSystem::deleteFile(batch);
        return true;
    }
    if (!FileSystem::existsFile(job.serverPath))
        return job.postError(ServerResult::FileOperationFailed, L"Rename of server file failed");

    // A job that was reported as failed must not be finished later behind the back of its client file.
    FileSystem::deleteFile(batch);
    FileSystem::deleteFile(newCopy);
    return job.postError(ServerResult::FileOperationFailed, L"Remove of server file failed");
}

SafetyBatchResult runLeftoverSafetyBatch(const std::wstring& serverPath)
{
    using enum SafetyBatchResult;
    const std::wstring batch = getSafetyBatchPath(serverPath);
    if (!FileSystem::existsFile(batch)) return NoBatch;
    const std::optional<std::wstring> name = findNewCopyName(fromUtf8(FileSystem::readFile(batch).value_or("")));
    if (!name) return NotRestored;

    const std::wstring newCopy = pathBeside(serverPath, *name);
    if (FileSystem::existsFile(newCopy) && !FileSystem::moveFile(newCopy, serverPath))
        return FileSystem::existsFile(serverPath) ? OldFileRemains : NotRestored;
    if (!FileSystem::existsFile(serverPath)) return NotRestored;
    if (FileSystem::existsFile(newCopy)) return NewCopyRemains;
    FileSystem::deleteFile(batch);
    return Done;
}
