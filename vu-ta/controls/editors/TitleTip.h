// A popup that shows a text in full over the place where it is cut off.
#pragma once

#include "vu-ta/win/Tooltip.h"
#include "vu-ta/win/Window.h"

#include <optional>
#include <string_view>

class UiResources;

/// Clicks on the tip go to the window beneath it.
class CTitleTip final : public win::Window {
public:
    explicit CTitleTip(const UiResources& ui) : m_ui(ui) {}

    [[nodiscard]] bool create(HWND parent, bool themed = false);

    /// Shows `text` beside `rect` unless it fits into that rectangle in the parent's font, so a rectangle without
    /// width shows any text. The tip stays left of the right edge of `limit`. Both are in screen coordinates.
    /// `tipText` becomes the tooltip of the tip itself. False when nothing is shown.
    bool show(const win::Rect& rect, const std::optional<win::Rect>& limit, std::wstring_view text,
              std::wstring_view tipText = {});
    void hide() const { setVisible(false); }
    /// Every tip of this thread. A menu that opens would show beneath them, since they stay on top.
    static void hideAll();

private:
    win::Result onMessage(const win::Message& message) override;
    win::Rect placeFor(const win::Rect& rect, const std::optional<win::Rect>& limit, std::wstring_view text) const;
    void paint(HDC dc) const;
    void forwardButton(const win::Message& message) const;

    const UiResources& m_ui;
    win::WindowRef m_parent;
    bool m_themed = false;
    win::Tooltip m_tooltip;
};
