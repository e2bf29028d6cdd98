// The program around a view or a dialog: an open project with its manager, view model and settings, in a main window
// that records what it is asked.
//
//     class TaskListTest : public testing::Test, public test::OpenProject {};
//
//     const CITask design = task(L"Design", 2, resource(L"Ann", calendar()));
//     open();
//     TaskList list{model};    // as a child of frame.window
#pragma once

#include "tests/support/Plan.h"
#include "tests/support/gui/TestWindow.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/document/DocumentHost.h"

#include <map>
#include <string>
#include <vector>

namespace test {

class RecordingFrame final : public DocumentHost {
public:
    explicit RecordingFrame(win::Size client);

    HWND getMainWindow() const override { return window; }
    CIProjectSetting getProjectSetting() const override { return setting; }
    void showHelp(std::wstring_view page) override { helpPages.emplace_back(page); }
    void writeOutput(std::wstring_view text) override { output.emplace_back(text); }
    void presentOutput() override { ++outputPresented; }
    void setStatusPaneText(StatusPane pane, std::wstring_view text) override { status[pane] = text; }
    int showMessage(std::wstring_view text, std::wstring_view caption, UINT flags) override;
    bool showWarning(Warning kind) override;
    void sendCommand(Command command) override { commands.push_back(command); }
    void postCommand(Command command) override { commands.push_back(command); }
    void trackItemContextMenu(win::Point screen) override { itemMenus.push_back(screen); }
    void trackChartContextMenu(win::Point screen) override { chartMenus.push_back(screen); }
    bool isShiftDown() const override;
    bool isResourceViewActive() const override { return resourceViewActive; }
    void activateResourceView() override { resourceViewActive = true; }

    // What the frame answers. The reference day is the day on which a Plan starts.
    const CIProjectSetting setting = makeCounted<ProjectSetting>();
    int messageAnswer = IDOK;
    bool warningAnswer = true;
    bool shiftDown = false; ///< the real key counts as well
    bool resourceViewActive = false;

    // What it was asked. A message is its caption, ": " and its text.
    std::vector<std::wstring> helpPages;
    std::vector<std::wstring> output;
    std::vector<std::wstring> messages;
    std::map<StatusPane, std::wstring> status;
    std::vector<Warning> warnings;
    std::vector<Command> commands;
    std::vector<win::Point> itemMenus;
    std::vector<win::Point> chartMenus;
    /// Counted by the window's handler, so after a `pump`.
    int editItemRequests = 0;
    int outputPresented = 0;

    TestWindow window;
};

/// Build the plan, then `open` it; from there on every change takes the road that it takes in the program.
class OpenProject : public Plan {
public:
    explicit OpenProject(win::Size client = {800, 600});
    OpenProject(const OpenProject&) = delete;
    OpenProject& operator=(const OpenProject&) = delete;
    ~OpenProject();

    /// Attaches the plan: scheduled, unmodified, with nothing to undo and all rows collapsed.
    void open();
    /// Makes the object current, as a click on its row does.
    void select(const CIObject& object);

    const CIAppConfig config = makeCounted<AppConfig>();
    DatabaseManagerImpl manager;
    DataModel& model = manager.getDataModel();

private:
    // Before the window, whose children store their settings when they go.
    DocumentScope m_scope{manager};

public:
    RecordingFrame frame;
};

} // namespace test
