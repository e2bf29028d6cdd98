#include "vu-ta/dialogs/AboutDlg.h"

#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/dialogs/AboutDlgIds.h"

#include <gtest/gtest.h>

TEST(AboutDlgTest, ShowsTheMailLinksOnlyWithAnAddress)
{
    const test::TestHost host;
    for (const std::wstring_view address : {L"", L"team@example.org"}) {
        const test::DialogAnswer answer{[&](win::WindowRef dialog) {
            test::screenshot(dialog, L"about");
            for (const int control : {IDC_ABOUT_SUPPORT, IDC_ABOUT_MAIL, IDC_ABOUT_MAIL_LABEL})
                EXPECT_EQ(dialog.item(control).isVisible(), !address.empty());
        }};
        CAboutDlg{address}.doModal();
    }
}
