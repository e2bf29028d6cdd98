#include "vu-ta/controls/ControlHost.h"

#include <utility>

namespace {

/// Serves the moments before the program has set itself up and after it has shut down.
class DetachedHost final : public ControlHost {
public:
    CIAppConfig getAppConfig() const override { return m_config; }
    HWND getMainWindow() const override { return nullptr; }
    void setEditFocus(HWND, HWND) override {}
    void showHelpTopic(std::wstring_view) override {}

private:
    CIAppConfig m_config = makeCounted<AppConfig>();
};

ControlHost* currentHost = nullptr;

} // namespace

ControlHostScope::ControlHostScope(ControlHost& host) : m_previous(std::exchange(currentHost, &host)) {}

ControlHostScope::~ControlHostScope()
{
    currentHost = m_previous;
}

ControlHost& getControlHost()
{
    if (currentHost) return *currentHost;
    static DetachedHost detached;
    return detached;
}

CIAppConfig getAppConfig()
{
    return getControlHost().getAppConfig();
}

win::WindowRef getMainWindow()
{
    return getControlHost().getMainWindow();
}

bool getShowHoursAsWorkTime()
{
    return getAppConfig()->showHoursAsWorkTime;
}

int getMinPixelsPerDay()
{
    return getAppConfig()->appearance->minPixelsPerDay;
}

int getMaxPixelsPerDay()
{
    return getAppConfig()->appearance->maxPixelsPerDay;
}
