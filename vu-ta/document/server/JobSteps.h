// The steps that the server jobs share. One that returns false has reported why, and has so cleared the job.
#pragma once

#include "objstore/CIDB.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/document/server/TempFileRemover.h"

#include <string>
#include <string_view>

class UpdateHelper;

enum class Results { ClientOnly, ClientAndServer };

/// Locks both files, opens the client file, and opens a copy of the server file for each result. The client result is
/// bound as the client file is.
[[nodiscard]] bool openServerAndClient(UpdateHelper& job, Results results);

/// Takes the lock of the server file, and waits while another exchange holds it, as long as an exchange takes at most.
[[nodiscard]] bool lockServerFile(UpdateHelper& job);

/// Finishes a swap of the server file that was cut short. The job holds the server file's lock.
[[nodiscard]] bool restoreServerFile(UpdateHelper& job);

/// A job that was cut short after it had replaced the server file left the new client file beside the old one. It is
/// moved into place when `serverCopy`, the server file as it is, holds the count of changes that it was made with.
[[nodiscard]] bool finishCutShortReplacement(UpdateHelper& job, CIDB& serverCopy);

/// Says that the server file is not where the client file has it, and what to do. Always false.
[[nodiscard]] bool postMissingServerFile(UpdateHelper& job);

/// Gives `temp` the name and copies the file there. Reports nothing.
[[nodiscard]] bool copyToTemp(const std::wstring& path, TempFileRemover& temp, const std::wstring& tempPath);

/// D:\plans\alpha.px.~new for D:\plans\alpha.px: where a new client file waits until it is moved into place.
std::wstring pendingPathOf(const std::wstring& clientFile);

/// Writes a copy in place, under a name that the next job of the client knows, so that nothing else is left after a
/// crash. Reports nothing.
[[nodiscard]] bool writeCopy(const std::wstring& path, const std::wstring& source);

/// `kind` is "Local" or "Server". Always false.
[[nodiscard]] bool postWrongScheme(UpdateHelper& job, std::wstring_view kind, unsigned scheme);

/// When client and server disagree on this client's locks, the user may clear those of the open client file that the
/// server file does not hold, which gives up the changes below them; they are then the job's `clearedLocks`. `action`
/// names the job in the message for a refusal. A disagreement that puts no work at risk is settled without a question.
[[nodiscard]] bool checkLockMismatch(UpdateHelper& job, std::wstring_view action);

/// Whether the object is at or below a lock of the client.
bool isWithinOwnLock(CIObject object, const DBUID& client);

/// Saves the client result with what this client has locked, and opens it again as one project.
[[nodiscard]] bool mergeLocalLocks(UpdateHelper& job);

/// A lock that was taken again holds only once the server file has it too, or another client could take it while the
/// planner works under it. Opens the server result for a job that would not write the server file otherwise.
[[nodiscard]] bool prepareServerResultForRetakenLocks(UpdateHelper& job);

[[nodiscard]] bool saveServerResult(UpdateHelper& job);

/// Saves the client result and puts it beside the client file, so that only a move is left to do.
[[nodiscard]] bool prepareClientFile(UpdateHelper& job, const ServerFileStamp& stamp);
/// Notes the job in the server result, which replaces the note of the client's earlier job.
void noteSend(UpdateHelper& job);
/// Takes the client's note from a copy of the server file, while it holds.
void readOwnSendNote(UpdateHelper& job, CIDB& serverCopy);
[[nodiscard]] bool replaceClientFile(UpdateHelper& job);
