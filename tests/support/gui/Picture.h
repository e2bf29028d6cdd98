// What a window shows, as pixels.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

class Picture {
public:
    Picture(HDC source, const win::Rect& area);

    win::Size size() const { return m_size; }
    /// CLR_INVALID outside the picture.
    COLORREF at(win::Point point) const;
    /// How many pixels have the colour.
    int count(COLORREF color, const win::Rect& area) const;
    int count(COLORREF color) const { return count(color, {win::Point(), m_size}); }
    [[nodiscard]] bool savePng(const std::wstring& path) const;

    bool operator==(const Picture&) const = default;

private:
    win::Size m_size;
    std::vector<std::uint32_t> m_pixels;
};

/// The client area with its children, after pending messages have been handled.
Picture capture(win::WindowRef window);
COLORREF pixelAt(win::WindowRef window, win::Point point);

/// When VUTA_SCREENSHOTS names a folder, saves the window's part of the screen there as `name`.png, menus and other
/// popups included.
void screenshot(win::WindowRef window, const std::wstring& name);

} // namespace test
