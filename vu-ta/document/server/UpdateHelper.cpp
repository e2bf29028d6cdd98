/*
 * Carries messages, questions and answers between the worker and the windows, and gives up what a
 * job holds when it fails or ends. The windows take queued messages in batches, while a question
 * halts the worker until its answer arrives. The queues, the question and the answer share one
 * lock; databases and files are handled outside it.
 */
#include "vu-ta/document/server/UpdateHelper.h"

#include "basekit/DebugMessenger.h"
#include "basekit/FileSystem.h"

#include <utility>

void UpdateHelper::post(ServerMessage message)
{
    if (message.text.size() > MaxMessageLength) message.text.resize(MaxMessageLength);
    const bool isFailure = message.code != ServerResult::Success;
    BaseKit::trace(isFailure ? BaseKit::eMessageLevel::Error : BaseKit::eMessageLevel::Debug, L"%s", message.text);
    // The job is cleared before its failure is queued, so whoever takes that message finds the
    // databases closed already.
    if (isFailure) {
        if (result == ServerResult::Success) result = message.code;
        clear();
    }
    const std::scoped_lock lock(m_sync);
    if (isFailure) m_failures.push_back(message.text);
    m_messages.push_back(std::move(message));
}

bool UpdateHelper::askQuestion(ServerQuestion question)
{
    const std::scoped_lock lock(m_sync);
    m_question = std::move(question);
    // An answer given earlier must not settle this question. The loop also outlasts a wake-up that
    // brought no answer.
    m_answer.reset();
    while (!m_answer)
        m_sync.waitFor(m_answered);
    return m_answer == IDYES || m_answer == IDOK;
}

// Runs again in the destructor after a failure, so pointers and paths are emptied as they are
// given up. The lock files go last, after the temporary files.
void UpdateHelper::clear()
{
    for (sptr<CIDB>* held : {&clientDb, &serverResultDb, &clientResultDb}) {
        if (const sptr<CIDB> database = std::exchange(*held, {})) {
            database->clearObjectCache();
            database->close(false, true);
        }
    }
    if (!pendingClientFile.empty() && !keepsPendingClientFile) FileSystem::deleteFile(pendingClientFile);
    pendingClientFile.clear();
    serverResultTemp.reset();
    clientResultTemp.reset();
    lockServer.closeAndDelete();
    lockClient.closeAndDelete();
}

void UpdateHelper::keepAlert(const std::wstring& text)
{
    const std::scoped_lock lock(m_sync);
    m_alerts.push_back(text.size() > MaxMessageLength ? text.substr(0, MaxMessageLength) : text);
}

std::vector<std::wstring> UpdateHelper::alerts() const
{
    const std::scoped_lock lock(m_sync);
    return m_alerts;
}

std::vector<std::wstring> UpdateHelper::failures() const
{
    const std::scoped_lock lock(m_sync);
    return m_failures;
}

std::vector<ServerMessage> UpdateHelper::takeMessages()
{
    const std::scoped_lock lock(m_sync);
    return std::exchange(m_messages, {});
}

std::optional<ServerQuestion> UpdateHelper::takeQuestion()
{
    const std::scoped_lock lock(m_sync);
    return std::exchange(m_question, {});
}

void UpdateHelper::answerQuestion(int button)
{
    const std::scoped_lock lock(m_sync);
    m_answer = button;
    WakeAllConditionVariable(&m_answered);
}
