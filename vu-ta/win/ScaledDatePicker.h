// A date picker of a dialog as the screen's resolution wants it, with a focus rectangle of its own.
#pragma once

#include "vu-ta/win/Window.h"

namespace win {

/// Subclasses a date picker. Under Wine the picker's drop button is 15 pixels wide at every resolution, and its text
/// lies in a band as high as the font at the top of the control, so that on a screen of more than 96 DPI the button
/// shrinks to a sliver beside the grown text and the text sits at the top. This draws the button as wide as 15
/// pixels at 96 DPI are on the screen, lowers the text to the middle of the control, and hands the clicks on either
/// on to where the picker looks for them. At 96 DPI the picker draws itself as it always has; a click below its band
/// of text chooses the field above it there too.
///
/// It also frames the picker while it has the focus: a picker that the focus reaches by Tab highlights none of its
/// fields until a key is pressed, so the user could not see where the keys go.
class ScaledDatePicker final : public Window {
protected:
    Result onMessage(const Message& message) override;

private:
    /// How the picker is drawn on this screen, from its size and font.
    struct Layout {
        Rect button;
        /// How far the text is lowered.
        int textDrop = 0;
        /// The height of the band, from the top, in which the picker looks for the field under a click.
        int textBand = 0;

        bool isThePickersOwn() const;
    };

    Layout layout() const;
    void paint(const Layout& layout);
    void drawButton(HDC dc, const Rect& button) const;
    void drawFocusFrame(HDC dc) const;
    /// A mouse message with its point moved to where the picker looks for what the user pointed at.
    Message mapped(const Message& message, const Layout& layout) const;

    bool m_pressed = false;
};

} // namespace win
