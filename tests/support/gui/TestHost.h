// Stands in for the program around the controls: default settings, a main window, and a record of what was asked.
#pragma once

#include "tests/support/gui/TestWindow.h"
#include "vu-ta/controls/ControlHost.h"

#include <string>
#include <vector>

namespace test {

/// The program's host while it lives. It also sets the shared UI resources up from its settings.
class TestHost final : public ControlHost {
public:
    explicit TestHost(win::Size client = {800, 600});

    CIAppConfig getAppConfig() const override { return config; }
    HWND getMainWindow() const override { return window; }
    void setEditFocus(HWND editor, HWND returnTo) override;
    void showHelpTopic(std::wstring_view page) override { helpPages.emplace_back(page); }

    const CIAppConfig config = makeCounted<AppConfig>();
    HWND editFocus = nullptr;
    HWND editFocusReturn = nullptr;
    std::vector<std::wstring> helpPages;

private:
    // Before the window, whose children store their settings when they go.
    ControlHostScope m_scope{*this};

public:
    TestWindow window;
};

} // namespace test
