// The toolbar of the main window: a rebar with one band of the buttons that the configuration lists.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/win/Window.h"

#include <commctrl.h>

#include <vector>

class CCustomControlBar;
class CommandTable;
struct CommandFacts;

class Toolbar final : public win::Window {
public:
    Toolbar(CIAppConfig config, const CommandTable& commands, CCustomControlBar& statusBar);

    /// The buttons reach `frame` as WM_COMMAND.
    [[nodiscard]] bool create(HWND frame);

    /// Whether it is switched on, even while the frame is hidden.
    bool isShown() const { return style() & WS_VISIBLE; }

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

    CIAppConfig m_config;
    const CommandTable& m_commands;
    CCustomControlBar& m_statusBar;
    win::WindowRef m_buttons;
    std::vector<TBBUTTON> m_entries;
};
