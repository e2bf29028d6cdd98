#include "vu-ta/dialogs/server/ServerProgressDialog.h"

#include "basekit/DebugMessenger.h"
#include "basekit/Text.h"
#include "basekit/UniqueHandle.h"
#include "vu-ta/dialogs/server/ServerDialogIds.h"
#include "vu-ta/dialogs/server/ServerDialogStyle.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/document/server/UpdateHelper.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/MessageLoop.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using BaseKit::trace;
using namespace std::chrono_literals;

constexpr win::Anchor Anchors[] = {
    {IDC_SERVER_MESSAGES, win::AnchorKind::Grow},
    {IDCANCEL, win::AnchorKind::MoveWithCorner},
};

constexpr auto PassInterval = 10ms;
constexpr auto TraceInterval = 1s;
constexpr auto LingerAfterSuccess = 500ms;
constexpr auto LingerAfterFailure = 3s;

/// Keeps input from a window for a scope, as a modal dialog does.
class [[nodiscard]] InputBlock {
public:
    explicit InputBlock(win::WindowRef window) : m_window(window) { m_window.setEnabled(false); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { m_window.setEnabled(m_wasEnabled); }

private:
    win::WindowRef m_window;
    bool m_wasEnabled = m_window.isEnabled();
};

void waitForJob(const ThreadPool& pool, CServerProgressDialog& dialog)
{
    for (auto nextTrace = std::chrono::steady_clock::now(); pool.isWorking();) {
        if (const auto now = std::chrono::steady_clock::now(); now >= nextTrace) {
            trace(L"....still waiting .. ");
            nextTrace = now + TraceInterval;
        }
        std::ignore = win::waitPumping(pool.getFinishedEvent(), PassInterval);
        dialog.serveJob();
    }
    trace(L"Pool finished!");
    dialog.serveJob();
}

/// A failure leaves nothing else behind, and an alert tells of work that was left undone, so their messages stay until
/// they have been read.
/// For as long as `patience` allows, when there is any.
void awaitClose(CServerProgressDialog& dialog, std::optional<std::chrono::milliseconds> patience = {})
{
    if (!dialog.exists()) return;
    trace(L"Waiting for the messages to be closed");
    dialog.offerClose();
    const UniqueKernelHandle never{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const auto end = std::chrono::steady_clock::now() + patience.value_or(std::chrono::milliseconds{});
    while (dialog.exists() && !dialog.isClosed() && (!patience || std::chrono::steady_clock::now() < end))
        std::ignore = win::waitPumping(never.get(), PassInterval);
}

/// Breaks the text between words into lines that the width holds. A word that is wider stays whole.
std::vector<std::wstring> wrapText(const std::wstring& text, int width)
{
    if (COutputListView::lineWidth(text) <= width) return {text};
    std::vector<std::wstring> lines;
    std::wstring line;
    for (const std::wstring_view word : split(text, L' ')) {
        std::wstring longer = line.empty() ? std::wstring(word) : line + L' ' + std::wstring(word);
        if (!line.empty() && COutputListView::lineWidth(longer) > width) {
            lines.push_back(std::exchange(line, std::wstring(word)));
        } else {
            line = std::move(longer);
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

void pumpFor(std::chrono::milliseconds time)
{
    trace(L"Dispatching messages...");
    const UniqueKernelHandle never{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::ignore = win::waitPumping(never.get(), time);
}

} // namespace

CServerProgressDialog::CServerProgressDialog(UpdateHelper& record)
    : AppDialog({.templateId = IDD_SERVER_PROGRESS,
                 .positionName = L"ServerProgress",
                 .helpPage = ServerHelpPage,
                 .anchors = Anchors,
                 .sizeGrip = true}),
      m_record(record)
{}

void CServerProgressDialog::onInit()
{
    m_stackEntry.push(hwnd());
    if (m_messages.attach(item(IDC_SERVER_MESSAGES))) m_messages.setHistoryMode(true);
}

void CServerProgressDialog::onCancel()
{
    if (m_isClosing) {
        item(IDCANCEL).setEnabled(false);
        m_isClosed = true;
        return;
    }
    trace(L"Cancel pressed!");
    item(IDCANCEL).setEnabled(false);
    m_record.cancelled = true;
}

void CServerProgressDialog::serveJob()
{
    // Taken first, so that the lines which lead up to it are listed before it is put.
    const std::optional<ServerQuestion> question = m_record.takeQuestion();
    const std::vector<ServerMessage> messages = m_record.takeMessages();
    for (const ServerMessage& message : messages) {
        trace(L"%s", message.text);
        // A script that made the call reads the failure too.
        if (message.code != ServerResult::Success) QuietMessages::note(message.text);
        for (std::wstring& text : wrapText(message.text, widestList())) {
            OutputLine line{.text = std::move(text)};
            if (message.code != ServerResult::Success || message.isAlert) line.textColor = ServerAlertColor;
            m_messages.addLine(std::move(line), true);
        }
    }
    if (!messages.empty()) widenToFit();
    if (!question) return;
    trace(L"Question is pending -- showing message box (%s)!", question->text);
    m_record.answerQuestion(win::messageBox(hwnd(), question->text, question->caption, question->type));
}

int CServerProgressDialog::widestList() const
{
    const win::WindowRef list = item(IDC_SERVER_MESSAGES);
    const int besideList = windowRect().width() - list.clientRect().width();
    return workArea().width() - besideList - ::GetSystemMetrics(SM_CXVSCROLL);
}

/// A line that the list cuts widens the dialog, as far as the screen lets it.
void CServerProgressDialog::widenToFit()
{
    const win::WindowRef list = item(IDC_SERVER_MESSAGES);
    const int missing = m_messages.widestLine() + ::GetSystemMetrics(SM_CXVSCROLL) - list.clientRect().width();
    if (missing <= 0 || !exists()) return;
    win::Rect bounds = windowRect();
    const win::Rect screen = workArea();
    bounds.right = bounds.left + std::min(bounds.width() + missing, screen.width());
    setBounds(bounds.keptInside(screen));
}

void CServerProgressDialog::offerClose()
{
    m_isClosing = true;
    const win::WindowRef button = item(IDCANCEL);
    button.setText(L"Close");
    button.setEnabled(true);
    button.setFocus();
}

bool runServerJobModal(HWND owner, ServerJob job, UpdateHelper& record, Linger linger)
{
    CServerProgressDialog dialog(record);
    if (dialog.create(owner)) dialog.setVisible(true);
    // Ends before the dialog does, or some other program would become the active one.
    const InputBlock block(owner);

    ThreadPool pool(1);
    trace(L"Starting thread pool...");
    pool.addPackage(std::make_unique<ServerWorkPackage>(job, record));
    waitForJob(pool, dialog);

    const bool succeeded = record.result == ServerResult::Success;
    const bool mustBeRead = !succeeded || record.hasAlerts;
    if (linger != Linger::No && !mustBeRead) pumpFor(LingerAfterSuccess);
    // The button says Close while the messages wait to be read, however long they wait.
    if (linger == Linger::Timed && mustBeRead) awaitClose(dialog, LingerAfterFailure);
    if (linger == Linger::Yes && mustBeRead) awaitClose(dialog);
    trace(L"Cleaning up (close window and clear update helper)");
    return succeeded;
}
