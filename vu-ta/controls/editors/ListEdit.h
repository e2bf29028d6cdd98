// The in-place editor for texts and numbers.
#pragma once

#include "vu-ta/controls/editors/InPlaceEditor.h"

#include <string_view>

/// The Up and Down keys end it too.
class CListEdit final : public InPlaceEditor {
public:
    /// Opens over `rect` in the parent's client area, with the whole text selected.
    [[nodiscard]] bool create(HWND parent, int row, int column, const win::Rect& rect, ListCellFlag flags,
                              std::wstring_view text);

private:
    Value value() const override { return {text()}; }
    win::Result onMessage(const win::Message& message) override;
};
