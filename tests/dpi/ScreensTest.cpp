// The whole program as a user meets it on a screen of each resolution that the suite runs at: the sample plan in the
// main window, every pane and view, and every dialog and page. Each window is measured: no text is cut and no control
// overlaps another.
#include "tests/dpi/LayoutCheck.h"

#include "basekit/Calendar.h"
#include "basekit/FileSystem.h"
#include "planstore/model/Navigation.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestWindow.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/charts/export/ExportIds.h"
#include "vu-ta/charts/export/ProgressDlg.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/editors/ListDate.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/dialogs/AboutDlg.h"
#include "vu-ta/dialogs/DependencyDialog.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/CalendarTargetSelectDialog.h"
#include "vu-ta/dialogs/calendar/RepeatingCalendarEntryDlg.h"
#include "vu-ta/dialogs/panes/ResourceFilterDialog.h"
#include "vu-ta/dialogs/server/ServerLockDialog.h"
#include "vu-ta/dialogs/server/ServerProgressDialog.h"
#include "vu-ta/document/server/UpdateHelper.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/settings/DatabaseConfigIds.h"
#include "vu-ta/settings/ShortCutKeyDialog.h"
#include "vu-ta/settings/developer/TaskDebugDetailsDialog.h"
#include "vu-ta/settings/developer/TestSequenceDialog.h"
#include "vu-ta/shell/help/Warnings.h"
#include "vu-ta/shell/startup/SettingsFile.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <tuple>
#include <utility>

namespace {

/// The first task, depth first, that depends on another.
CITask dependentTask(const CIObject& parent)
{
    // A task is tried before its own subtasks, and those before its next sibling. An empty result
    // from a branch is false, so the search goes on; a task without subtasks ends the recursion.
    for (const CITask& task : taskListOf(parent))
        if (CITask found = !task->dependencies().empty() ? task : dependentTask(task)) return found;
    return {};
}

std::string narrow(std::wstring_view text)
{
    // The test messages and the console take narrow text. The printer of the test library also
    // quotes the text and escapes what it cannot show.
    return testing::PrintToString(std::wstring(text));
}

/// The grid of that id on one of the dialog's pages, which give their controls numbers of their own.
CGridControl* gridOnPage(win::WindowRef dialog, int id)
{
    // Each search starts after the page found last and ends when there is none left. The cast
    // makes sure of the type: a control that has the same number on another page but is no grid is
    // passed over.
    for (HWND page = nullptr; (page = ::FindWindowExW(dialog, page, WC_DIALOG, nullptr));)
        if (auto* const grid = dynamic_cast<CGridControl*>(win::Window::fromHandle(::GetDlgItem(page, id))))
            return grid;
    return nullptr;
}

/// How many of the window's descendants have all of those style bits.
int windowsWithStyle(win::WindowRef window, DWORD bits)
{
    // A lambda without captures can serve as the callback, so the bits and the counter travel
    // through its one parameter as a pair. The pair may live on the stack because the enumeration
    // is over when the call returns.
    int count = 0;
    const auto visit = [](HWND child, LPARAM data) -> BOOL {
        const auto [wanted, found] = *reinterpret_cast<std::pair<DWORD, int*>*>(data);
        // All the bits must be set: a search for both scroll bars does not count a window that has
        // just one.
        if ((win::WindowRef(child).style() & wanted) == wanted) ++*found;
        return TRUE;
    };
    std::pair<DWORD, int*> search{bits, &count};
    ::EnumChildWindows(window, visit, reinterpret_cast<LPARAM>(&search));
    return count;
}

// Opens the sample project for each test and gathers what the measures find. Findings do not fail
// a test when they are made; the test that collects them judges them at its end, so one run
// reports them all.
class Screens : public testing::Test, public test::ShellFixture {
protected:
    void SetUp() override
    {
        // A prefix that kept 96 DPI would let every measure pass.
        if (const wchar_t* wanted = _wgetenv(L"VUTA_DPI")) {
            // With VUTA_DPI set to 144 the screen must report 144; without the variable the test
            // accepts any resolution. A failure here keeps the test body from running.
            ASSERT_EQ(win::screenDpi().cx, _wtoi(wanted));
        }
        ASSERT_TRUE(provideSampleProject(test::installationFolder()));
        ASSERT_TRUE(shell().files.openProject(sampleProjectPath()));
        test::pump();
    }

