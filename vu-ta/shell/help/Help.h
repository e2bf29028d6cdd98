// Opens the help file, and finds the page for what the user is working on.
#pragma once

#include "basekit/FilePathString.h"

#include <string_view>

class DatabaseManager;
class PaneManager;

/// In an installation it lies in "help" beside the program's folder; failing that, in a working copy's "Doc".
FilePathString findHelpFile(const FilePathString& programFile);

/// `page` is a path within the help file, or empty for its first page. HTML Help reports a missing file itself.
void showHelp(std::wstring_view page);

/// The page of the rule that a line such as "Warning 4001: ..." reports, or else that of the Output pane.
std::wstring_view getOutputLineHelpTopic(std::wstring_view line);

/// The page for the pane that has the focus; empty when none has.
std::wstring_view getFocusHelpTopic(const PaneManager& panes, const DatabaseManager& manager);
