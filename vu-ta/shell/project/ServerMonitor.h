// Shows in the status bar whether the server file of the open project has changed. A network share can be slow, so the
// file is looked at on a worker thread.
#pragma once

#include "vu-ta/document/server/ServerFileInfo.h"

#include <optional>

class DocumentHost;
struct ProjectSession;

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
    std::optional<ServerFileInfo> m_info; ///< the latest read
};
