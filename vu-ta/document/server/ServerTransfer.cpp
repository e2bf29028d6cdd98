/*
 * Swaps a finished server file in so that a later job can complete what an interruption cut short.
 * The new content is first written beside the server file under the client's id, then a batch that
 * names both files is put there, then one move replaces the server file, and the batch goes last.
 * The batch thus doubles as the record of an unfinished swap: the recovery functions read the new
 * copy's name from it and do the move themselves. The remaining functions derive a client's file
 * names, and write and read the note of what it has sent.
 */
#include "vu-ta/document/server/ServerTransfer.h"

#include "basekit/ErrorText.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/FreeAccessFile.h"
#include "basekit/Text.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/document/server/UpdateHelper.h"

#include <optional>
#include <tuple>

namespace {

constexpr std::wstring_view CopyExtension = L".px";
// Two hex digits for each byte of an id. findNewCopyName accepts no other length, so the names
// that newCopyPath makes have to keep to it.
constexpr std::size_t CopyIdLength = 2 * sizeof(DBUID);

// The step to ".." drops the file name: D:\plans\alpha.px with x.tmp gives D:\plans\x.tmp.
std::wstring pathBeside(const std::wstring& file, const std::wstring& name)
{
    return FilePathString(FileSystem::getFullPath(file)) << L".." << name;
}

/// The file's name as the command interpreter needs it.
std::wstring batchWord(const std::wstring& path)
{
    // A percent sign starts a variable in a batch, so a%b.px has to be written as a%%b.px.
    const std::wstring name = replaceAll(FileSystem::getFileName(path), L"%", L"%%");
    return name.find_first_of(L" \t&()[]{}^=;!'+,`~") == name.npos ? name : L'"' + name + L'"';
}

/// What a job writes into the server's folder is named after its client, so that the next job of that client can
/// remove what a crash left there without touching the files of others.
std::wstring ownTag(const UpdateHelper& job)
{
    // A job without a client id gets a fresh one, so no later job can derive the names of its
    // files again.
    return uidToHexString(job.clientId.isNull() ? DBUID::create() : job.clientId);
}

std::wstring newCopyPath(const std::wstring& serverPath, const std::wstring& tag)
{
    return pathBeside(serverPath, tag + std::wstring(CopyExtension));
}

std::wstring ownTemporaryPath(const std::wstring& serverPath, const std::wstring& tag)
{
    return pathBeside(serverPath, L'~' + tag + L".tmp");
}

// The text gets the batch's name only once it is whole, so a crash during the write leaves a
// temporary file and no half batch.
bool writeBatch(const std::wstring& batch, const std::wstring& temporary, std::string_view text)
{
    if (writeWholeFile(temporary, text) && FileSystem::moveFile(temporary, batch)) return true;
    FileSystem::deleteFile(temporary);
    return false;
}

/// Each line of a note ends with CR LF, and the last line says that the note is whole.
constexpr std::wstring_view NoteEnd = L"end";
constexpr std::wstring_view SentWord = L"sent";
constexpr std::wstring_view PriorWord = L"prior";
constexpr std::wstring_view CarriedWord = L"carried";

// Exit 2 means that the old server file could not be deleted, 3 that the rename brought no new
// one, and 4 that the copy is still there. Only after these checks does the batch delete itself.
// findNewCopyName depends on the line "rename copy server": the copy's name is hex digits and .px,
// so batchWord never quotes it and it stays one word.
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
        // A server file name with spaces splits into further words, so more than three are fine.
        // The copy's name is the second word in any case.
        if (words.size() < 3 || words[0] != L"rename") continue;
        const std::wstring_view name = words[1];
        if (name.find_first_not_of(L"0123456789ABCDEFabcdef") == CopyIdLength &&
            name.substr(CopyIdLength) == CopyExtension)
            return std::wstring(name);
    }
    return {};
}

