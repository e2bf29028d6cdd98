/*
 * Takes a server file's stamp once on a detached thread and lets the owner poll for it, so that
 * neither a slow share nor the end of the object makes a caller wait.
 */
#include "vu-ta/document/server/ServerFileInfo.h"

#include <atomic>
#include <thread>

/// Shared with the thread, which leaves `stamp` alone once it has set `done`.
struct ServerFileInfo::Reading {
    std::optional<ServerFileStamp> stamp;
    std::atomic<bool> done = false;
};

ServerFileInfo::ServerFileInfo(std::wstring path) : m_reading(std::make_shared<Reading>())
{
    std::thread([path = std::move(path), reading = m_reading] {
        reading->stamp = readServerFileStamp(path);
        // Comes after the stamp, so that whoever sees it true may read the stamp without a lock.
        reading->done = true;
    }).detach();
}

bool ServerFileInfo::isPending() const
{
    return !m_reading->done;
}

std::optional<ServerFileState> ServerFileInfo::compareWith(const ServerFileStamp& known) const
{
    if (isPending()) return {};
    if (!m_reading->stamp) return ServerFileState::Unreachable;
    return m_reading->stamp == known ? ServerFileState::Unchanged : ServerFileState::Changed;
}
