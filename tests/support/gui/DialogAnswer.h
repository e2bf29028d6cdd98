// Plays the user in a modal dialog or a message box.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <functional>
#include <string>

namespace test {

/// Declared before the call that opens the dialog. Several answers take the dialogs in the order in which they open,
/// nested ones too. A dialog that the script leaves open is ended with IDCANCEL; the test fails if none has opened by
/// the time the answer is destroyed.
class [[nodiscard]] DialogAnswer {
public:
    using Script = std::function<void(win::WindowRef dialog)>;

    explicit DialogAnswer(Script script);
    /// Presses a button: IDOK, IDYES...
    explicit DialogAnswer(int button);
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;
    ~DialogAnswer();

    bool wasShown() const { return m_dialog != nullptr; }
    const std::wstring& caption() const { return m_caption; }
    /// The texts of the dialog's labels, one a line; for a message box, the message.
    const std::wstring& text() const { return m_text; }

private:
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD);
    void answer(win::WindowRef dialog);

    Script m_script;
    HWND m_dialog = nullptr;
    std::wstring m_caption;
    std::wstring m_text;
};

} // namespace test
