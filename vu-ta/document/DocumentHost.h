// What the document layer, and the views and dialogs above it, need from the main window.
#pragma once

#include "config/ProjectSetting.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Message.h"

#include <windows.h>

#include <string_view>

/// Posted to the main window: start editing the name of the current row.
inline const win::RegisteredMessage FrameEditItemMessage{L"CMainFrame::EditItem"};
/// Posted to the main window: bring the current row into view. wParam is the flag given to `postShowItem`.
inline const win::RegisteredMessage FrameShowItemMessage{L"CMainFrame::ShowItem"};

/// The warnings that the user can switch off, named after their flags in `ShowAgainOptions`.
enum class Warning {
    UnassignMilestoneTask = 1,
    AddTemporaryTaskToFilter = 2,
    ChangeProjectStartDate = 3,
    ChangesInCalendars = 4,
    DowngradeIntoAssignedTask = 5,
    OpenReadOnlyFile = 6,
};

enum class StatusPane {
    Message = 0,
    ChartDate = 2,
    ServerIcon = 3,
    Spare = 4,
};

class DocumentHost {
public:
    /// Owns dialogs and the clipboard. Null while there is none.
    virtual HWND getMainWindow() const = 0;
    /// What is remembered of the open project; may be empty without one.
    virtual CIProjectSetting getProjectSetting() const = 0;

    /// `page` is a path within the help file.
    virtual void showHelp(std::wstring_view page) = 0;
    /// Appends a line to the Output pane, which stays where it is.
    virtual void writeOutput(std::wstring_view text) = 0;
    /// Brings the Output pane to the front, and leaves the focus where it is.
    virtual void presentOutput() = 0;
    virtual void setStatusPaneText(StatusPane pane, std::wstring_view text) = 0;
    /// A message box with these MB_ flags; returns IDOK, IDCANCEL and so on.
    virtual int showMessage(std::wstring_view text, std::wstring_view caption, UINT flags) = 0;
    /// Whether the operation may go on. True at once for a warning that is switched off.
    virtual bool showWarning(Warning kind) = 0;

    /// As if chosen from a menu: at once, or when the present message has been handled.
    virtual void sendCommand(Command command) = 0;
    virtual void postCommand(Command command) = 0;
    /// The context menus for the current object. Each also runs the command that is chosen.
    virtual void trackItemContextMenu(win::Point screen) = 0;
    virtual void trackChartContextMenu(win::Point screen) = 0;

    virtual bool isShiftDown() const = 0;
    /// Whether the keyboard focus is in the resource view.
    virtual bool isResourceViewActive() const = 0;
    virtual void activateResourceView() = 0;

protected:
    ~DocumentHost() = default;
};
