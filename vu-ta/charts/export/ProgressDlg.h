// Shows how far an export has come and lets the user stop it. Its owner takes no input meanwhile.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"

#include <string_view>

class CProgressDlg final : public AppDialog {
public:
    CProgressDlg();
    ~CProgressDlg() override { hide(); }

    [[nodiscard]] bool show(HWND owner);
    void hide();

    /// The bar starts at a tenth of the steps, which stands for the work of counting them.
    void setSteps(int steps);
    /// Both handle the waiting messages, and return false once the user has cancelled.
    bool report(std::wstring_view text);
    bool step();

    bool isCancelled() const { return m_cancelled; }

private:
    void onOk() override {}
    void onCancel() override;
    bool pumpMessages();

    win::WindowRef m_disabledOwner;
    int m_position = 0;
    bool m_cancelled = false;
};
