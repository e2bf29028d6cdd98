// Typed views of the standard controls, as in `item<ComboBox>(IDC_UNIT).select(0)`. None of them owns its window.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

namespace win {

/// The index of "no item".
inline constexpr int NoItem = -1;

/// A push button, check box or radio button.
class Button : public WindowRef {
public:
    using WindowRef::WindowRef;

    bool isChecked() const { return send(BM_GETCHECK) == BST_CHECKED; }
    void setChecked(bool checked) const { send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
};

class Edit : public WindowRef {
public:
    using WindowRef::WindowRef;

    struct Range {
        int start = 0;
        int end = 0;
    };

    Range selection() const;
    void select(int start, int end) const { send(EM_SETSEL, start, end); }
    void selectAll() const { select(0, -1); }
    void setReadOnly(bool readOnly) const { send(EM_SETREADONLY, readOnly); }
    void setMaxLength(int characters) const { send(EM_SETLIMITTEXT, characters); }
};

/// What combo boxes and list boxes have in common: texts, each with a number of the caller's.
class ItemBox : public WindowRef {
public:
    int count() const;
    /// Both return the index that the item got.
    int add(std::wstring_view text, LPARAM data = 0) const;
    int insert(int index, std::wstring_view text, LPARAM data = 0) const;
    void remove(int index) const;
    void clear() const;

    /// Empty for an index without an item.
    std::wstring itemText(int index) const;
    LPARAM itemData(int index) const;
    /// The first item with exactly this text or number, or `NoItem`.
    int findText(std::wstring_view text) const;
    int findData(LPARAM data) const;

    int selection() const;
    std::optional<LPARAM> selectedData() const;
    /// Neither notifies the parent.
    void select(int index) const;
    void selectData(LPARAM data) const { select(findData(data)); }

    struct Messages;

protected:
    ItemBox(HWND hwnd, const Messages& messages) : WindowRef(hwnd), m_messages(&messages) {}

private:
    int withData(LRESULT index, LPARAM data) const;

    const Messages* m_messages;
};

class ComboBox : public ItemBox {
public:
    ComboBox(HWND hwnd = nullptr);

    bool isDroppedDown() const { return send(CB_GETDROPPEDSTATE); }
    void showDropDown(bool show = true) const { send(CB_SHOWDROPDOWN, show); }
};

class ListBox : public ItemBox {
public:
    ListBox(HWND hwnd = nullptr);
};

class DatePicker : public WindowRef {
public:
    using WindowRef::WindowRef;

    /// None while the check box of a DTS_SHOWNONE picker is cleared.
    std::optional<SYSTEMTIME> date() const;
    void setDate(const std::optional<SYSTEMTIME>& date) const;
    void setRange(const SYSTEMTIME& first, const SYSTEMTIME& last) const;
    /// A picture such as "dd.MM.yyyy".
    void setFormat(std::wstring_view format) const;
};

class TabControl : public WindowRef {
public:
    using WindowRef::WindowRef;

    int count() const { return static_cast<int>(send(TCM_GETITEMCOUNT)); }
    int add(std::wstring_view title) const;
    int selection() const { return static_cast<int>(send(TCM_GETCURSEL)); }
    /// Does not notify the parent.
    void select(int index) const { send(TCM_SETCURSEL, index); }
    Rect tabRect(int index) const;
};

class ProgressBar : public WindowRef {
public:
    using WindowRef::WindowRef;

    void setRange(int min, int max) const { send(PBM_SETRANGE32, min, max); }
    int position() const { return static_cast<int>(send(PBM_GETPOS)); }
    void setPosition(int position) const { send(PBM_SETPOS, position); }
};

} // namespace win
