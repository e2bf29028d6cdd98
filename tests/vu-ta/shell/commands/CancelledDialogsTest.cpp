// Every dialog that the Project, Edit, View and Server menus open, edited where it edits the plan and then ended
// without OK by each road a user has: the plan is as it was, with no "*" in the title and no step to undo.
#include "basekit/Calendar.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/charts/export/ExportIds.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/settings/DatabaseConfigIds.h"
#include "vu-ta/shell/startup/SettingsFile.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace {

enum class Ending { CancelButton, EscapeKey, CloseBox };

/// The control of that id in the dialog or on one of its pages.
win::WindowRef controlIn(win::WindowRef dialog, int id)
{
    if (const HWND control = ::GetDlgItem(dialog, id)) return control;
    for (HWND page = nullptr; (page = ::FindWindowExW(dialog, page, WC_DIALOG, nullptr));)
        if (const HWND control = ::GetDlgItem(page, id)) return control;
    return {};
}

struct CancelledDialog {
    Command command;
    /// What the user changes before giving up.
    std::function<void(win::WindowRef dialog)> edit;
    /// Asked when the dialog has changed the plan and is ended without OK.
    bool asksToDiscard = false;
};

class CancelledDialogs : public testing::Test, public test::ShellFixture {
protected:
    /// False when the dialog has no such road.
    static bool end(win::WindowRef dialog, Ending ending)
    {
        switch (ending) {
        case Ending::CancelButton:
            if (!dialog.item(IDCANCEL).isVisible()) return false;
            test::click(dialog.item(IDCANCEL));
            break;
        case Ending::EscapeKey:
            // The first one ends an edit that is still open.
            for (int presses = 0; presses < 2 && dialog.isVisible(); ++presses) {
                test::activate(dialog);
                test::pressKey(VK_ESCAPE);
                test::pump();
            }
            break;
        case Ending::CloseBox: dialog.send(WM_SYSCOMMAND, SC_CLOSE); break;
        }
        return true;
    }

    /// Opens each dialog and ends it by each road, and compares the plan with how it was before.
    void expectNoChange(std::span<const CancelledDialog> dialogs)
    {
        const bool modified = database().isModified();
        const std::wstring title = frame().text();
        ASSERT_EQ(title.find(L'*') != std::wstring::npos, modified);
        const unsigned undoSteps = database().getUndoCount();
        for (const CancelledDialog& cancelled : dialogs) {
            ASSERT_TRUE(isEnabled(cancelled.command)) << static_cast<int>(cancelled.command);
            for (const Ending ending : {Ending::CancelButton, Ending::EscapeKey, Ending::CloseBox}) {
                std::wstring caption;
                bool ended = false;
                const test::DialogAnswer user([&](win::WindowRef dialog) {
                    caption = dialog.text();
                    cancelled.edit(dialog);
                    test::pump();
                    if (!end(dialog, ending)) return;
                    ended = true;
                    // An ended dialog is hidden at once and destroyed when its loop returns.
                    EXPECT_TRUE(test::pumpUntil([&] { return !dialog.isVisible(); }));
                });
                std::optional<test::DialogAnswer> discard;
                if (cancelled.asksToDiscard) discard.emplace(IDOK);
                run(cancelled.command);
                test::pump();
                SCOPED_TRACE(testing::Message()
                             << testing::PrintToString(caption) << ", ending " << static_cast<int>(ending));
                if (!ended) {
                    discard.reset();
                    continue;
                }
                EXPECT_EQ(database().isModified(), modified);
                EXPECT_EQ(database().getUndoCount(), undoSteps);
                EXPECT_EQ(frame().text().find(L'*') != std::wstring::npos, modified)
                    << testing::PrintToString(frame().text());
            }
        }
    }
};

TEST_F(CancelledDialogs, ChangeNothingInTheSample)
{
    ASSERT_TRUE(provideSampleProject(test::installationFolder()));
    ASSERT_TRUE(shell().files.openProject(sampleProjectPath()));
    test::pump();
    const auto none = [](win::WindowRef) {};
    const CancelledDialog Dialogs[] = {
        {Command::ExportHtml, [](win::WindowRef dialog) { dialog.item(IDC_EXPORT_IMAGE_WIDTH).setText(L"900"); }},
        {Command::ProjectConfiguration,
         [](win::WindowRef dialog) {
             dialog.item<win::DatePicker>(IDC_PROJECT_START).setDate(Calendar::getSystemTime(Calendar::today()));
         }},
        {Command::EditCalendars, [](win::WindowRef dialog) { test::click(controlIn(dialog, IDC_CALENDAR_NEW)); }, true},
        {Command::Macros, none},
        {Command::Find, none},
        {Command::ManageViewLayouts, none},
        {Command::OpenServerProject, none},
        {Command::SaveAsServerProject, none},
    };
    expectNoChange(Dialogs);
}

TEST_F(CancelledDialogs, ChangeNothingInASharedPlanWithChangesToSend)
{
    const test::SharedPlan plan;
    ASSERT_TRUE(shell().files.openProject(plan.ann));
    select(findTask(L"Build"));
    run(Command::LockCurrentItem);
    findTask(L"Build")->setWork(2);
    test::pump();
    const auto none = [](win::WindowRef) {};
    const CancelledDialog Dialogs[] = {
        {Command::ServerStatus, none},           {Command::SendChangesReleaseLocks, none},
        {Command::SendChangesKeepLocks, none},   {Command::RevertChangesReleaseLocks, none},
        {Command::RevertChangesKeepLocks, none}, {Command::RelocateServerFile, none},
        {Command::StoreLocalCopy, none},
    };
    expectNoChange(Dialogs);
    EXPECT_EQ(findTask(L"Build")->getWork(), 2.0);
    stop();
}

} // namespace