    /// Measures the window, and each page of every tab control in it in turn.
    void inspect(win::WindowRef window, const std::wstring& place)
    {
        // Lets waiting messages be handled first, so that the measures see the finished layout.
        test::pump();
        note(test::checkLayout(window, place));
        test::screenshot(window, screenshotName(place));
        inspectListEnds(window, place);
        // Only direct children are looked at for tab controls. A window with a tab control of
        // three tabs is measured once as it opens and once more for each tab; the page seen twice
        // does no harm, since `note` drops repeated findings.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const win::TabControl tabs(child);
            if (tabs.className() != WC_TABCONTROLW || !tabs.isVisible()) continue;
            for (int tab = 0; tab < tabs.count(); ++tab) {
                // A real click, because selecting a tab by message does not notify the parent,
                // which then would not change the page.
                test::click(tabs, tabs.tabRect(tab).center());
                test::pump();
                const std::wstring page = place + L" / " + tabText(tabs, tab);
                note(test::checkLayout(window, page));
                test::screenshot(window, screenshotName(page));
                inspectListEnds(window, page);
            }
        }
    }

    /// Measures the window again with each of its lists that scrolls shown at its end: a look at the top paints only
    /// the rows that fit.
    void inspectListEnds(win::WindowRef window, const std::wstring& place)
    {
        // The lists are gathered before the first is scrolled, so that one look at the window
        // covers all their ends together.
        std::vector<HWND> lists;
        const auto visit = [](HWND child, LPARAM data) -> BOOL {
            const win::WindowRef control(child);
            if (control.isVisible() && control.className() == ListCtrlClassName && (control.style() & WS_VSCROLL))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        };
        ::EnumChildWindows(window, visit, reinterpret_cast<LPARAM>(&lists));
        // Without a list that scrolls, a second look would only repeat the first.
        if (lists.empty()) return;
        for (const HWND list : lists)
            win::WindowRef(list).send(WM_VSCROLL, SB_BOTTOM);
        test::pump();
        const std::wstring scrolled = place + L" (lists at their ends)";
        note(test::checkLayout(window, scrolled));
        test::screenshot(window, screenshotName(scrolled));
        // Back to the top, so that the next page or pane is measured from there and not from where
        // this look left the lists.
        for (const HWND list : lists)
            win::WindowRef(list).send(WM_VSCROLL, SB_TOP);
        test::pump();
    }

    /// Opens a modal dialog by `open` and measures it.
    void inspectDialog(const std::wstring& place, const std::function<void()>& open)
    {
        // Must exist before `open` runs, because a modal dialog does not return until it is
        // closed, and the measuring happens in between.
        const test::DialogAnswer user([&](win::WindowRef dialog) { inspect(dialog, place); });
        open();
        test::pump();
        // A dialog that never came up would have no findings and would pass unnoticed without
        // this.
        EXPECT_TRUE(user.wasShown()) << narrow(place);
    }

    void note(const std::vector<test::LayoutFinding>& findings)
    {
        // The place is not part of the key. A fault of the main window that shows with every pane
        // is thus kept once, under the first place where it was seen, while the same control with
        // another problem is a finding of its own.
        for (const test::LayoutFinding& finding : findings)
            if (m_seen.insert(finding.control + finding.problem).second) m_findings.push_back(finding);
    }

    static std::wstring tabText(win::TabControl tabs, int tab)
    {
        // The control is told of one character less than there is room for, so the zero at the end
        // of the buffer stays and the text is always terminated.
        wchar_t text[128] = {};
        TCITEMW item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = 127};
        tabs.send(TCM_GETITEMW, tab, reinterpret_cast<LPARAM>(&item));
        return text;
    }

    static std::wstring screenshotName(std::wstring place)
    {
        // Each character that is no letter or digit becomes a hyphen of its own, as slashes and
        // blanks do not suit file names. At 120 DPI "Preferences / Appearance" gives
        // "dpi-120-Preferences---Appearance".
        std::ranges::replace_if(
            place, [](wchar_t c) { return !iswalnum(c); }, L'-');
        return L"dpi-" + std::to_wstring(win::screenDpi().cx) + L"-" + place;
    }

    std::vector<test::LayoutFinding> m_findings;

