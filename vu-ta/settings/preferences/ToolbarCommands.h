// The commands that the user may put on the toolbar, in the order in which they are offered.
#pragma once

#include "vu-ta/resources/Command.h"

#include <string_view>

// Pairs a command with the text that describes it to the user, in a table fixed at compile time.
// Code that offers commands can walk the table from front to back, and code that holds a command
// can find its text by comparing the first member. The command is the identity of an entry and the
// text is only for display, so a text can be reworded without changing which command it stands
// for.
struct ToolbarCommand {
    Command command;
    // Does not own its characters. The entries below point to string literals, which live as long
    // as the program; a text built at run time would have to outlive its entry.
    std::wstring_view description;
};

// Each command occurs once, so a search finds at most one text; a second entry for the same
// command would make the result depend on the order. The entries are not sorted by command or by
// text, which rules out a binary search. The length follows from the initializers, so a new
// command needs only its line, put where it is to appear. Being inline, the table is one object
// shared by all sources that include it.
inline constexpr ToolbarCommand ToolbarCommands[] = {
    {Command::LockCurrentItem, L"Lock current item"},
    {Command::LockFullProject, L"Lock full project"},
    {Command::New, L"New file"},
    {Command::Open, L"Open existing file"},
    {Command::RepeatLastAssignment, L"Repeat last assignment"},
    {Command::Save, L"Save current file"},
    {Command::SaveAs, L"Save current file as...."},
    {Command::Cut, L"Cut and copy to clipboard"},
    {Command::Copy, L"Copy to clipboard"},
    {Command::Paste, L"Paste from clipboard"},
    {Command::Delete, L"Delete current item"},
    {Command::DeleteWithoutChildren, L"Delete current item (without children)"},
    {Command::Undo, L"Undo last change"},
    {Command::Redo, L"Redo of last undo change"},
    {Command::ShowFindResults, L"Show find window"},
    {Command::MoveEarlier, L"Move the current task to an earlier date"},
    {Command::MoveLater, L"Move the current task to a later date"},
    {Command::Upgrade, L"Upgrade current task in hierarchy"},
    {Command::Downgrade, L"Downgrade current task in hierarchy"},
    {Command::DecreaseWork, L"Decrease work (of current task)"},
    {Command::IncreaseWork, L"Increase work (of current task)"},
    {Command::DecreaseProgress, L"Decrease progress (of current task)"},
    {Command::IncreaseProgress, L"Increase progress (of current task)"},
    {Command::AddDependencyFromHere, L"Add dependency from current task"},
    {Command::AddDependencyToHere, L"Add dependency to current task"},
    {Command::RemoveAllDependencies, L"Remove all dependencies to the current task"},
    {Command::Preferences, L"Open the settings dialog"},
    {Command::Exit, L"Exit application"},
    {Command::UpdateFromServer, L"Get server changes"},
    {Command::ExploreFolder, L"Open containing folder of current database"},
    {Command::About, L"Open the about dialog"},
    {Command::Help, L"Open the documentation"},
    {Command::ShowProjectView, L"Show and set focus the the project view window"},
    {Command::ShowResourceView, L"Show and set focus the the resource view window"},
    {Command::ShowTaskFilter, L"Show and set focus the the task filter window"},
    {Command::CalculateProject, L"Calculate the project"},
    {Command::ExportHtml, L"Export project to html"},
    {Command::ShowOutput, L"Show and set focus the the output window"},
    {Command::ShowMacroOutput, L"Show and set focus the the macro output window"},
    {Command::ShowDocumentation, L"Show and set focus the the documentation window"},
    {Command::ShowDetails, L"Show and set focus the the details window"},
    {Command::ShowStatistic, L"Dump project statistic to output window"},
    {Command::EditCalendars, L"Edit project calendars"},
    {Command::CheckProject, L"Check the current project"},
    {Command::SendChangesKeepLocks, L"Send local changes (keep locks)"},
    {Command::SendChangesReleaseLocks, L"Send local changes (release locks)"},
};
