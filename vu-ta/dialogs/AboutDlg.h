// Shows the program's name and version, and links that start a mail to its maker.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"

#include <string>
#include <string_view>

/// The build setting VUTA_MAIL_ADDRESS.
extern const std::wstring_view MakerMailAddress;

class CAboutDlg final : public AppDialog {
public:
    /// Without an address there are no links.
    explicit CAboutDlg(std::wstring_view mailAddress = MakerMailAddress);

private:
    void onInit() override;
    win::Result onNotify(NMHDR& header) override;

    /// Opens the compose window of the user's mail program, if there is one.
    void sendMail(std::wstring_view subject) const;
    void closeMailGap() const;

    const std::wstring m_mailAddress;
};