private:
    // Control and problem of each finding that is already in `m_findings`.
    std::set<std::wstring> m_seen;
};

/// Findings that this test knows of, each by the start of its control's description and a part of its problem.
struct KnownFinding {
    // Printed with the finding; it takes no part in the match.
    const wchar_t* reason;
    const wchar_t* control;
    const wchar_t* problem;

    bool matches(const test::LayoutFinding& finding) const
    {
        // The description begins with class and id, so a start of "ListCtrl 1130" names the
        // control whatever its text is. The problem is searched for a part only, because its sizes
        // change with the resolution.
        return finding.control.starts_with(control) && finding.problem.find(problem) != std::wstring::npos;
    }
};

constexpr const wchar_t* CutAt96 = L"longer than its cell at 96 DPI too";

// The texts are compared letter for letter and must stand here just as the findings quote them.
// Where the closing quote is left out, the cell's text may go on after the part given. A finding
// whose text no longer matches counts as a failure again.
constexpr KnownFinding KnownFindings[] = {
    {CutAt96, L"ListCtrl 1164", L"\"Show and set focus the the documentation window\""},
    {CutAt96, L"ListCtrl 1164", L"\"Show and set focus the the macro output window\""},
    {CutAt96, L"ListCtrl 1164", L"\"Show and set focus the the project view window\""},
    {CutAt96, L"ListCtrl 1164", L"\"Show and set focus the the resource view window\""},
    {CutAt96, L"ListCtrl 1130", L"\"Dependencies form a cycle."},
    {CutAt96, L"ListCtrl 1130", L"\"Task starts before its predecessor ends."},
};

const KnownFinding* knownAs(const test::LayoutFinding& finding)
{
    const auto known = std::ranges::find_if(KnownFindings, [&](const KnownFinding& k) { return k.matches(finding); });
    // The result points into the constant table, so it stays valid; null means that the finding is
    // not known.
    return known == std::end(KnownFindings) ? nullptr : known;
}

