// The bars at the top of the main window: a rebar with the command bar and, beside it or below it, the buttons that
// the configuration lists.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/win/Handles.h"
#include "vu-ta/win/Window.h"

#include <commctrl.h>

#include <vector>

class CCustomControlBar;
class CommandBar;
class CommandTable;
struct CommandFacts;

class Toolbar final : public win::Window {
public:
    Toolbar(CIAppConfig config, const CommandTable& commands, CCustomControlBar& statusBar, CommandBar& commandBar);

    /// The buttons and the menu's commands reach `frame` as WM_COMMAND. The buttons go below the menu when the
    /// configuration says so.
    [[nodiscard]] bool create(HWND frame, win::UniqueMenu menu);

    /// Whether the buttons are switched on, even while the frame is hidden. The command bar always is.
    bool isShown() const;
    void setShown(bool shown) const;
    /// Whether the buttons have a row of their own below the command bar.
    bool liesBelowCommandBar() const;

    /// Takes buttons, icon size and colour from the configuration, whose empty list becomes the standard one. The
    /// frame has to lay itself out afterwards.
    void buildToolbar();

    void updateStates(const CommandFacts& facts) const;

    /// The toolbar control within the band.
    win::WindowRef buttons() const { return m_buttons; }

private:
    win::Result onMessage(const win::Message& message) override;
    win::Result onReflected(const win::Message& message) override;
    win::Result onNotify(const win::Message& message);
    void fillTooltip(NMTBGETINFOTIPW& request) const;
    void onToolbarHotItem(const NMTBHOTITEM& change) const;
    void showClippedButtons(const NMREBARCHEVRON& chevron) const;
    void fitBand() const;
    int bandIndex(UINT id) const;

    CIAppConfig m_config;
    const CommandTable& m_commands;
    CCustomControlBar& m_statusBar;
    CommandBar& m_commandBar;
    win::WindowRef m_buttons;
    std::vector<TBBUTTON> m_entries;
};
