// Replacing the server file. The new content is copied beside it under a name of its client, a safety batch notes
// that name, and one move swaps it in. Whoever finds a batch later finishes that swap. The batch is only ever read,
// never run.
#pragma once

#include "vu-ta/document/server/ServerBinding.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class UpdateHelper;

/// S:\shared\alpha_FE56445637789.bat for S:\shared\alpha.px.
std::wstring getSafetyBatchPath(const std::wstring& serverPath);

/// Replaces the server file by the saved server result. `beforeSwap` is told the stamp that the server file is about to
/// have, and is the last chance to stop: it reports its own failure and returns false.
[[nodiscard]] bool copyFileToServer(UpdateHelper& job,
                                    const std::function<bool(const ServerFileStamp&)>& beforeSwap = {});

/// The exit codes that the batch has for these outcomes.
enum class SafetyBatchResult { NoBatch = 0, Done = 1, OldFileRemains = 2, NotRestored = 3, NewCopyRemains = 4 };

/// The caller holds the lock of the server file. After a failure the batch stays.
[[nodiscard]] SafetyBatchResult runLeftoverSafetyBatch(const std::wstring& serverPath);

/// The new copy of a swap of the server file at `formerPath` that was cut short, while the server file is gone from
/// there: it was moved or renamed, or the swap lost it.
[[nodiscard]] std::optional<std::wstring> findSwapLeftWhereTheServerFileWas(const std::wstring& formerPath);

/// A swap that was cut short before the server file was moved from `formerPath` to `target`, or renamed, follows it
/// there: the new copy replaces the server file in its new place as a job would replace it, when it holds the state
/// that the server file has now with the one change of the client that made it. When `target` is that new copy itself,
/// the swap lost the server file, and the copy is put in its place at `formerPath`, which `target` then names. False,
/// with the leftovers where they are, only when the replacement failed. The caller holds the lock of `target`.
[[nodiscard]] bool followLeftoverSwap(const std::wstring& formerPath, std::wstring& target);

/// Removes the copy and the temporary files that a job of the same client may have left in the server's folder and in
/// the temporary folder when it was cut short. The caller holds the lock of the server file and has run a left-over
/// batch, which may name that copy.
void removeOwnLeftovers(const UpdateHelper& job);

/// Those of the files in the temporary folder alone, which a client that is bound to another server file now may remove
/// without the lock of this one.
void removeOwnTempFiles(const DBUID& client, const std::wstring& serverPath);

/// A temporary file of the job in the temporary folder: `role` tells the job's files apart, and the name is that of its
/// client and server file, so that the next job of the client removes what a crash left. A job without a client, which
/// makes one, gets a fresh name.
std::wstring getOwnTempPath(const UpdateHelper& job, std::wstring_view role);

/// Written in place and flushed to the disk. After a failure nothing is left.
[[nodiscard]] bool writeWholeFile(const std::wstring& path, std::string_view bytes);

/// What a job that replaces the server file notes in it about itself, under its client's id, until the client next
/// changes the server file: a client file that the job could not replace is then known as the one that missed the end
/// of it, and a lock that it released as one that the client may take again while nobody else has changed what it
/// covers. As the note is part of the server file, it goes wherever that goes: a move, a copy to another share, a
/// relocation.
struct SendNote {
    /// Of the client's changes to the server file, with that of the job.
    unsigned count = 0;
    /// The client file that the job was to replace; empty once a client file has taken the count.
    std::wstring clientFile;
    /// The released items, each with the fingerprint of what the server file holds of it.
    std::map<DBUID, std::uint64_t> released;
    /// The sent items, each with the fingerprint of the version that was sent, its own lock aside.
    std::map<DBUID, std::uint64_t> sent;
    /// The same of what the server file held of them before, for those that it held.
    std::map<DBUID, std::uint64_t> prior;
    /// Of the whole client file that the job started from; 0 when unknown.
    std::uint64_t carried = 0;
};

std::wstring formatSendNote(const SendNote& note);
/// None for a text that is not a whole note.
[[nodiscard]] std::optional<SendNote> parseSendNote(std::wstring_view text);

/// Where an earlier version of the program left the note, beside the server file.
std::wstring getSendNotePath(const std::wstring& serverPath, const DBUID& client);
/// From the note beside the server file. None when there is no note, or a note that was cut short.
[[nodiscard]] std::optional<SendNote> readSendNote(const std::wstring& serverPath, const DBUID& client);
[[nodiscard]] bool writeSendNote(const std::wstring& serverPath, const DBUID& client, const SendNote& note);

/// Of the file's bytes, the same on every machine; 0 when it cannot be read.
std::uint64_t digestOfFile(const std::wstring& path);
