// The hover tip of a list, chart or board. When it is due and what it says is up to the window that has it.
#pragma once

#include "vu-ta/controls/editors/TitleTip.h"
#include "vu-ta/win/Message.h"
#include "vu-ta/win/WindowRef.h"

#include <string>

class UiResources;

class TooltipWindow {
public:
    /// `owner` outlives this object, and may get its window later.
    TooltipWindow(const win::WindowRef& owner, const UiResources& ui) : m_owner(owner), m_ui(ui), m_tip(ui) {}

    /// Beside a point in the owner's client area. An empty text hides the tip.
    void showTooltip(const std::wstring& text, win::Point point);
    void hideTooltip();
    /// Empty while no tip is up.
    std::wstring getText() const { return m_tip.isVisible() ? m_text : std::wstring(); }
    bool isShown() const { return m_tip.isVisible(); }
    /// Where the tip that is up was asked for.
    win::Point getPoint() const { return m_point; }

    /// The owner shows it every message first, and handles the message all the same.
    void observe(const win::Message& message);

private:
    const win::WindowRef& m_owner;
    const UiResources& m_ui;
    CTitleTip m_tip;
    std::wstring m_text;
    win::Point m_point;
};
