/*
 * Answers modal dialogs from a thread timer, which fires inside whatever message loop the dialog
 * runs. Constructing an answer queues it; each poll looks for a dialog that nobody is answering
 * and hands it to the answer at the front, which runs its script and closes what is left open. The
 * queue, the list of dialogs in progress and the timer are shared by all answers.
 */
#include "tests/support/gui/DialogAnswer.h"

#include "basekit/Text.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/win/Dialog.h"
#include "vu-ta/win/Exceptions.h"
#include "vu-ta/win/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {
namespace {

std::vector<DialogAnswer*> waiting;
// Scripts pump messages, so the timer also fires while one runs. Without this list that nested
// poll would give the same dialog to the next answer.
std::vector<HWND> beingAnswered;
UINT_PTR timer = 0;

bool isModalDialog(win::WindowRef window)
{
    const auto* ours = dynamic_cast<win::Dialog*>(win::Window::fromHandle(window));
    // A window without an object of ours, such as a message box, is told by the system's dialog
    // class.
    return ours ? ours->isModal() : window.className() == L"#32770";
}

BOOL CALLBACK findUnanswered(HWND hwnd, LPARAM result)
{
    const win::WindowRef window = hwnd;
    const bool found = window.isVisible() && window.isEnabled() && isModalDialog(window) &&
                       std::ranges::find(beingAnswered, hwnd) == beingAnswered.end();
    if (found) *reinterpret_cast<HWND*>(result) = hwnd;
    // FALSE ends the enumeration, so the first match is the one kept.
    return !found;
}

std::wstring labelsOf(win::WindowRef dialog)
{
    std::wstring labels;
    for (win::WindowRef child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool isLabel = equalsNoCase(child.className(), L"Static") && (child.style() & SS_TYPEMASK) != SS_ICON;
        if (isLabel && !child.text().empty()) labels += (labels.empty() ? L"" : L"\n") + child.text();
    }
    return labels;
}

} // namespace

DialogAnswer::DialogAnswer(Script script) : m_script(std::move(script))
{
    waiting.push_back(this);
    // Passing the current id renews the one timer instead of adding another.
    timer = SetTimer(nullptr, timer, USER_TIMER_MINIMUM, &poll);
}

DialogAnswer::DialogAnswer(int button) : DialogAnswer([button](win::WindowRef dialog) { dialog.sendCommand(button); })
{}

DialogAnswer::~DialogAnswer()
{
    EXPECT_TRUE(wasShown()) << "No dialog opened.";
    std::erase(waiting, this);
    // Zeroed as well, so that the next answer starts a new timer.
    if (waiting.empty() && timer) KillTimer(nullptr, std::exchange(timer, 0));
}

/// Also those of the program's other threads: message boxes of macros open on the thread that runs them.
BOOL CALLBACK findUnansweredOfProcess(HWND hwnd, LPARAM result)
{
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process != GetCurrentProcessId() || findUnanswered(hwnd, result);
}

void CALLBACK DialogAnswer::poll(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findUnanswered, win::toLParam(&dialog));
    if (!dialog) EnumWindows(&findUnansweredOfProcess, win::toLParam(&dialog));
    if (!dialog || waiting.empty()) return;
    DialogAnswer* const next = waiting.front();
    // Removed before its script runs: with answers A and B waiting, a dialog that A's script opens
    // must find B at the front.
    waiting.erase(waiting.begin());

    beingAnswered.push_back(dialog);
    next->answer(dialog);
    beingAnswered.pop_back();
}

void DialogAnswer::answer(win::WindowRef dialog)
{
    // From here on wasShown() is true, even if the script throws.
    m_dialog = dialog;
    m_caption = dialog.text();
    m_text = labelsOf(dialog);
    // The script pumps in place of the dialog's own loop, and has to treat messages as that would.
    const win::Subscription modalLoop = win::addMessageFilter([dialog](MSG& message) {
        if (IsDialogMessageW(dialog, &message)) return true;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        return true;
    });
    const bool isOurs = GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId();
    try {
        if (isOurs) activate(dialog);
        m_script(dialog);
        pump();
    } catch (...) {
        // An exception must not leave through the system's timer callback.
        win::reportException();
    }
    // The script has usually closed the dialog already.
    if (!dialog.isVisible()) return;
    if (isOurs)
        EndDialog(dialog, IDCANCEL);
    else
        dialog.sendCommand(IDCANCEL);
}

} // namespace test
