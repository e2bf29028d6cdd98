// Shows in the status bar whether the server file of the open project has changed. A network share can be slow, so the
// file is looked at on a worker thread.
#pragma once

#include "basekit/ThreadPool.h"

#include <memory>

class DocumentHost;
struct ProjectSession;
struct ServerFileInfo;

/// The images of the status bar's server pane.
enum class ServerIcon { NoServer, Unreachable, Unchanged, Changed };

class ServerMonitor {
public:
    ServerMonitor(const ProjectSession& session, DocumentHost& host) : m_session(session), m_host(host) {}

    /// Forgets what was read, and whatever a read under way will bring.
    void reset();

    /// Starts a read, unless one is under way.
    void poll();

    /// Changes nothing before a read has ended.
    void showState() const;

private:
    void show(ServerIcon icon) const;

    const ProjectSession& m_session;
    DocumentHost& m_host;
    std::shared_ptr<ServerFileInfo> m_info; ///< of the latest read, which shares it
    ThreadPool m_pool{1};
};
