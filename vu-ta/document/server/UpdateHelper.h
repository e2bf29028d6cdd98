// The record of one server job: what it is to do, what it holds open, and its channel to the thread of the windows.
#pragma once

#include "basekit/CritSect.h"
#include "basekit/Text.h"
#include "objstore/CIDB.h"
#include "vu-ta/document/server/ServerFile.h"
#include "vu-ta/document/server/ServerResult.h"
#include "vu-ta/document/server/ServerTransfer.h"
#include "vu-ta/document/server/TempFileRemover.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ServerMessage {
    std::wstring text;
    ServerResult code = ServerResult::Success;
    /// Something that the job left undone for a reason that the user has to read, without failing.
    bool isAlert = false;
};

/// The makings of a message box.
struct ServerQuestion {
    std::wstring text;
    std::wstring caption;
    UINT type = MB_OK;
};

/// The plain fields belong to the worker for as long as the job runs.
class UpdateHelper {
public:
    static constexpr std::size_t MaxMessageLength = 8191;

    ~UpdateHelper() { clear(); }

    // The worker's side

    template <class... Arguments>
    void postProgress(std::wstring_view format, const Arguments&... arguments)
    {
        post({formatText(format, arguments...)});
    }

    /// Reports a failure and clears the job. Always false, so that a step can end with it.
    template <class... Arguments>
    [[nodiscard]] bool postError(ServerResult code, std::wstring_view format, const Arguments&... arguments)
    {
        post({formatText(format, arguments...), code});
        return false;
    }

    /// Shown as a failure is, and kept until it has been read, though the job goes on.
    template <class... Arguments>
    void postAlert(std::wstring_view format, const Arguments&... arguments)
    {
        hasAlerts = true;
        std::wstring text = formatText(format, arguments...);
        keepAlert(text);
        post({std::move(text), ServerResult::Success, true});
    }

    /// Waits for the answer. True only for IDYES and IDOK.
    [[nodiscard]] bool askQuestion(ServerQuestion question);

    /// Closes the databases unsaved, deletes the temporary files and releases the lock files.
    void clear();

    // The side of the windows

    std::vector<ServerMessage> takeMessages();
    /// Every alert of the job, also those already taken, for the output once the project is open again.
    std::vector<std::wstring> alerts() const;
    /// Every failure of the job, for a script's calls, whose Output lines the reopening clears.
    std::vector<std::wstring> failures() const;
    /// The worker stands still from now until `answerQuestion`.
    std::optional<ServerQuestion> takeQuestion();
    void answerQuestion(int button);

    std::atomic<bool> cancelled = false;
    /// The first failure.
    std::atomic<ServerResult> result = ServerResult::Success;
    std::atomic<bool> hasAlerts = false;

    // What the command asks for

    std::wstring localPath;
    std::wstring serverPath; ///< read from the client file, except for opening and relocating
    std::vector<DBUID> ids;
    bool releaseLocks = false;

    // What the job holds

    DBUID clientId;
    ServerFile lockClient;
    ServerFile lockServer;
    sptr<CIDB> clientDb;
    /// Temporary copies of the server file, which become the new server file and the new client file.
    sptr<CIDB> serverResultDb;
    sptr<CIDB> clientResultDb;
    TempFileRemover serverResultTemp;
    TempFileRemover clientResultTemp;
    /// The new client file, while it waits beside the old one. Once the server file is being replaced, it is kept after
    /// a failure too, for the next job to move into place.
    std::wstring pendingClientFile;
    bool keepsPendingClientFile = false;
    /// The objects that have let go of what the server file no longer holds.
    std::set<std::wstring> lettingGo;
    /// What an earlier job of the client that was cut short noted beside the server file, while it still holds.
    std::optional<SendNote> sendNote;
    /// The user chose to go on with a server file that lacks sends of this client.
    bool isServerFileBehind = false;
    /// The client's locks that the user gave up when the files disagreed.
    std::vector<DBUID> clearedLocks;
    /// Locks of the client file below a lock that the server file holds for the client: they are kept with their work,
    /// and the lock above absorbs them.
    std::vector<DBUID> absorbedLocks;
    /// Locks that an earlier job of the client released when it was cut short, and that this job takes again.
    std::vector<DBUID> retakenLocks;
    /// The items whose locks this job releases on the server, for its note.
    std::vector<DBUID> releasedIds;
    /// The items that this job sends, each with the fingerprint of its version, for its note.
    std::map<DBUID, std::uint64_t> sentVersions;
    /// The server's versions of those items before the job, for those that it held.
    std::map<DBUID, std::uint64_t> priorVersions;

private:
    void post(ServerMessage message);
    void keepAlert(const std::wstring& text);

    mutable CritSect m_sync;
    CONDITION_VARIABLE m_answered = CONDITION_VARIABLE_INIT;
    std::vector<ServerMessage> m_messages;
    std::vector<std::wstring> m_alerts;
    std::vector<std::wstring> m_failures;
    std::optional<ServerQuestion> m_question;
    std::optional<int> m_answer;
};
