// The in-place editor for dates and times.
#pragma once

#include "vu-ta/controls/editors/InPlaceEditor.h"
#include "vu-ta/win/ScaledDatePicker.h"

/// Reports the date with the text "1", or a date of all zeros with the text "0" when none is set.
class CListDate final : public InPlaceEditor {
public:
    /// Opens just inside `rect` in the parent's client area. A year of 0 stands for no date.
    [[nodiscard]] bool create(HWND parent, int row, int column, const win::Rect& rect, ListCellFlag flags,
                              const SYSTEMTIME& date);
    /// Reports the present value and stays open.
    void commit() const;

private:
    win::DatePicker picker() const { return hwnd(); }
    win::WindowRef calendar() const { return reinterpret_cast<HWND>(send(DTM_GETMONTHCAL)); }
    void setValue(SYSTEMTIME date) const;
    void shareFontWithCalendar() const;

    Value value() const override;
    bool isOwnWindow(HWND window) const override;
    void closeDropDown() const override;
    win::Result onMessage(const win::Message& message) override;
    win::Result onReflected(const win::Message& message) override;

    win::DatePickerLook m_look{win::DatePickerLook::Focus::AsThePickerShows};
};
