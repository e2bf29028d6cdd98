/*
 * Opens the about dialog once without and once with a mail address, measures it from a script that
 * runs while the dialog is modal, and compares the two heights afterwards.
 */
#include "vu-ta/dialogs/AboutDlg.h"

#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/dialogs/AboutDlgIds.h"
#include "vu-ta/win/Geometry.h"

#include <gtest/gtest.h>

TEST(AboutDlgTest, ShowsTheMailLinksOnlyWithAnAddress)
{
    const test::TestHost host;
    // Indexed by withAddress and filled inside the script, which has run by the time doModal()
    // returns.
    int heights[2] = {};
    for (const int withAddress : {0, 1}) {
        const std::wstring_view address = withAddress ? L"team@example.org" : L"";
        const test::DialogAnswer answer{[&](win::WindowRef dialog) {
            test::screenshot(dialog, L"about");
            for (const int control : {IDC_ABOUT_SUPPORT, IDC_ABOUT_MAIL, IDC_ABOUT_MAIL_LABEL})
                EXPECT_EQ(dialog.item(control).isVisible(), !address.empty());
            // OK stays below the texts and inside the dialog, with no empty band where the links would be.
            const win::Rect ok = dialog.item(IDOK).bounds();
            EXPECT_GT(ok.top, dialog.item(IDC_ABOUT_VERSION).bounds().bottom);
            EXPECT_LE(ok.bottom, dialog.clientRect().bottom);
            if (!withAddress) {
                // Without an address OK must start no lower than the support label does, so a
                // dialog that merely hid the links and kept their space would fail here.
                EXPECT_LE(ok.top, dialog.item(IDC_ABOUT_SUPPORT_LABEL).bounds().top);
            }
            heights[withAddress] = dialog.windowRect().height();
        }};
        CAboutDlg{address}.doModal();
    }
    EXPECT_LT(heights[0], heights[1]);
}