// The hash of the lowercased full path keeps apart the files of one client that works with several
// server files, while a different spelling in upper and lower case still leads to the same name.
// The name can be derived again, which is how removeOwnTempFiles finds what a crash left.
std::wstring ownTempPath(const DBUID& client, const std::wstring& serverPath, std::wstring_view role)
{
    const std::wstring server = toLower(FileSystem::getFullPath(serverPath));
    std::uint32_t hash = 2166136261U;
    for (const wchar_t unit : server)
        hash = (hash ^ unit) * 16777619U;
    const std::wstring tag = uidToHexString(client) + formatText(L"-%08X", hash);
    return FileSystem::getTempFileName(L'~' + tag + L'-' + std::wstring(role) + L".px", {});
}

/// The new copy that a batch beside the server file names, when it is there.
std::optional<std::wstring> leftoverNewCopy(const std::wstring& serverPath)
{
    const std::wstring batch = getSafetyBatchPath(serverPath);
    if (!FileSystem::existsFile(batch)) return {};
    const std::optional<std::wstring> name = findNewCopyName(fromUtf8(FileSystem::readFile(batch).value_or("")));
    if (!name) return {};
    std::wstring newCopy = pathBeside(serverPath, *name);
    return FileSystem::existsFile(newCopy) ? std::optional(std::move(newCopy)) : std::nullopt;
}

/// Whether `newCopy` is `server` with one change more of the client that its name gives, and no other difference in the
/// counts: what a job of that client made of the server file as it is now.
bool isNextStateOf(const std::wstring& newCopy, const std::wstring& server)
{
    // The title of a new copy is its client's id in hex, as newCopyPath wrote it.
    const DBUID client = hexStringToUid(FileSystem::getFileTitle(newCopy));
    const sptr<CIDB> next = client.isNull() ? sptr<CIDB>{} : openProjectFile(newCopy);
    const sptr<CIDB> present = next ? openProjectFile(server) : sptr<CIDB>{};
    bool isNext = false;
    if (next && present) {
        const CIRoot nextRoot = rootOf(*next);
        const CIRoot presentRoot = rootOf(*present);
        // With counts A 4 and B 2 in the server file, a copy named after A has to hold A 5 and B
        // 2. A client without a count starts from 0, so its first change has to show 1. If the
        // server file has moved on since, the maps differ and the copy is refused.
        std::map<DBUID, unsigned> expected = getSendCounts(presentRoot);
        ++expected[client];
        const CIProjectRoot nextProject = nextRoot->getProjectRoot();
        const CIProjectRoot presentProject = presentRoot->getProjectRoot();
        isNext = nextRoot->getServerProject() && presentRoot->getServerProject() && nextProject && presentProject &&
                 nextProject->getUID() == presentProject->getUID() && getSendCounts(nextRoot) == expected;
    }
    for (const sptr<CIDB>& database : {next, present})
        if (database) database->close(false, true);
    return isNext;
}

} // namespace

// Answers nothing while a file exists at the path, whatever batch lies beside it.
std::optional<std::wstring> findSwapLeftWhereTheServerFileWas(const std::wstring& formerPath)
{
    if (FileSystem::existsFile(formerPath)) return {};
    return leftoverNewCopy(formerPath);
}

