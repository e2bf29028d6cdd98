// Device contexts that give themselves back, and painting without flicker.
#pragma once

#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Handles.h"
#include "vu-ta/win/Message.h"

#include <windows.h>

#include <functional>

namespace win {

/// The device context of a WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : m_window(window) { ::BeginPaint(window, &m_paint); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(m_window, &m_paint); }

    operator HDC() const { return m_paint.hdc; }
    Rect area() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

/// The client area of a window outside WM_PAINT.
class ClientDc {
public:
    explicit ClientDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    /// `flags` are the DCX_ flags, for drawing across child windows or on the frame.
    ClientDc(HWND window, DWORD flags) : m_window(window), m_dc(::GetDCEx(window, nullptr, flags | DCX_CACHE)) {}
    ClientDc(const ClientDc&) = delete;
    ClientDc& operator=(const ClientDc&) = delete;
    ~ClientDc() { ::ReleaseDC(m_window, m_dc); }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

class ScreenDc : public ClientDc {
public:
    ScreenDc() : ClientDc(nullptr) {}
};

/// An off-screen bitmap together with the device context that draws on it.
class MemoryDc {
public:
    MemoryDc() = default;
    /// The bitmap has the colour format of `like`, or of the screen. Its content is undefined.
    explicit MemoryDc(Size size, HDC like = nullptr);
    MemoryDc(MemoryDc&&) noexcept = default;
    MemoryDc& operator=(MemoryDc&& other) noexcept;

    /// Null when empty, or when there was no memory for the bitmap.
    operator HDC() const { return m_dc.get(); }
    Size size() const { return m_dc ? m_size : Size(); }
    /// Ends the drawing and hands the picture over; this object is empty afterwards.
    [[nodiscard]] UniqueBitmap takeBitmap();

private:
    // The context goes first, since a bitmap cannot be deleted while it is selected.
    UniqueBitmap m_bitmap;
    UniqueDc m_dc;
    Size m_size;
};

/// Has to cover all of `area`, which is given in the coordinates that it draws in.
using Painter = std::function<void(HDC dc, const Rect& area)>;

/// Paints `area` off-screen and copies it to `target` in one step.
void paintBuffered(HDC target, const Rect& area, const Painter& paint);

/// Answers WM_PAINT, WM_PRINTCLIENT and WM_ERASEBKGND for a double-buffered window and declines all else.
Result paintBuffered(HWND window, const Message& message, const Painter& paint);

} // namespace win
