// Date pickers as the screen's resolution wants them.
#pragma once

#include "vu-ta/win/Window.h"

#include <functional>

namespace win {

/// Under Wine a date picker's drop button is 15 pixels wide at every resolution, and its text lies in a band as high
/// as the font at the top of the control, so that on a screen of more than 96 DPI the button shrinks to a sliver beside
/// the grown text and the text sits at the top. This draws the button as wide as 15 pixels at 96 DPI are on the
/// screen, lowers the text to the middle of the control, and hands the clicks on either on to where the picker looks
/// for them. At 96 DPI the picker draws itself as it always has; a click below its band of text chooses the field above
/// it there too.
class DatePickerLook {
public:
    enum class Focus {
        /// A picker that the focus reaches by Tab highlights none of its fields until a key is pressed, so the user
        /// could not see where the keys go: it is framed while it has the focus.
        Framed,
        AsThePickerShows,
    };
    using PickersOwn = std::function<LRESULT(const Message&)>;

    explicit DatePickerLook(Focus focus) : m_focus(focus) {}

    /// Handles the messages that the picker is to draw or hit-test otherwise, with `pickersOwn` for what the picker
    /// does itself; declines all others.
    Result onMessage(WindowRef picker, const Message& message, const PickersOwn& pickersOwn);

private:
    struct Layout {
        Rect button;
        /// How far the text is lowered.
        int textDrop = 0;
        /// The height of the band, from the top, in which the picker looks for the field under a click.
        int textBand = 0;

        bool isThePickersOwn() const;
    };

    static Layout layoutOf(WindowRef picker);
    void paint(WindowRef picker, const Layout& layout, const PickersOwn& pickersOwn) const;
    void drawButton(WindowRef picker, HDC dc, const Rect& button) const;
    void drawFocusFrame(WindowRef picker, HDC dc) const;
    /// A mouse message with its point moved to where the picker looks for what the user pointed at.
    static Message mapped(const Message& message, const Layout& layout);

    Focus m_focus;
    bool m_pressed = false;
};

/// Subclasses a date picker of a dialog, which it frames while it has the focus.
class ScaledDatePicker final : public Window {
protected:
    Result onMessage(const Message& message) override;

private:
    DatePickerLook m_look{DatePickerLook::Focus::Framed};
};

} // namespace win
