// The in-place editor that offers a list of choices.
#pragma once

#include "vu-ta/controls/editors/InPlaceEditor.h"

#include <span>
#include <string>
#include <string_view>

/// Reports the chosen text and its place in the list; with EditableChoice the typed text and -1.
class CListCombo final : public InPlaceEditor {
public:
    /// Opens over `rect` in the parent's client area, with the list closed.
    [[nodiscard]] bool create(HWND parent, int row, int column, const win::Rect& rect, ListCellFlag flags,
                              std::wstring_view text, std::span<const std::wstring> choices);
    /// Shows the list, with entries of the given height.
    void dropDown(int entryHeight) const;

private:
    /// The edit box inside an editable combo box, which gets the keys and the focus in its place.
    class TextBox final : public win::Window {
    public:
        explicit TextBox(CListCombo& combo) : m_combo(combo) {}

    private:
        win::Result onMessage(const win::Message& message) override;

        CListCombo& m_combo;
    };

    win::ComboBox box() const { return hwnd(); }
    void fill(std::span<const std::wstring> choices) const;
    [[nodiscard]] bool attachTextBox(std::wstring_view text);

    Value value() const override;
    void closeDropDown() const override { box().showDropDown(false); }
    win::Result onMessage(const win::Message& message) override;

    TextBox m_textBox{*this};
};
