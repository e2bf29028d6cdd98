// The Find command: asks what to look for and lists the hits in the Find pane.
#pragma once

#include "config/RecentSettings.h"
#include "vu-ta/controls/OutputListView.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class DatabaseManager;
class OutputPanes;
class PaneManager;

class FindCommand {
public:
    FindCommand(DatabaseManager& manager, CIFindSettings settings, PaneManager& panes, OutputPanes& output)
        : m_manager(manager), m_settings(std::move(settings)), m_panes(panes), m_output(output)
    {}

    /// Does nothing without a project.
    void onEditFind();

    using Search = std::function<void(std::vector<OutputLine>& hits)>;
    /// Clears the Find pane and brings it to the front, and then lists what the search finds.
    void listHits(std::wstring_view pattern, const Search& search);

private:
    DatabaseManager& m_manager;
    const CIFindSettings m_settings;
    PaneManager& m_panes;
    OutputPanes& m_output;
};