// Settles a swap that stopped beside a path where the server file no longer is. False means that a
// read, write or move failed. True also covers the cases with nothing to do, and a copy that does
// not fit `target`, which is then left where it is together with its batch.
bool followLeftoverSwap(const std::wstring& formerPath, std::wstring& target)
{
    if (formerPath.empty() || FileSystem::existsFile(formerPath)) return true;
    const std::wstring formerBatch = getSafetyBatchPath(formerPath);
    const std::optional<std::wstring> newCopy = leftoverNewCopy(formerPath);
    if (!newCopy) {
        // Its swap was done, and it has nothing left to do.
        FileSystem::deleteFile(formerBatch);
        return true;
    }
    // The target is the unfinished copy itself. It gets the server file's former name, and
    // `target` follows: from the hex name in D:\plans to D:\plans\alpha.px.
    if (FileSystem::checkIdenticalPaths(*newCopy, target)) {
        if (!FileSystem::moveFile(*newCopy, formerPath)) return false;
        FileSystem::deleteFile(formerBatch);
        target = formerPath;
        return true;
    }
    // Without the check of the counts, an old copy could overwrite what other clients have sent to
    // the target since.
    if (!FileSystem::existsFile(target) || !isNextStateOf(*newCopy, target)) return true;

    // Beside the server file first, under a batch of its own, so that a crash leaves a swap that the next job finishes.
    const std::wstring tag = FileSystem::getFileTitle(*newCopy);
    const std::wstring besideTarget = newCopyPath(target, tag);
    const std::wstring batch = getSafetyBatchPath(target);
    const std::optional<std::string> content = FileSystem::readFile(*newCopy);
    if (!content || !writeWholeFile(besideTarget, *content)) return false;
    if (!writeBatch(batch, ownTemporaryPath(target, tag), makeBatchText(target, besideTarget))) {
        FileSystem::deleteFile(besideTarget);
        return false;
    }
    // After a failure the batch and the copy stay beside the target, where runLeftoverSafetyBatch
    // can finish the move.
    if (!FileSystem::moveFile(besideTarget, target)) return false;
    FileSystem::deleteFile(batch);
    // Should a crash come before these two are gone, a later call finds the client's count in the
    // target already raised, so isNextStateOf refuses the copy and the change is not made twice.
    FileSystem::deleteFile(formerBatch);
    FileSystem::deleteFile(*newCopy);
    return true;
}

// Written in place and flushed to the disk before it is named anywhere, so that a name in a batch stands for a whole
// file.
bool writeWholeFile(const std::wstring& path, std::string_view bytes)
{
    FreeAccessFile file;
    if (file.create(path) && file.write(bytes) && file.flushToDisk() && file.close()) return true;
    // Stands before the close and the delete, since both may change the last error.
    const LastErrorKeeper keeper;
    std::ignore = file.close();
    FileSystem::deleteFile(path);
    return false;
}

// The name has no client id in it, so any client that comes next finds the batch of another
// client's unfinished swap.
std::wstring getSafetyBatchPath(const std::wstring& serverPath)
{
    return pathBeside(serverPath, FileSystem::getFileTitle(serverPath) + L"_FE56445637789.bat");
}

// Needs the new server file complete in `serverResultTemp`. `beforeSwap` runs when the copy is
// whole but the server file is still the old one, so it can stop the job without a trace on the
// server. It gets the stamp that the server file will have, or one of zeros if that cannot be
// read.
bool copyFileToServer(UpdateHelper& job, const std::function<bool(const ServerFileStamp&)>& beforeSwap)
{
    const std::wstring tag = ownTag(job);
    const std::wstring newCopy = newCopyPath(job.serverPath, tag);
    const std::wstring batch = getSafetyBatchPath(job.serverPath);

    job.postProgress(L"Copying file to server");
    const std::optional<std::string> content = FileSystem::readFile(job.serverResultTemp.path());
    if (!content || !writeWholeFile(newCopy, *content))
        return job.postError(ServerResult::FileOperationFailed, L"Copy back of server file failed");

    // A move changes neither the size nor the time of a file.
    if (beforeSwap && !beforeSwap(readServerFileStamp(newCopy).value_or(ServerFileStamp{}))) {
        FileSystem::deleteFile(newCopy);
        return false;
    }
    // The batch comes after the copy and after `beforeSwap`, because from the moment it exists any
    // client may complete the swap.
    if (!writeBatch(batch, ownTemporaryPath(job.serverPath, tag), makeBatchText(job.serverPath, newCopy))) {
        FileSystem::deleteFile(newCopy);
        return job.postError(ServerResult::SafetyBatchNotCreated, L"Create of safety batch failed!");
    }
    // From here on the new server file may arrive, if need be through the batch, and the client file has to follow.
    job.keepsPendingClientFile = true;
    if (FileSystem::moveFile(newCopy, job.serverPath)) {
        // A crash just before this leaves a batch whose copy is gone, which runLeftoverSafetyBatch
        // takes as a finished swap.
        FileSystem::deleteFile(batch);
        return true;
    }
    // Fetched at once, because the calls below may replace the last error.
    const DWORD error = GetLastError();
    // With the old server file gone, the copy and its batch are what it can be restored from. Both
    // stay, and so does the pending client file that matches them.
    if (!FileSystem::existsFile(job.serverPath))
        return job.postError(ServerResult::FileOperationFailed, L"Rename of server file failed");

    // A job that was reported as failed must not be finished later behind the back of its client file.
    FileSystem::deleteFile(batch);
    FileSystem::deleteFile(newCopy);
    // Nothing can bring the new server file any more, so a client file made to match it must not
    // be kept either.
    job.keepsPendingClientFile = false;
    std::ignore = job.postError(ServerResult::FileOperationFailed, L"Remove of server file failed");
    job.postProgress(L"The server file cannot be replaced: %s Nothing was sent: the local file and the server file "
                     L"are as they were. Close the server file in the program that has it open, or ask for the right "
                     L"to change it, and send again.",
                     errorText(error));
    return false;
}