// Goes through panes, dialogs and warnings in one test, so that `note` can drop repeats across all
// of them. A fatal failure in the body itself leaves the test before the findings are reported at
// the end.
TEST_F(Screens, NoTextIsCutAndNoControlOverlapsAnother)
{
    const CIRoot root = shell().manager.getRoot();
    const CITask task = dependentTask(root->getProjectRoot());
    ASSERT_TRUE(task);
    // Takes the first resource: once it is set, the remaining candidates are passed over.
    CIResource resource;
    for (const CIResource& candidate : root->getResourceRoot()->resources())
        if (!resource) resource = candidate;
    ASSERT_TRUE(resource);
    select(task);

    const std::pair<const wchar_t*, Command> Panes[] = {
        {L"Project view", Command::ShowProjectView},
        {L"Details", Command::ShowDetails},
        {L"Task filter", Command::ShowTaskFilter},
        {L"Documentation", Command::ShowDocumentation},
        {L"Output", Command::ShowOutput},
        {L"Find results", Command::ShowFindResults},
        {L"Macro output", Command::ShowMacroOutput},
        {L"Check output", Command::ShowCheckOutput},
        {L"Sprint board", Command::ShowSprintBoard},
        {L"Sprint resources", Command::ShowSprintResources},
        {L"Resource view", Command::ShowResourceView},
    };
    // The whole frame is measured with each pane, not the pane alone, so that a pane which crowds
    // its neighbours is noticed too.
    for (const auto& [name, command] : Panes) {
        run(command);
        inspect(frame(), L"Main window with " + std::wstring(name));
    }
    // The sample's sprint board has room for all its rows.
    EXPECT_EQ(windowsWithStyle(shell().panes.paneWindow(PaneId::SprintBoard), WS_VSCROLL), 0);
    // The details follow the selection, so the same pane is measured a second time with a
    // resource. The task is selected again afterwards for the commands and dialogs that follow.
    select(resource);
    run(Command::ShowDetails);
    inspect(frame(), L"Main window with a resource's details");
    select(task);

    const std::pair<const wchar_t*, Command> Commands[] = {
        {L"Preferences", Command::Preferences},
        {L"Macros", Command::Macros},
        {L"Find", Command::Find},
        {L"Project configuration", Command::ProjectConfiguration},
        {L"Calendars", Command::EditCalendars},
        {L"Manage view layouts", Command::ManageViewLayouts},
        {L"About", Command::About},
    };
    for (const auto& [name, command] : Commands)
        inspectDialog(name, [&] { run(command); });
    {
        const test::DialogAnswer calendars([&](win::WindowRef dialog) {
            CGridControl* const list = gridOnPage(dialog, IDC_CALENDAR_LIST);
            CGridControl* const times = gridOnPage(dialog, IDC_WORKING_TIMES);
            // A failed assertion leaves only this lambda, not the test. The checks below need both
            // grids and a first calendar to click on.
            ASSERT_TRUE(list && times && list->cellAt({0, 0}));
            const win::TabControl tabs(dialog.item(IDC_CALENDAR_TABS));
            // The first page must be in front before its list can take a real click.
            test::click(tabs, tabs.tabRect(0).center());
            test::click(*list, list->cellAt({0, 0})->rect.center());
            test::pump();
            // The title and the seven days of the week, each whole, with no scroll bar beside them and no empty
            // strip below them.
            ASSERT_EQ(times->model().rowCount(), 1 + static_cast<int>(DaysPerWeek));
            // Row 0 is the title and rows 1 to 7 are the days, so Sunday is in the last of the
            // eight rows.
            const GridCell* const sunday = times->cellAt({static_cast<int>(DaysPerWeek), 0});
            EXPECT_LE(sunday->rect.bottom, times->clientRect().bottom);
            // Together with the check above this allows 0 or 1 pixel. With Sunday ending at 160, a
            // client area that ends at 160 or 161 passes, while 159 would cut the row and 162
            // leave a strip.
            EXPECT_LE(times->clientRect().bottom - sunday->rect.bottom, 1) << "the grid line below Sunday at most";
            EXPECT_FALSE(times->style() & WS_VSCROLL);
            inspect(dialog, L"Calendars with a calendar chosen");
        });
        run(Command::EditCalendars);
        EXPECT_TRUE(calendars.wasShown());
    }

    {
        const test::DialogAnswer exportDialog([&](win::WindowRef dialog) {
            inspect(dialog, L"HTML export");
            // Set up inside the first answer, because the chooser opens over the export dialog
            // while that is still being measured.
            const test::DialogAnswer chooser([&](win::WindowRef root) { inspect(root, L"Export root"); });
            dialog.sendCommand(IDC_EXPORT_CHOOSE_ROOT);
            EXPECT_TRUE(chooser.wasShown());
        });
        run(Command::ExportHtml);
    }
    {
        // This dialog is not modal: `show` returns while it is open, so it is measured directly
        // and needs no answer.
        CProgressDlg progress;
        ASSERT_TRUE(progress.show(frame()));
        ASSERT_TRUE(progress.report(L"Adding resource graph for Ann"));
        progress.sendCommand(IDCANCEL); // its button then says "Please wait..."
        inspect(progress, L"HTML export progress");
    }
    inspectDialog(L"Dependencies", [&] { CDependencyDialog(task, {100, 100}).doModal(); });
    inspectDialog(L"Calendar references", [&] { CCalendarTargetSelectDialog{resource}.doModal(); });
    inspectDialog(L"Repeating entry", [&] { RepeatingCalendarEntryDlg{}.doModal(); });
    inspectDialog(L"Resource filter", [&] {
        CResourceFilterDialog{shell().manager.getDataModel().getTaskFilter(), {100, 100}}.doModal();
    });
    {
        // The style is checked before `inspect` scrolls or clicks anything.
        const test::DialogAnswer locks([&](win::WindowRef dialog) {
            // Its columns end within the list.
            EXPECT_EQ(windowsWithStyle(dialog, WS_HSCROLL), 0);
            inspect(dialog, L"Server locks");
        });
        CServerLockDialog(root, {}).doModal();
        EXPECT_TRUE(locks.wasShown());
    }
    {
        // The question of a server job comes in a message box over the progress dialog.
        const ServerJob job = [](UpdateHelper& record) {
            record.postProgress(L"Copy server file...");
            // The answer does not matter here; the question is asked only so that its box comes up
            // to be measured.
            std::ignore = record.askQuestion({L"The server file is write protected.\n\nReplace it?",
                                              L"Replace write protected file?", MB_OKCANCEL | MB_ICONQUESTION});
            return false;
        };
        const test::DialogAnswer question([&](win::WindowRef box) {
            // Both windows are measured from the one callback, while the box is still open over
            // the progress dialog.
            inspect(getInnermostDialog(), L"Server progress");
            inspect(box, L"Server question");
        });
        UpdateHelper record;
        std::ignore = runServerJobModal(frame(), job, record, Linger::No);
    }
    inspectDialog(L"Shortcut key", [&] { CShortCutKeyDialog{}.doModal(); });
    inspectDialog(L"Task debug details", [&] { CTaskDebugDetailsDialog{task}.doModal(); });
    inspectDialog(L"Test sequence", [&] { CTestSequenceDialog{}.doModal(); });
    for (const Warning warning :
         {Warning::UnassignMilestoneTask, Warning::AddTemporaryTaskToFilter, Warning::ChangeProjectStartDate,
          Warning::ChangesInCalendars, Warning::DowngradeIntoAssignedTask, Warning::OpenReadOnlyFile}) {
        // New options for each warning, so that no choice made in one box carries over to the
        // next.
        ShowAgainOptions options;
        inspectDialog(L"Warning " + std::to_wstring(static_cast<int>(warning)),
                      [&] { (void)showWarning(warning, options); });
    }

    // Known findings are printed, so they stay visible in the log. The others fail without ending
    // the loop, and one run lists them all.
    for (const test::LayoutFinding& finding : m_findings) {
        if (const KnownFinding* known = knownAs(finding))
            std::cout << "Known, " << narrow(known->reason) << ": " << narrow(finding.line()) << "\n";
        else
            ADD_FAILURE() << narrow(finding.line());
    }
}

} // namespace

