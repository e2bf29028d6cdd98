#include "tests/e2e/RunningProgram.h"

#include "basekit/FilePathString.h"
#include "basekit/Process.h"
#include "basekit/Text.h"
#include "comkit/Module.h"
#include "tests/support/AppDataScope.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/shell/MainFrame.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace test {
namespace {

constexpr std::chrono::seconds Patience{30};

// Wine now and then fails to start a program, and starts it when asked again a moment later.
UniqueKernelHandle launch(const std::wstring& arguments)
{
    constexpr int Attempts = 5;
    DWORD error = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        UniqueKernelHandle process = startProcess(programPath(), quoted(programPath()) + L" " + arguments);
        if (process) return process;
        error = GetLastError();
        (void)pumpUntil([] { return false; }, std::chrono::milliseconds(500));
    }
    throw std::runtime_error("The program did not start (error " + std::to_string(error) + ").");
}

std::optional<DWORD> exitCodeOf(HANDLE process)
{
    DWORD code = 0;
    const auto limit = static_cast<DWORD>(std::chrono::milliseconds(Patience).count());
    if (WaitForSingleObject(process, limit) != WAIT_OBJECT_0 || !GetExitCodeProcess(process, &code)) return {};
    return code;
}

/// Of whichever program is in the foreground.
win::WindowRef focusWindow()
{
    GUITHREADINFO input{sizeof input};
    return GetGUIThreadInfo(0, &input) ? input.hwndFocus : nullptr;
}

// Wine starts a program of the host as such, but hands back no handle of it and reports a failure.
void startHostProgram(const std::wstring& commandLine)
{
    (void)startProcess({}, commandLine);
}

/// The window of the display that has its focus, as the display's tool tells it through a file, or 0.
ULONG_PTR displayFocus()
{
    const std::wstring name = L"/tmp/vu-ta-focus-" + std::to_wstring(GetCurrentProcessId());
    std::wstring answer = L"Z:" + name + L".txt";
    std::ranges::replace(answer, L'/', L'\\');
    DeleteFileW(answer.c_str());
    startHostProgram(L"/bin/sh -c \"/usr/bin/xdotool getwindowfocus >" + name + L".part && mv " + name + L".part " +
                     name + L".txt\"");
    std::string text;
    (void)pumpUntil([&] { return !(text = readFile(answer)).empty(); }, std::chrono::seconds(5));
    DeleteFileW(answer.c_str());
    return std::strtoul(text.c_str(), nullptr, 10);
}

/// Returns once the window that `target` names has the focus of the display and of Wine, and its thread has got round
/// to its messages. The target is asked again each round: a box that the program opens meanwhile disables the window
/// below it, and the display then gives the focus to the box. The display alone can move its focus to another
/// program's window; Wine asks it to, but the window manager lets no program take the focus from another. When the
/// focus comes, the program sets the modifiers to what the display knows, which would let go a Control that was sent
/// meanwhile; so the keys wait for it.
void bringToFront(const std::function<win::WindowRef()>& target)
{
    const auto onDisplay = [](win::WindowRef window) {
        return reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
    };
    const auto hasDisplayFocus = [&] {
        const ULONG_PTR window = onDisplay(target());
        if (!window || displayFocus() == window) return true;
        startHostProgram(L"/usr/bin/xdotool windowactivate " + std::to_wstring(window));
        return false;
    };
    EXPECT_TRUE(pumpUntil(hasDisplayFocus, Patience)) << "The display did not give the window its focus.";
    const auto hasFocus = [&] {
        const win::WindowRef window = target();
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        window.send(WM_NULL);
        return GetForegroundWindow() == window && window.containsWindow(focusWindow());
    };
    EXPECT_TRUE(pumpUntil(hasFocus, Patience)) << "The window did not come to the foreground.";
}

void bringToFront(win::WindowRef window)
{
    bringToFront([window] { return window; });
}

} // namespace

std::wstring programPath()
{
    FilePathString path(getModulePath());
    return path << L".." << L".." << L"dist" << L"bin" << L"vu-ta.exe";
}

std::wstring quoted(const std::wstring& text)
{
    return L'"' + text + L'"';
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

int openMenus()
{
    int count = 0;
    for (HWND menu = FindWindowW(L"#32768", nullptr); menu; menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))
        count += IsWindowVisible(menu) ? 1 : 0;
    return count;
}

std::optional<DWORD> runProgramToEnd(const std::wstring& arguments)
{
    return exitCodeOf(launch(arguments).get());
}

