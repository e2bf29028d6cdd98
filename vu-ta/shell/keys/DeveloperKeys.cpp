/*
 * Turns letters and digits pressed with Ctrl, Alt and Shift into developer actions.
 * preTranslateMessage adds each such key to m_sequence and passes the word so far to
 * handleKeyWord, which looks it up in a table of member functions. A match clears the sequence, so
 * the next word starts empty; otherwise the word stays and later keys extend it. The two toggles
 * share m_config.showDebugMessages and report through announce.
 */
#include "vu-ta/shell/keys/DeveloperKeys.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/settings/developer/TestSequenceDialog.h"
#include "vu-ta/shell/keys/DebugDump.h"
#include "vu-ta/shell/panes/OutputPanes.h"
#include "vu-ta/shell/startup/SettingsFile.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

namespace {

constexpr const wchar_t* DumpFile = L"C:\\tmp\\db.txt";

bool isLetterOrDigit(WPARAM key)
{
    // Virtual key codes of letters and digits equal their upper-case ASCII characters, which is
    // why the key can later be cast straight to wchar_t.
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

bool DeveloperKeys::preTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !isLetterOrDigit(message.wParam)) return false;
    if (!win::isControlDown() || !win::isAltKeyDown() || !win::isShiftDown()) return false;

    const std::wstring word = m_sequence.add(static_cast<wchar_t>(message.wParam), message.time);
    BaseKit::DebugMessenger::getInstance().writeMessage(L"Current Sequence = \"%s\" (pos = %d)", word, word.size());
    if (!handleKeyWord(word)) return false;
    m_sequence.clear();
    return true;
}

bool DeveloperKeys::handleKeyWord(std::wstring_view word)
{
    static constexpr struct {
        std::wstring_view word;
        void (DeveloperKeys::*action)();
    } KeyWords[] = {
        {L"QJW", &DeveloperKeys::showConfigurationFile},         {L"KVKW", &DeveloperKeys::openTestSequenceDialog},
        {L"KKVVKKWW", &DeveloperKeys::openTestSequenceDialog},   {L"KWZ", &DeveloperKeys::dumpProjectToFile},
        {L"KKWWZZ", &DeveloperKeys::dumpProjectToFile},          {L"KWJ", &DeveloperKeys::toggleDebugMessages},
        {L"VXXV", &DeveloperKeys::togglePerformanceMeasurement},
    };

    // The whole word has to match: K, W, Z runs the dump, but Q, K, W, Z typed without a pause
    // does not. No entry may be the beginning of another, since the shorter one would match first
    // and clear the sequence.
    for (const auto& keyWord : KeyWords) {
        if (!equalsNoCase(word, keyWord.word)) continue;
        (this->*keyWord.action)();
        return true;
    }
    return false;
}

void DeveloperKeys::showConfigurationFile()
{
    showInExplorer(SettingsFile::path().str());
}

void DeveloperKeys::openTestSequenceDialog()
{
    finishInplaceEdit();
    const win::FocusKeeper focus;
    CTestSequenceDialog{}.doModal();
}

void DeveloperKeys::dumpProjectToFile()
{
    const CIRoot root = m_manager.getRoot();
    // Without a root nothing is written. The dump ends its lines in \n, so they become \r\n before
    // the conversion to UTF-8.
    if (root && !replaceFileContent(DumpFile, toUtf8(replaceAll(dumpProject(root), L"\n", L"\r\n"))))
        BaseKit::DebugMessenger::getInstance().writeMessage(L"Cannot write %s: %s", DumpFile, lastErrorText());
}

void DeveloperKeys::toggleDebugMessages()
{
    m_config.showDebugMessages = !m_config.showDebugMessages;
    announce(L"Debug messages", m_config.showDebugMessages);
}

void DeveloperKeys::togglePerformanceMeasurement()
{
    const bool enabled = !isCalculationTimingEnabled();
    setCalculationTimingEnabled(enabled);
    // Enabling the timing also switches debug messages on; disabling it leaves them on, even if
    // they were off before.
    if (enabled) m_config.showDebugMessages = true;
    announce(L"Performance measurements", enabled);
}

void DeveloperKeys::announce(std::wstring_view feature, bool enabled)
{
    m_output.list(PaneId::Output).clear();
    m_output.writeOutput(formatText(L"%s %s", feature, enabled ? L"enabled" : L"disabled"));
}
