#include "vu-ta/win/Input.h"

namespace win {

bool isKeyDown(int virtualKey)
{
    return ::GetKeyState(virtualKey) < 0;
}

bool isShiftDown()
{
    return isKeyDown(VK_SHIFT);
}

bool isControlDown()
{
    return isKeyDown(VK_CONTROL);
}

bool isAltKeyDown()
{
    // AltGr arrives as the right Alt key together with the left Control key.
    return isKeyDown(VK_MENU) || (isKeyDown(VK_RMENU) && ::GetKeyState(VK_LCONTROL) != 0);
}

Point cursorPosition()
{
    Point position;
    ::GetCursorPos(&position);
    return position;
}

UINT wheelScrollLines()
{
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines;
}

void setSystemCursor(const wchar_t* name)
{
    ::SetCursor(::LoadCursorW(nullptr, name));
}

} // namespace win
