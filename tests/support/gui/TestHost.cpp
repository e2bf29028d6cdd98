/*
 * Sets up the shared UI resources from the host's own settings and records focus requests for the
 * test to read.
 */
#include "tests/support/gui/TestHost.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Runtime.h"

namespace test {

TestHost::TestHost(win::Size client) : window(client)
{
    // Static, so GDI+ starts with the first host and stays up for later ones.
    static const win::GdiPlusScope gdiPlus;
    const win::ScreenDc screen;
    getUiResources().initForDevice(screen);
    getUiResources().updateFromAppearance(config->appearance, screen);
}

void TestHost::setEditFocus(HWND editor, HWND returnTo)
{
    editFocus = editor;
    editFocusReturn = returnTo;
}

} // namespace test
