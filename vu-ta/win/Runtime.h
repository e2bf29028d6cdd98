// The platform services that the UI thread starts before its first window, and the program's own resources.
#pragma once

#include <windows.h>

namespace win {

/// The module that holds the resources and the window classes.
HINSTANCE moduleInstance();

/// Registers the common controls and, where the system has them, the rich edit classes for the rest of the process.
/// False only when the common controls are missing.
[[nodiscard]] bool initControlClasses();

/// OLE for this thread: a single-threaded COM apartment with clipboard and drag and drop.
class OleScope {
public:
    OleScope();
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;
    ~OleScope();

    explicit operator bool() const { return m_started; }

private:
    bool m_started;
};

/// Has to outlive every GDI+ object.
class GdiPlusScope {
public:
    GdiPlusScope();
    GdiPlusScope(const GdiPlusScope&) = delete;
    GdiPlusScope& operator=(const GdiPlusScope&) = delete;
    ~GdiPlusScope();

    explicit operator bool() const { return m_started; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};

} // namespace win
