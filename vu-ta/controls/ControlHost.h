// What controls and dialogs need from the program around them.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <string_view>

class ControlHost {
public:
    /// Never empty.
    virtual CIAppConfig getAppConfig() const = 0;
    /// Null while there is none.
    virtual HWND getMainWindow() const = 0;
    /// An in-place editor reports itself and the window that gets the focus back; two nulls when it ends.
    virtual void setEditFocus(HWND editor, HWND returnTo) = 0;
    /// `page` is a path within the help file.
    virtual void showHelpTopic(std::wstring_view page) = 0;

protected:
    ~ControlHost() = default;
};

/// Makes a host the program's for as long as this object lives, which must be longer than any control does.
class [[nodiscard]] ControlHostScope {
public:
    explicit ControlHostScope(ControlHost& host);
    ControlHostScope(const ControlHostScope&) = delete;
    ControlHostScope& operator=(const ControlHostScope&) = delete;
    ~ControlHostScope();

private:
    ControlHost* m_previous;
};

/// Outside any `ControlHostScope` this is a host with default settings and no window.
ControlHost& getControlHost();

CIAppConfig getAppConfig();
win::WindowRef getMainWindow();
bool getShowHoursAsWorkTime();
int getMinPixelsPerDay();
int getMaxPixelsPerDay();
