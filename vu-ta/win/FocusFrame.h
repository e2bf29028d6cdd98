// A focus rectangle for a control that shows none of its own while it has the focus.
#pragma once

#include "vu-ta/win/Window.h"

namespace win {

/// Under Wine a date picker that the focus reaches by Tab highlights none of its fields until a key is pressed, so the
/// user cannot see where the keys go. The frame is drawn inside the control, left of its drop button.
class FocusFrame final : public Window {
protected:
    Result onMessage(const Message& message) override;

private:
    void drawFrame() const;
};

} // namespace win
