#include "vu-ta/shell/project/ServerMonitor.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/shell/project/ProjectSession.h"

#include <atomic>

/// The result of one read. The worker leaves `stamp` alone once it has set `done`.
struct ServerFileInfo {
    std::optional<ServerFileStamp> stamp; ///< none for a file that cannot be read
    std::atomic<bool> done = false;
};

namespace {

class ReadServerFileInfo final : public WorkPackage {
public:
    ReadServerFileInfo(std::wstring path, std::shared_ptr<ServerFileInfo> info)
        : m_path(std::move(path)), m_info(std::move(info))
    {}

    void run(unsigned) override
    {
        m_info->stamp = readServerFileStamp(m_path);
        m_info->done = true;
    }

private:
    std::wstring m_path;
    std::shared_ptr<ServerFileInfo> m_info;
};

} // namespace

void ServerMonitor::reset()
{
    m_info.reset();
    show(ServerIcon::NoServer);
}

void ServerMonitor::poll()
{
    if (!m_session.serverBound || m_pool.isWorking()) return;
    m_info = std::make_shared<ServerFileInfo>();
    m_pool.addPackage(std::make_unique<ReadServerFileInfo>(rootOf(*m_session.database)->getServerFile(), m_info));
}

void ServerMonitor::showState() const
{
    if (!m_session.serverBound || !m_info || !m_info->done) return;
    if (!m_info->stamp) return show(ServerIcon::Unreachable);
    const bool isUnchanged = m_info->stamp == getServerFileStamp(rootOf(*m_session.database));
    show(isUnchanged ? ServerIcon::Unchanged : ServerIcon::Changed);
}

void ServerMonitor::show(ServerIcon icon) const
{
    m_host.setStatusPaneText(StatusPane::ServerIcon, std::to_wstring(static_cast<int>(icon)));
}