namespace {

/// The font of a modal dialog that `open` shows, and the texts of its labels and buttons.
std::pair<LOGFONTW, std::vector<std::wstring>> fontAndTextsOf(const std::function<void()>& open)
{
    // The font's description is copied while the dialog is open, since its font handle may not
    // outlive it. It stays all zero if the dialog is never shown, which the check below reports.
    LOGFONTW font{};
    std::vector<std::wstring> texts;
    const test::DialogAnswer user([&](win::WindowRef dialog) {
        ::GetObjectW(reinterpret_cast<HFONT>(dialog.send(WM_GETFONT)), sizeof font, &font);
        // Only direct children are read, so texts on the pages of a tab control are not among
        // them.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (const win::WindowRef control(child);
                control.className() == L"Static" || control.className() == L"Button")
                texts.push_back(control.text());
    });
    open();
    EXPECT_TRUE(user.wasShown());
    return {font, texts};
}

} // namespace

TEST_F(Screens, TheAddEntryDialogHasTheFontOfTheOthersAndAKeyForEachField)
{
    // Two dialogs are opened one after the other and compared by font height and face; only the
    // texts of the first are needed.
    const auto [entry, texts] = fontAndTextsOf([] { RepeatingCalendarEntryDlg{}.doModal(); });
    const auto [calendars, _] = fontAndTextsOf([&] { run(Command::EditCalendars); });
    EXPECT_EQ(entry.lfHeight, calendars.lfHeight);
    EXPECT_EQ(std::wstring(entry.lfFaceName), calendars.lfFaceName);
    // Enter and Escape already stand for these two buttons. Every other text needs an ampersand,
    // which marks its key: "&Name" is reached with Alt+N. A label without any text fails as well.
    for (const std::wstring& text : texts)
        if (text != L"OK" && text != L"Cancel") {
            EXPECT_NE(text.find(L'&'), std::wstring::npos) << narrow(text);
        }

    // A date field shows that it has the focus.
    const test::DialogAnswer user([&](win::WindowRef dialog) {
        const win::WindowRef picker = dialog.item(IDC_FIRST_DATE);
        ::SetFocus(dialog.item(IDC_ENTRY_NAME));
        // Taken while the name field has the focus, as the picture to compare with.
        const test::Picture without = test::capture(picker);
        ::SetFocus(picker);
        // The picker repaints when its messages are handled, so the pictures are compared until
        // they differ or the wait ends.
        EXPECT_TRUE(test::pumpUntil([&] { return !(test::capture(picker) == without); }));
        test::screenshot(dialog, screenshotName(L"Repeating entry with the focus on a date"));
    });
    RepeatingCalendarEntryDlg{}.doModal();
}

