/*
 * Keeps the window title, the status pane, the project check and the watch on the project file
 * current from repeated calls of `run`. Each call compares the given tick count with the end of
 * the last check and of the last look at the file, and does what is due. The check comes before
 * the status text and the title, so both show its outcome in the same pass. The session is read
 * afresh each time, as a project may have come or gone in between.
 */
#include "vu-ta/shell/project/IdleWork.h"

#include "basekit/MonitoredFile.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/win/WindowRef.h"

namespace {

constexpr DWORD CheckIntervalMs = 1000;
constexpr DWORD MonitorIntervalMs = 5000;

/// An interval starts when the work is done, or a long check or a message left open would follow itself at once.
DWORD measureMs(const std::function<void()>& work)
{
    const DWORD start = GetTickCount();
    work();
    return GetTickCount() - start;
}

} // namespace

// The result points into `text` and must not outlive it. In "Too late! Move it." the mark is at 8,
// so the first 9 characters remain: "Too late!".
std::wstring_view firstSentence(std::wstring_view text)
{
    const size_t end = text.find_first_of(L"!.");
    return end == text.npos ? text : text.substr(0, end + 1);
}

std::wstring describeCheckErrors(const CIItem& item)
{
    std::wstring text;
    if (item->getCheckState() == eCheckState::None) return text;
    for (const unsigned number : item->getCheckErrors()) {
        if (!text.empty()) text += L" / ";
        text += firstSentence(ProjectCheck::getErrorInfo(number).text);
    }
    return text;
}

// A modified, read-only project "Plan" with "Task" selected gives "vu-ta - Plan* [Read only] :
// Task".
std::wstring makeWindowTitle(const ProjectSession& session, const CIObject& current)
{
    if (!session.isOpen()) return L"vu-ta - no project loaded";
    std::wstring title = L"vu-ta - " + session.displayName();
    if (session.database->isModified()) title += L"*";
    if (session.readOnly) title += L" [Read only]";
    if (const CINamedItem item{current}) title += L" : " + item->getName();
    return title;
}

IdleWork::IdleWork(ProjectSession& session, DatabaseManager& manager, DocumentHost& host,
                   std::function<void()> checkProject)
    : m_session(session), m_manager(manager), m_host(host), m_checkProject(std::move(checkProject))
{}

// Intervals are differences of tick counts, which stay right when the counter wraps.
void IdleWork::run(DWORD now)
{
    if (m_session.isOpen() && now - m_lastCheckTime > CheckIntervalMs) checkIfChanged(now);
    if (const CIItem item{m_manager.getCurrentObject()})
        m_host.setStatusPaneText(StatusPane::Message, describeCheckErrors(item));
    updateWindowTitle();
    // With `now` at 10000 and a message left open for 20000 ms, the next look comes after 35000,
    // not at once.
    if (now - m_lastMonitorTime > MonitorIntervalMs)
        m_lastMonitorTime = now + measureMs([this] { monitorProjectFile(); });
}

void IdleWork::checkIfChanged(DWORD now)
{
    const sptr<CIDB> database = m_session.database;
    // An empty count equals no number, so the first call and one after `requestCheck` go on to the
    // check.
    if (m_checkedChangeCount == database->getModificationCount()) return;
    // Leaves time and count as they are, so the check is tried again on the next run.
    if (GetCapture()) return; // a row or a bar is being dragged
    m_lastCheckTime = now + measureMs(m_checkProject);
    // Read after the check, so that changes made by the check itself do not call for another.
    m_checkedChangeCount = database->getModificationCount();
}

void IdleWork::monitorProjectFile()
{
    if (!m_session.isOpen() || !m_session.watchProjectFile) return;
    const eChangeDetect change{m_session.database->checkMonitoredFiles()};
    if (change == eChangeDetect::Unchanged) return;
    if (change == eChangeDetect::Changed) {
        m_host.showMessage(L"Project file has been changed externally!\nA reload of file is recommended!",
                           L"Project changed externally!", MB_ICONERROR);
        return;
    }
    std::wstring text = L"The database file seems to be unaccessible!";
    if (m_session.database->isModified()) {
        text += L"\nYou should save your changes in a new file with \"Save as\" to avoid loss of data!";
        // Otherwise the box would return at every interval; a successful
        // `ProjectFiles::saveProject` resumes the watch.
        m_session.watchProjectFile = false;
    }
    m_host.showMessage(text, L"Project database unavailable!", MB_ICONERROR);
}

void IdleWork::updateWindowTitle()
{
    std::wstring title = makeWindowTitle(m_session, m_manager.getCurrentObject());
    if (title == m_lastTitle) return;
    m_lastTitle = std::move(title);
    win::WindowRef(m_host.getMainWindow()).setText(m_lastTitle);
}
