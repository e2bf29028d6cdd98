// Replacing the server file. The new content is copied beside it under a name of its client, a safety batch notes
// that name, and one move swaps it in. Whoever finds a batch later finishes that swap. The batch is only ever read,
// never run.
#pragma once

#include "vu-ta/document/server/ServerBinding.h"

#include <functional>
#include <string>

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

/// Removes the copy and the temporary file that a job of the same client may have left in the server's folder when it
/// was cut short. The caller holds the lock of the server file and has run a left-over batch, which may name that copy.
void removeOwnLeftovers(const UpdateHelper& job);