RunningProgram::RunningProgram(const TempFolder& home, const std::wstring& arguments)
{
    const AppDataScope appData(home / L"AppData");
    m_process = launch(arguments);
    if (!pumpUntil([&] { return (m_frame = findWindow(CMainFrame::ClassName, {})).exists(); }, Patience)) {
        TerminateProcess(m_process.get(), EXIT_FAILURE);
        throw std::runtime_error("The main window did not appear.");
    }
    WaitForInputIdle(m_process.get(), static_cast<DWORD>(std::chrono::milliseconds(Patience).count()));
    // What earlier tests left is put away: the pointer could lie over a menu that this one opens, and what they
    // copied would make Paste one more entry for the arrow keys, which pass over those that cannot be chosen.
    movePointerAway();
    // Another program may hold the clipboard open for a moment.
    EXPECT_TRUE(pumpUntil([] { return OpenClipboard(nullptr) != FALSE; }, Patience)) << "The clipboard stayed busy.";
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    activate();
}

RunningProgram::~RunningProgram()
{
    TerminateProcess(m_process.get(), EXIT_FAILURE);
    awaitExit();
}

void RunningProgram::activate() const
{
    if (!m_frame.isEnabled()) {
        awaitDialog({});
        return;
    }
    // A box that opens meanwhile takes the place of the window.
    bringToFront([this] {
        const win::WindowRef dialog = m_frame.isEnabled() ? win::WindowRef{} : openDialog();
        return dialog ? dialog : m_frame;
    });
}

testing::AssertionResult RunningProgram::awaitTitle(const std::wstring& title) const
{
    // The file dialog of Wine may hand back a path with its drive letter in lower case, which names the same file.
    if (pumpUntil([&] { return equalsNoCase(m_frame.text(), title); }, Patience)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "The title is \"" << toUtf8(m_frame.text()) << '"';
}

testing::AssertionResult RunningProgram::awaitFocus(const std::wstring& className) const
{
    return awaitFocus(className, Patience);
}

testing::AssertionResult RunningProgram::awaitFocus(const std::wstring& className,
                                                    std::chrono::milliseconds patience) const
{
    if (pumpUntil([&] { return findNoCase(focusWindow().className(), className) != className.npos; }, patience))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "The focus is in a \"" << toUtf8(focusWindow().className()) << '"';
}

win::WindowRef RunningProgram::awaitDialog(const std::wstring& caption) const
{
    win::WindowRef dialog;
    if (!pumpUntil([&] { return (dialog = findWindow(L"#32770", caption)).exists(); }, Patience))
        throw std::runtime_error("No dialog \"" + toUtf8(caption) + "\" appeared.");
    bringToFront(dialog);
    return dialog;
}

std::wstring RunningProgram::answer(const std::wstring& caption, int key) const
{
    const win::WindowRef dialog = awaitDialog(caption);
    std::wstring labels = labelsOf(dialog);
    pressKey(key);
    EXPECT_TRUE(pumpUntil([&] { return !dialog.exists(); }, Patience)) << "The dialog stayed open.";
    return labels;
}

void RunningProgram::chooseFile(const std::wstring& caption, const std::wstring& path) const
{
    awaitDialog(caption);
    typeText(path);
    answer(caption);
}

std::optional<DWORD> RunningProgram::awaitExit() const
{
    return exitCodeOf(m_process.get());
}

std::optional<DWORD> RunningProgram::quit() const
{
    activate();
    pressKey(VK_F4, {VK_MENU});
    const std::optional<DWORD> code = awaitExit();
    if (code) return code;
    const std::string screen = describeScreen();
    if (!m_frame.exists() || !m_frame.isEnabled()) {
        ADD_FAILURE() << screen;
        return code;
    }
    // Whether the keys were lost on the way or the program let them go by.
    activate();
    pressKey(VK_F4, {VK_MENU});
    const std::optional<DWORD> again = awaitExit();
    ADD_FAILURE() << screen << (again ? " A second Alt+F4 ended it." : " A second Alt+F4 did not end it either.");
    return again;
}

/// Tells a key that never arrived from a program that does not end after its window.
std::string RunningProgram::describeScreen() const
{
    if (!m_frame.exists()) return "The main window has gone, but the program still runs.";
    std::string text = "The main window is still there, titled \"" + toUtf8(m_frame.text()) + "\"";
    if (const win::WindowRef dialog = openDialog()) text += ", below the box \"" + toUtf8(dialog.text()) + '"';
    text += ", with " + std::to_string(openMenus()) + " menus open";
    text += m_frame.isEnabled() ? ", enabled" : ", disabled";
    text += isResponding() ? ", responding" : ", not responding";
    if (GetAsyncKeyState(VK_MENU) < 0) text += ", with Alt held";
    text += m_frame == GetForegroundWindow() ? ", in the foreground." : ", in the background.";
    return text;
}

void RunningProgram::kill() const
{
    TerminateProcess(m_process.get(), EXIT_FAILURE);
    EXPECT_TRUE(awaitExit());
}

bool RunningProgram::isResponding() const
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(m_frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0;
}

win::WindowRef RunningProgram::findWindow(const std::wstring& className, const std::wstring& caption) const
{
    win::WindowRef window;
    while ((window = FindWindowExW(nullptr, window, className.c_str(), caption.empty() ? nullptr : caption.c_str()))) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetProcessId(m_process.get()) && window.isVisible()) break;
    }
    return window;
}

} // namespace test
