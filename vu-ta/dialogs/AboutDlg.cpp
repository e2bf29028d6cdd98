#include "vu-ta/dialogs/AboutDlg.h"

#include "basekit/Text.h"
#include "vu-ta/dialogs/AboutDlgIds.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Runtime.h"
#include "vu-ta/win/SystemFunction.h"

#include <windows.h>

#include <commctrl.h>
#include <mapi.h>

const std::wstring_view MakerMailAddress = L"" VUTA_MAIL_ADDRESS;

namespace {

struct MailLink {
    int label;
    int link;
    std::wstring_view subject;
};

constexpr MailLink MailLinks[] = {
    {IDC_ABOUT_SUPPORT_LABEL, IDC_ABOUT_SUPPORT, L"support query"},
    {IDC_ABOUT_MAIL_LABEL, IDC_ABOUT_MAIL, L"information query"},
};

} // namespace

CAboutDlg::CAboutDlg(std::wstring_view mailAddress) : AppDialog({.templateId = IDD_ABOUT}), m_mailAddress(mailAddress)
{}

void CAboutDlg::onInit()
{
    const HICON icon = ::LoadIconW(win::moduleInstance(), win::Id(Icon::Program).resourceName());
    item(IDC_ABOUT_ICON).send(STM_SETICON, win::toWParam(icon));
    item(IDC_ABOUT_VERSION).setText(L"vu-ta " VUTA_VERSION);

    for (const MailLink& mail : MailLinks) {
        item(mail.link).setText(formatText(L"<a>%s</a>", m_mailAddress));
        item(mail.link).setVisible(!m_mailAddress.empty());
        item(mail.label).setVisible(!m_mailAddress.empty());
    }
    if (m_mailAddress.empty()) closeMailGap();
}

/// Without the mail links the OK button moves up into their place, so that no empty band is left above it.
void CAboutDlg::closeMailGap() const
{
    const win::Rect button = item(IDOK).bounds();
    const int gap = button.top - item(IDC_ABOUT_SUPPORT_LABEL).bounds().top;
    if (gap <= 0) return;
    item(IDOK).setBounds(button.moved(0, -gap));
    const win::Rect frame = windowRect();
    setBounds({frame.left, frame.top, frame.right, frame.bottom - gap});
    centerOnOwner();
}

win::Result CAboutDlg::onNotify(NMHDR& header)
{
    if (header.code != static_cast<UINT>(NM_CLICK) && header.code != static_cast<UINT>(NM_RETURN)) return win::Declined;
    for (const MailLink& mail : MailLinks)
        if (header.hwndFrom == item(mail.link)) sendMail(mail.subject);
    return win::Handled;
}

void CAboutDlg::sendMail(std::wstring_view subject) const
{
    const auto mapiSendMail = win::findSystemFunction<MAPISENDMAIL>(L"MAPI32.dll", "MAPISendMail");
    if (!mapiSendMail) return;

    std::string ansiSubject = toAnsi(subject);
    std::string address = toAnsi(m_mailAddress);
    MapiRecipDesc recipient{.ulRecipClass = MAPI_TO, .lpszName = address.data(), .lpszAddress = address.data()};
    MapiMessage message{.lpszSubject = ansiSubject.data(), .nRecipCount = 1, .lpRecips = &recipient};
    mapiSendMail(0, reinterpret_cast<ULONG_PTR>(hwnd()), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
}
