// The close box in the caption of a tool window, in the scale of its caption.
#pragma once

#include "vu-ta/win/Message.h"
#include "vu-ta/win/WindowRef.h"

#include <functional>

namespace win {

/// The classic frame painter draws the close box of a tool window 11 pixels square at any resolution, while the
/// caption grows with its font. Where that painter draws the frame, the box belongs here instead, in window
/// coordinates: scaled as the caption is, and centred where the system puts its own. Empty where the system's box is
/// the right one: at 96 DPI, where the desktop composes the frames, and for a window without the box.
Rect toolCloseBox(WindowRef window);

/// The least width of the client area at which the title ends clear of the close box, whoever paints the box: the
/// caption starts the title a little way in, and the box takes the end of the caption.
int toolTitleClientWidth(WindowRef window);

/// A member of a tool window, offered its messages, that paints and presses the box of `toolCloseBox`. It declines
/// everything while that is empty, and so leaves the box to the system.
class ToolCloseBox {
public:
    /// `paintFrame` is the window's default processing of the message, which paints the caption on some.
    Result onMessage(WindowRef window, const Message& message, const std::function<LRESULT()>& paintFrame);

private:
    /// The mouse is held with the button down, and the box shows pressed while it is over the box.
    void follow(WindowRef window, Point screen);

    bool m_tracking = false;
    bool m_pressed = false;
};

} // namespace win
