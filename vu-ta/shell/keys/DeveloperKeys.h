// The hidden key words for developers, which are typed with Ctrl, Alt and Shift held.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/shell/keys/KeySequence.h"

#include <windows.h>

#include <string_view>

class DatabaseManager;
class OutputPanes;

class DeveloperKeys {
public:
    DeveloperKeys(DatabaseManager& manager, AppConfig& config, OutputPanes& output)
        : m_manager(manager), m_config(config), m_output(output)
    {}

    /// True for the key that completes a word. The keys before it keep their usual meaning.
    bool preTranslateMessage(const MSG& message);

    /// Runs the word's action; false when it is no key word.
    bool handleKeyWord(std::wstring_view word);

private:
    void showConfigurationFile();
    void openTestSequenceDialog();
    void dumpProjectToFile();
    void toggleDebugMessages();
    void togglePerformanceMeasurement();
    void announce(std::wstring_view feature, bool enabled);

    DatabaseManager& m_manager;
    AppConfig& m_config;
    OutputPanes& m_output;
    KeySequence m_sequence;
};