// Does the work of the batch without starting it. Done is returned only when the server file
// exists and the copy is gone, and only then is the batch deleted; after every other result it
// stays for another try.
SafetyBatchResult runLeftoverSafetyBatch(const std::wstring& serverPath)
{
    using enum SafetyBatchResult;
    const std::wstring batch = getSafetyBatchPath(serverPath);
    if (!FileSystem::existsFile(batch)) return NoBatch;
    const std::optional<std::wstring> name = findNewCopyName(fromUtf8(FileSystem::readFile(batch).value_or("")));
    if (!name) return NotRestored;

    const std::wstring newCopy = pathBeside(serverPath, *name);
    // A missing copy is no failure here: the move may have succeeded just before the crash, and
    // then only the batch is left to remove.
    if (FileSystem::existsFile(newCopy) && !FileSystem::moveFile(newCopy, serverPath))
        return FileSystem::existsFile(serverPath) ? OldFileRemains : NotRestored;
    if (!FileSystem::existsFile(serverPath)) return NotRestored;
    if (FileSystem::existsFile(newCopy)) return NewCopyRemains;
    FileSystem::deleteFile(batch);
    return Done;
}

// Call it only when an unfinished swap is settled, since the copy that it deletes may be the one
// that a batch still names.
void removeOwnLeftovers(const UpdateHelper& job)
{
    if (job.clientId.isNull()) return;
    const std::wstring tag = uidToHexString(job.clientId);
    // The server file may itself bear the name of a copy, as when a user opened one as the
    // project, and must survive this.
    for (const std::wstring& leftover : {newCopyPath(job.serverPath, tag), ownTemporaryPath(job.serverPath, tag)})
        if (!FileSystem::checkIdenticalPaths(leftover, job.serverPath)) FileSystem::deleteFile(leftover);
    removeOwnTempFiles(job.clientId, job.serverPath);
}

void removeOwnTempFiles(const DBUID& client, const std::wstring& serverPath)
{
    if (client.isNull() || serverPath.empty()) return;
    // These have to be all the roles that getOwnTempPath is asked for with a client id; the file
    // of another role would stay behind.
    for (const wchar_t* role : {L"client", L"server", L"local"})
        FileSystem::deleteFile(ownTempPath(client, serverPath, role));
}

std::wstring getOwnTempPath(const UpdateHelper& job, std::wstring_view role)
{
    if (job.clientId.isNull()) return FileSystem::getTempFileName(L".px");
    return ownTempPath(job.clientId, job.serverPath, role);
}

std::wstring getSendNotePath(const std::wstring& serverPath, const DBUID& client)
{
    return pathBeside(serverPath, L'~' + uidToHexString(client) + L".sent");
}

