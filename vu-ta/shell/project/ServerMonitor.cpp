/*
 * Turns a background look at the server file into an icon. Each new read replaces the former one,
 * a later showState() compares it with the stamp in the open database, and reset() goes back to
 * the NoServer icon.
 */
#include "vu-ta/shell/project/ServerMonitor.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/shell/project/ProjectSession.h"

void ServerMonitor::reset()
{
    m_info.reset();
    show(ServerIcon::NoServer);
}

void ServerMonitor::poll()
{
    // `serverBound` also vouches for the database, which is dereferenced here and in showState()
    // without a check.
    if (!m_session.serverBound || (m_info && m_info->isPending())) return;
    m_info.emplace(rootOf(*m_session.database)->getServerFile());
}

void ServerMonitor::showState() const
{
    if (!m_session.serverBound || !m_info) return;
    const std::optional<ServerFileState> state = m_info->compareWith(getServerFileStamp(rootOf(*m_session.database)));
    if (state == ServerFileState::Unreachable) show(ServerIcon::Unreachable);
    if (state == ServerFileState::Unchanged) show(ServerIcon::Unchanged);
    if (state == ServerFileState::Changed) show(ServerIcon::Changed);
}

void ServerMonitor::show(ServerIcon icon) const
{
    m_host.setStatusPaneText(StatusPane::ServerIcon, std::to_wstring(static_cast<int>(icon)));
}
