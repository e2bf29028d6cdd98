// The two red arrows that point at the place where a dragged item will land.
#pragma once

#include "vu-ta/win/Window.h"

class CDropArrows final : public win::Window {
public:
    /// The arrows leave `gap` pixels between their tips; vertical ones point down and up.
    [[nodiscard]] bool create(HWND owner, int gap, bool vertical);
    /// Centres the arrows on a point of the screen.
    void show(win::Point at) const;
    void hide() const { setVisible(false); }

private:
    win::Result onMessage(const win::Message& message) override;

    win::Point m_hotSpot;
};