// A note is taken whole or not at all: a bad count, a null id or a line of another form rejects
// it. The lines "3", a client file path, "sent", an id and 2A on one line, and "end" give a count
// of 3 and a fingerprint of 42 for that id in `sent`.
std::optional<SendNote> parseSendNote(std::wstring_view text)
{
    std::vector<std::wstring_view> lines = split(text, L'\n');
    for (std::wstring_view& line : lines)
        if (line.ends_with(L'\r')) line.remove_suffix(1);
    // The CR LF after the last line leaves an empty piece, which would hide the end word.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    // The shortest note has a count, a client file and the end word. One that was cut off while it
    // was written lacks the last.
    if (lines.size() < 3 || lines.back() != NoteEnd) return {};

    SendNote note;
    const std::optional<unsigned> count = parseUnsigned(lines[0]);
    if (!count) return {};
    note.count = *count;
    note.clientFile = lines[1];
    const auto parseHex = [](std::wstring_view digits) {
        return std::wcstoull(std::wstring(digits).c_str(), nullptr, 16);
    };
    for (std::size_t index = 2; index + 1 < lines.size(); ++index) {
        const std::vector<std::wstring_view> words = split(lines[index], L' ');
        // Has to be tested before the released items, whose lines also have two words: otherwise
        // "carried" would be read as an id.
        if (words.size() == 2 && words[0] == CarriedWord) {
            note.carried = parseHex(words[1]);
            continue;
        }
        const bool isSent = words.size() == 3 && words[0] == SentWord;
        const bool isPrior = words.size() == 3 && words[0] == PriorWord;
        // Two words are an untagged released item, and three need a known tag in front.
        if (words.size() != 2 && !isSent && !isPrior) return {};
        const DBUID id = hexStringToUid(std::wstring(words[isSent || isPrior ? 1 : 0]));
        if (id.isNull()) return {};
        (isSent ? note.sent : isPrior ? note.prior : note.released)[id] = parseHex(words[isSent || isPrior ? 2 : 1]);
    }
    return note;
}

// Has to stay in step with parseSendNote. The client file has a line to itself, so spaces in its
// path do no harm.
std::wstring formatSendNote(const SendNote& note)
{
    std::wstring text = formatText(L"%u\r\n%s\r\n", note.count, note.clientFile);
    for (const auto& [id, fingerprint] : note.released)
        text += uidToHexString(id) + formatText(L" %016X\r\n", fingerprint);
    for (const auto& [id, fingerprint] : note.sent)
        text += std::wstring(SentWord) + L' ' + uidToHexString(id) + formatText(L" %016X\r\n", fingerprint);
    for (const auto& [id, fingerprint] : note.prior)
        text += std::wstring(PriorWord) + L' ' + uidToHexString(id) + formatText(L" %016X\r\n", fingerprint);
    // Zero means that there is nothing to record, and the line is left out.
    if (note.carried != 0) text += std::wstring(CarriedWord) + formatText(L" %016X\r\n", note.carried);
    return text + std::wstring(NoteEnd) + L"\r\n";
}

// Gives nothing both for a note that cannot be read and for one that is incomplete.
std::optional<SendNote> readSendNote(const std::wstring& serverPath, const DBUID& client)
{
    const std::optional<std::string> bytes = FileSystem::readFile(getSendNotePath(serverPath, client));
    if (!bytes) return {};
    return parseSendNote(fromUtf8(*bytes));
}

bool writeSendNote(const std::wstring& serverPath, const DBUID& client, const SendNote& note)
{
    return writeWholeFile(getSendNotePath(serverPath, client), toUtf8(formatSendNote(note)));
}

// An unreadable file gives 0, while an empty one gives the hash's starting value, so the two can
// be told apart.
std::uint64_t digestOfFile(const std::wstring& path)
{
    const std::optional<std::string> bytes = FileSystem::readFile(path);
    if (!bytes) return 0;
    // FNV-1a
    std::uint64_t hash = 14695981039346656037ULL;
    // Without the cast, a byte from 0x80 up could be sign-extended where char is signed, and would
    // change the upper bits of the hash too.
    for (const char byte : *bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    return hash;
}