namespace {

/// What a date picker shows while the focus is elsewhere, measured in its client area.
struct PickerLook {
    /// The run of the drop button's top edge that ends at the right of the control.
    int buttonWidth = 0;
    /// The rows of its text above and below the dark pixels of the digits.
    int spaceAbove = 0;
    int spaceBelow = 0;
};

// Reads the look from the pixels of the picker, so it must be called while the picker is fully
// painted and without the focus.
PickerLook lookOf(win::WindowRef picker)
{
    const test::Picture picture = test::capture(picker);
    const win::Size size = picture.size();
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    PickerLook look;
    // Walks left along the top row until it meets the window colour. In a picker 100 pixels wide
    // whose button covers 84 to 99, it stops at 83 with a width of 16. If the corner itself has
    // the window colour, the width is 0.
    while (look.buttonWidth < size.cx && picture.at({size.cx - 1 - look.buttonWidth, 0}) != window)
        ++look.buttonWidth;
    // Start values for a picture without dark pixels: both spaces then come out as the full
    // height.
    int first = size.cy, last = -1;
    // The button's columns are left out, so that its arrow is not taken for text. Rows are visited
    // from top to bottom, so the last dark one found is the lowest. With 24 rows and digits in
    // rows 7 to 15, there are 7 rows above and 8 below.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx - look.buttonWidth; ++x)
            if (GetRValue(picture.at({x, y})) < 0x80) {
                first = std::min(first, y);
                last = y;
            }
    look.spaceAbove = first;
    look.spaceBelow = size.cy - 1 - last;
    return look;
}

} // namespace

TEST_F(Screens, ADatePickerHasADropButtonOfTheScreensSizeAndItsTextInTheMiddle)
{
    const std::tuple<const wchar_t*, std::function<void()>, int> Pickers[] = {
        {L"Project configuration", [&] { run(Command::ProjectConfiguration); }, IDC_PROJECT_START},
        {L"Add entry", [] { RepeatingCalendarEntryDlg{}.doModal(); }, IDC_FIRST_DATE},
    };
    for (const auto& [place, open, id] : Pickers) {
        SCOPED_TRACE(narrow(place));
        const test::DialogAnswer user([&](win::WindowRef dialog) {
            const win::WindowRef picker = dialog.item(id);
            ::SetFocus(dialog.item(IDOK));
            // The focus is on the OK button by now, because the highlight of a focused field would
            // change the pixels that are measured.
            const PickerLook look = lookOf(picker);
            // The button is 16 pixels wide at 96 DPI, give or take one. At 192 DPI that allows 30
            // to 34, which a button that did not grow would miss.
            EXPECT_GE(look.buttonWidth, win::scaleX(15));
            EXPECT_LE(look.buttonWidth, win::scaleX(17));
            // At 96 DPI the picker keeps the look that it has always had, with its text a little high.
            if (win::screenDpi().cy > win::DesignDpi) {
                EXPECT_NEAR(look.spaceAbove, look.spaceBelow, win::scaleY(2));
            }

            // The focus shows.
            const test::Picture unfocused = test::capture(picker);
            ::SetFocus(picker);
            EXPECT_TRUE(test::pumpUntil([&] { return !(test::capture(picker) == unfocused); }));

            // A click low on the first field chooses it, so that the arrow keys change the day...
            const win::Rect client = picker.clientRect();
            // Kept so that the date can be put back after the arrow key has changed it.
            const SYSTEMTIME before = win::DatePicker(picker).date().value();
            test::click(picker, {win::scaleX(8), client.bottom - win::scaleY(3)});
            test::pressKey(VK_UP);
            EXPECT_NE(win::DatePicker(picker).date().value().wDay, before.wDay);
            win::DatePicker(picker).setDate(before);

            // ... and one on the left of the drop button drops the calendar.
            const win::WindowRef calendar(reinterpret_cast<HWND>(picker.send(DTM_GETMONTHCAL)));
            // Two pixels inside the left edge of the narrowest button allowed above. At 96 DPI, in
            // a client area that ends at 100, that is 87, where a button of 15 pixels starts at
            // 85. A button that had not grown with the screen would be missed.
            test::click(picker, {client.right - win::scaleX(15) + 2, client.height() / 2});
            EXPECT_TRUE(test::pumpUntil([&] { return calendar.isVisible(); }));
            // The calendar is closed again before the dialog goes on.
            picker.send(DTM_CLOSEMONTHCAL);
        });
        open();
    }
}

