// A window made from a dialog template: modal, modeless, or a child page. The program's dialogs use it through
// `AppDialog`.
#pragma once

#include "vu-ta/win/MessageLoop.h"
#include "vu-ta/win/Window.h"

#include <windows.h>

namespace win {

/// Handlers answer as in any other window: the value that they return is what the sender gets.
class Dialog : public Window {
public:
    explicit Dialog(Id templateId) : m_templateId(templateId) {}

    /// Returns what was given to `endDialog`, or -1 when the dialog could not be made.
    int doModal(HWND owner = ::GetActiveWindow());
    /// Makes a modeless dialog, or a child page when the template has WS_CHILD.
    [[nodiscard]] bool create(HWND parent);
    /// Ends a modal dialog and destroys any other.
    void endDialog(int result);

    bool isModal() const { return m_modal; }
    bool isPage() const { return style() & WS_CHILD; }
    /// Tab, Enter, Escape and mnemonics. Only a page outside any dialog needs a message filter to call this.
    bool translateDialogMessage(MSG& message) const;

protected:
    Result onMessage(const Message& message) override;

    /// The controls exist. The first tab stop gets the focus unless this gives it to a control; a page takes none.
    virtual void onInit() {}
    /// The controls still exist.
    virtual void onDestroy() {}
    /// `code` is the control's notification (BN_CLICKED, EN_CHANGE...), 0 from a menu and 1 from an accelerator.
    virtual Result onCommand(int /*id*/, int /*code*/) { return Declined; }
    virtual Result onNotify(NMHDR& /*header*/) { return Declined; }
    /// For IDOK and IDCANCEL when `onCommand` declines them. They end the dialog; a page tells its parent.
    virtual void onOk() { close(IDOK); }
    virtual void onCancel() { close(IDCANCEL); }

    /// Moves the focus as the Tab key would: selects an edit's text and updates the default button.
    void focusItem(Id id) const;

private:
    static INT_PTR CALLBACK dialogProcedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam);
    Result initialize();
    Result routeCommand(int id, int code);
    void close(int result);

    Id m_templateId;
    bool m_modal = false;
    Subscription m_keyboardFilter;
};

} // namespace win
