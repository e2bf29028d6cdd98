// A tooltip window that watches the mouse over its tools by itself.
#pragma once

#include "vu-ta/win/Window.h"

#include <string_view>

namespace win {

/// Texts may have several lines.
class Tooltip : public Window {
public:
    [[nodiscard]] bool create(HWND owner);

    /// Adds the tool or changes it. A tool is a whole control, or a numbered area of the owner's client area.
    void setTool(HWND control, std::wstring_view text);
    void setTool(Id area, const Rect& bounds, std::wstring_view text);
    void removeTool(Id area);

    void setActive(bool active) const;
    /// Takes a tip that is showing off the screen.
    void pop() const;

private:
    HWND m_owner = nullptr;
};

} // namespace win
