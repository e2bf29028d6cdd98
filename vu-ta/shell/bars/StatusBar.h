// The status bar of the main window, which paints itself in the menu's colour.
#pragma once

#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/win/Window.h"

#include <map>
#include <optional>
#include <string>

class CCustomControlBar final : public win::Window {
public:
    static constexpr std::wstring_view ReadyText = L"Ready";

    [[nodiscard]] bool create(HWND frame, bool visible);

    /// Whether it is switched on, even while the frame is hidden.
    bool isShown() const { return style() & WS_VISIBLE; }

    /// The text of the server pane is the number of a `ServerIcon`.
    void setPaneText(StatusPane pane, std::wstring_view text);
    std::wstring paneText(StatusPane pane) const;

    /// A prompt covers all panes until it is hidden.
    void showPrompt(std::wstring_view text);
    void hidePrompt();
    const std::optional<std::wstring>& prompt() const { return m_prompt; }

private:
    win::Result onMessage(const win::Message& message) override;
    void layOutPanes() const;
    void paint(HDC dc) const;
    void paintPanes(HDC dc) const;

    std::map<StatusPane, std::wstring> m_texts;
    std::optional<std::wstring> m_prompt;
};
