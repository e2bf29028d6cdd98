#include "vu-ta/dialogs/server/ServerProgressDialog.h"

#include "basekit/DebugMessenger.h"
#include "basekit/UniqueHandle.h"
#include "vu-ta/dialogs/server/ServerDialogIds.h"
#include "vu-ta/dialogs/server/ServerDialogStyle.h"
#include "vu-ta/document/server/UpdateHelper.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/MessageLoop.h"

#include <tuple>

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

/// A failure leaves nothing else behind, so its messages stay until they have been read.
void awaitClose(CServerProgressDialog& dialog)
{
    if (!dialog.exists()) return;
    trace(L"Waiting for the messages to be closed");
    dialog.offerClose();
    const UniqueKernelHandle never{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    while (dialog.exists() && !dialog.isClosed())
        std::ignore = win::waitPumping(never.get(), PassInterval);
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
    for (const ServerMessage& message : m_record.takeMessages()) {
        trace(L"%s", message.text);
        OutputLine line{.text = message.text};
        if (message.code != ServerResult::Success) line.textColor = ServerAlertColor;
        m_messages.addLine(std::move(line), true);
    }
    if (!question) return;
    trace(L"Question is pending -- showing message box (%s)!", question->text);
    m_record.answerQuestion(win::messageBox(hwnd(), question->text, question->caption, question->type));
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
    if (linger != Linger::No && succeeded) pumpFor(LingerAfterSuccess);
    if (linger == Linger::Timed && !succeeded) pumpFor(LingerAfterFailure);
    if (linger == Linger::Yes && !succeeded) awaitClose(dialog);
    trace(L"Cleaning up (close window and clear update helper)");
    return succeeded;
}