TEST_F(Screens, TheDateEditorOfAListHasADropButtonOfTheScreensSize)
{
    // Declared before the editor and therefore destroyed after it, so the parent outlives its
    // child.
    const test::TestWindow host;
    CListDate editor;
    // The editor gets the height of one line of a list, which is less room than a picker in a
    // dialog may have.
    const int rowHeight = getUiResources().getLineHeight();
    ASSERT_TRUE(editor.create(host, 0, 0, {0, 0, win::scaleX(120), rowHeight}, ListCellFlag::DateOnly,
                              Calendar::getSystemTime(Calendar::today())));
    EXPECT_GE(lookOf(editor).buttonWidth, win::scaleX(15));
    const win::WindowRef calendar(reinterpret_cast<HWND>(editor.send(DTM_GETMONTHCAL)));
    // The same spot as in the dialogs' pickers: near the left edge of a button of the scaled
    // width, halfway down.
    test::click(editor, {editor.clientRect().right - win::scaleX(15) + 2, editor.clientRect().height() / 2});
    EXPECT_TRUE(test::pumpUntil([&] { return calendar.isVisible(); }));
    test::screenshot(host, screenshotName(L"Date editor of a list"));
}

TEST_F(Screens, AListShowsItsHorizontalBarAlwaysAndLetsItScrollOnlyWhenItsColumnsDoNotFit)
{
    // The sample's task list has room for its columns; its resource list, at the divider's first place, has not.
    for (const auto& [pane, fits] : {std::pair(PaneId::Project, true), std::pair(PaneId::Resources, false)}) {
        SCOPED_TRACE(static_cast<int>(pane));
        run(pane == PaneId::Project ? Command::ShowProjectView : Command::ShowResourceView);
        test::pump();
        // The list is taken from the pane only after its command has run and the messages are
        // handled, so that its size and columns are settled.
        const CDataList& list = shell().panes.find<PlanView>(pane)->list();
        SCROLLBARINFO bar{.cbSize = sizeof bar};
        ASSERT_TRUE(::GetScrollBarInfo(list, OBJID_HSCROLL, &bar));
        // The bar must be there in both cases; only whether it can be used differs.
        EXPECT_FALSE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
        const int columns = list.getColumns().totalWidth();
        // Checks the premise first: if the sample or the layout changes, this fails and prints the
        // width of the columns.
        EXPECT_EQ(columns <= list.clientRect().width(), fits) << columns;
        // The first state is that of the bar as a whole. It must be disabled just when the columns
        // fit.
        EXPECT_EQ((bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0, fits);
        SCROLLINFO range{.cbSize = sizeof range, .fMask = SIF_RANGE};
        ::GetScrollInfo(list, SB_HORZ, &range);
        // The upper end of a scroll range is included in it, so columns of 800 pixels in all give
        // a range that ends at 799.
        EXPECT_EQ(range.nMax + 1, columns);
    }
}
