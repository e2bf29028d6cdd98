/*
 * Tests the calendar settings dialog with its two pages, one for calendars and one for sets of
 * free days, against an open project. The fixture's run() registers a script, starts the command
 * and returns when the dialog has closed; onCalendars() and onFreeDays() do the same for one page.
 * While the dialog is open, edits already reach the model, so scripts can check it at once. What
 * confirming or cancelling makes of them shows afterwards in the undo and redo counts and in the
 * frame's warnings.
 */
#include "vu-ta/dialogs/calendar/CalendarEditDialog.h"

#include "basekit/Calendar.h"
#include "tests/support/TempFolder.h"
#include "tests/vu-ta/dialogs/DialogFixture.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/FreeDays.h"
#include "vu-ta/document/Guards.h"

#include <dlgs.h>

namespace {

using enum CCalendarFreeDaysDialog::Column;

// A Monday, which the weekend arithmetic in the tests below relies on.
const unsigned August3 = Calendar::getDay(2026, 8, 3);

class CalendarSettingsTest : public DialogFixture {
protected:
    /// Runs the command. A dialog that the script leaves open is confirmed.
    static void run(int tab, const std::function<void(CCalendarEditDialog&)>& script)
    {
        // The answer must exist before editCalendars() is called, because that call does not
        // return until the dialog has closed.
        const test::DialogAnswer answer([&](win::WindowRef window) {
            auto& dialog = dynamic_cast<CCalendarEditDialog&>(*win::Window::fromHandle(window));
            dialog.selectPage(tab);
            script(dialog);
            // A script may have closed the dialog already, for example with Escape; OK is sent
            // just to one that is still showing.
            if (dialog.isVisible()) dialog.sendCommand(IDOK);
        });
        editCalendars();
    }

    static void onCalendars(const std::function<void(CCalendarCommonEditDialog&)>& script)
    {
        run(0, [&](CCalendarEditDialog& dialog) { script(dialog.calendarsPage()); });
    }

    static void onFreeDays(const std::function<void(CCalendarFreeDaysDialog&)>& script)
    {
        run(1, [&](CCalendarEditDialog& dialog) { script(dialog.freeDaysPage()); });
    }

    static test::DialogAnswer::Script choosingFile(const std::wstring& path)
    {
        // The path is copied into the script, which may run after the caller's string has gone.
        return [path](win::WindowRef dialog) {
            (dialog.item(cmb13) ? dialog.item(cmb13) : dialog.item(edt1)).setText(path);
            // Posted rather than sent, so that the script has returned before the file dialog
            // handles OK and closes.
            dialog.postCommand(IDOK);
        };
    }

    // Created in this order, Standard is row 0 and Shift is row 1 of the calendar list.
    const CICalendar standard = calendar(L"Standard");
    const CICalendar shift = calendar(L"Shift");
    const CIResource ann = resource(L"Ann", standard);
};

TEST_F(CalendarSettingsTest, ConfirmedEditsAreOneUndoStep)
{
    // The sets are made out of order and in mixed case to show that the drop-down sorts them
    // without regard to case: none, A, b, c.
    const CIFreeDaySet first = freeDays(L"b", {});
    freeDays(L"A", {});
    freeDays(L"c", {});
    open();
    onCalendars([&](CCalendarCommonEditDialog& page) {
        clickCell(page.calendarList(), 0);
        // Row 0 of the grid is a heading, so row 1 is the first weekday. Working time is held
        // within a day's 1440 minutes: 2000 becomes 1440. Tab carries the editor on to the next
        // weekday, where -5 becomes 0.
        typeInCell(page.workingTimeGrid(), 1, 1, L"2000", VK_TAB);
        test::typeText(L"-5\r");
        EXPECT_EQ(page.workingTimeGrid().findCell(0)->intValue, 1440);

        // Alt+F moves the focus to the choice of free days. Down picks A, Up goes back to no set,
        // and two more steps down end at b, which is `first`. Each step is written to the calendar
        // immediately.
        test::pressKey('F', {VK_MENU});
        test::pressKey(VK_DOWN);
        EXPECT_EQ(standard->getFreeDays()->getName(), L"A");
        test::pressKey(VK_UP);
        EXPECT_FALSE(standard->getFreeDays());
        test::pressKey(VK_DOWN);
        test::pressKey(VK_DOWN);
        // Tab leaves the choice for the description, which receives the typed text.
        test::pressKey(VK_TAB);
        test::typeText(L"Office hours");
        screenshots(page.parent(), L"calendars");
        page.parent().sendCommand(IDC_CALENDAR_HELP);
    });
    EXPECT_EQ(standard->getAvailability(0)->getWorkingTime(), 1440U);
    EXPECT_EQ(standard->getAvailability(1)->getWorkingTime(), 0U);
    EXPECT_EQ(standard->getFreeDays(), first);
    EXPECT_EQ(standard->getDocumentation(), L"Office hours");
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_EQ(frame.warnings, std::vector{Warning::ChangesInCalendars});
    EXPECT_EQ(frame.helpPages, std::vector<std::wstring>{L"::/Files/B026781A1D206D449429CFB17E213D85.html"});
}

// As an in-place editor does, the window writes its text when it loses the focus.
TEST_F(CalendarSettingsTest, AnEditStillOpenEndsBeforeTheDialogAndStaysWhenItIsCancelled)
{
    open();
    test::TestWindow editor;
    editor.handler = [&](const win::Message& message) {
        if (message.id == WM_KILLFOCUS) {
            // The rename happens while the editor loses the focus to the opening dialog, so it has
            // to be complete before the dialog starts to track its own changes.
            const ModelChange change;
            ann->setName(L"Anna");
        }
        return win::Declined;
    };
    editor.setFocus();
    ASSERT_TRUE(editor.hasFocus());

    run(0, [](CCalendarEditDialog& dialog) {
        // False means that the dialog does not count the rename as its own. Otherwise Cancel would
        // undo it, and the name checked below would be lost.
        const bool changed = dialog.hasChangedProject();
        EXPECT_FALSE(changed);
        // Cancel would ask whether to discard the change.
        dialog.sendCommand(changed ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(ann->getName(), L"Anna");
    EXPECT_TRUE(frame.warnings.empty());
}

TEST_F(CalendarSettingsTest, CancelRestoresTheProjectAndLeavesNothingToRedo)
{
    // Without working times, Shift is a calendar that the dialog fills in as soon as it is
    // selected, which makes mere selection a change that Cancel has to take back.
    shift->removeAllAvailabilities();
    open();
    ann->setName(L"Anna"); // still pending when the dialog opens
    onCalendars([](CCalendarCommonEditDialog& page) {
        clickCell(page.calendarList(), 0);
        // Selecting Standard changes nothing, so Escape closes the dialog without a question.
        test::pressKey(VK_ESCAPE);
        EXPECT_FALSE(page.isVisible());
    });
    onCalendars([&](CCalendarCommonEditDialog& page) {
        clickCell(page.calendarList(), 1);
        // The seven entries come from the click alone: 480 minutes at index 4 and none at index 5.
        ASSERT_EQ(shift->getAvailabilityCount(), 7U);
        EXPECT_EQ(shift->getAvailability(4)->getWorkingTime(), 480U);
        EXPECT_EQ(shift->getAvailability(5)->getWorkingTime(), 0U);
        clickCell(page.calendarList(), 0);
        pressAndAnswer(page, IDC_CALENDAR_DELETE, IDOK);

        // Cancel in the question returns to the dialog with the edits kept; OK in the next one
        // discards them.
        EXPECT_EQ(pressAndAnswer(page, IDCANCEL, IDCANCEL), L"Discard all calendar setting changes?");
        EXPECT_TRUE(page.isVisible());
        pressAndAnswer(page, IDCANCEL, IDOK);
    });
    onCalendars([&](CCalendarCommonEditDialog& page) {
        // Renaming there and back ends with the same name, yet goes through the model twice.
        // Cancelling this must not leave a step to redo either.
        typeInCell(page.calendarList(), 0, 0, L"Other");
        typeInCell(page.calendarList(), 0, 0, L"Standard");
        pressAndAnswer(page, IDCANCEL, IDOK);
    });
    EXPECT_EQ(test::namesOf(resources->calendars()), L"Standard Shift");
    EXPECT_EQ(shift->getAvailabilityCount(), 0U);
    // Deleting Standard removed Ann's reference too, so both must return, and the reference must
    // lead to the calendar now listed first.
    EXPECT_EQ(ann->getCalendarReference(0)->getCalendar(), resources->getCalendar(0));
    EXPECT_EQ(ann->getName(), L"Anna");
    // The single step is the rename of Ann that was pending before the first dialog; the three
    // cancelled dialogs add none.
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_EQ(db->getRedoCount(), 0U);
    EXPECT_TRUE(frame.warnings.empty());
}

TEST_F(CalendarSettingsTest, TheEditedRowIsRenamedAlsoWhenTabMovesOn)
{
    open();
    onCalendars([&](CCalendarCommonEditDialog& page) {
        typeInCell(page.calendarList(), 0, 0, L"Office", VK_TAB);
        // Escape must not close the dialog here, since the following lines go on using it. Shift
        // also keeps its name.
        test::pressKey(VK_ESCAPE);
        test::pressKey(VK_TAB);
        EXPECT_TRUE(page.item(IDC_CALENDAR_NEW).hasFocus());
        // Alt+N adds a calendar and opens its name for editing, so the typed text replaces the
        // proposed name.
        test::pressKey('N', {VK_MENU});
        EXPECT_EQ(win::WindowRef(::GetFocus()).text(), L"<new calendar>");
        test::typeText(L"Night\r");
    });
    EXPECT_EQ(test::namesOf(resources->calendars()), L"Office Shift Night");
}

TEST_F(CalendarSettingsTest, ACalendarInUseIsDeletedWithItsReferencesAfterAQuestion)
{
    // Together with Ann's this makes the two references that the question counts.
    const CIResource bob = resource(L"Bob", standard);
    open();
    onCalendars([&](CCalendarCommonEditDialog& page) {
        clickCell(page.calendarList(), 1);
        // Shift has no references and is deleted without a question; the selection then falls to
        // row 0, Standard.
        test::click(page.item(IDC_CALENDAR_DELETE));
        EXPECT_EQ(page.calendarList().currentCell().row, 0);
        EXPECT_EQ(pressAndAnswer(page, IDC_CALENDAR_DELETE, IDCANCEL),
                  L"The calendar \"Standard\" is used by 2 references from resources!\n"
                  L"Press OK to confirm removal of the calendar!");
        EXPECT_EQ(test::namesOf(resources->calendars()), L"Standard");

        pressAndAnswer(page, IDC_CALENDAR_DELETE, IDOK);
        // With no calendar left, the grid shrinks to its heading row and there is nothing more to
        // delete.
        EXPECT_EQ(page.workingTimeGrid().model().rowCount(), 1);
        EXPECT_FALSE(page.item(IDC_CALENDAR_DELETE).isEnabled());
    });
    // The counts are unsigned, so a sum of zero means that each of them is zero.
    EXPECT_EQ(resources->getCalendarCount() + ann->getCalendarReferenceCount() + bob->getCalendarReferenceCount(), 0U);
}

TEST_F(CalendarSettingsTest, SetsAreMadeCopiedAndDeletedAndTheOtherPageFollows)
{
    standard->setFreeDays(freeDays(L"Holidays", {August3}));
    open();
    run(0, [&](CCalendarEditDialog& dialog) {
        clickCell(dialog.calendarsPage().calendarList(), 0);
        dialog.selectPage(1);
        CCalendarFreeDaysDialog& page = dialog.freeDaysPage();
        // The copy becomes the current row and brings its one day along, whereas the new set made
        // next starts empty.
        test::click(page.item(IDC_SET_COPY));
        EXPECT_EQ(page.setList().currentCell().row, 1);
        EXPECT_EQ(page.dayList().getItemCount(), 1);
        test::click(page.item(IDC_CALENDAR_NEW));
        test::typeText(L"Bridges\r");
        EXPECT_EQ(page.dayList().getItemCount(), 0);

        clickCell(page.setList(), 0);
        // Standard uses the set, hence the question. Deleting the set leaves Standard without free
        // days.
        EXPECT_EQ(pressAndAnswer(page, IDC_CALENDAR_DELETE, IDOK),
                  L"The holiday set \"Holidays\" is used by 1 calendars!\nPress OK to confirm removal of this set!");
        dialog.selectPage(0);
        const auto combo = dialog.calendarsPage().item<win::ComboBox>(IDC_FREE_DAY_SET);
        // The choice on the other page has followed: the calendar shows the entry for no set, and
        // Bridges comes first in the sorted list although the copy was made before it.
        EXPECT_EQ(combo.text() + combo.itemText(1), L" --- Bridges");
    });
    EXPECT_EQ(test::namesOf(resources->freeDaySets()), L"copy of Holidays Bridges");
}

TEST_F(CalendarSettingsTest, TwoWeeksOffAddTenDaysAndDelayAssignedTasks)
{
    const CIFreeDaySet set = freeDays(L"Holidays", {Calendar::getDay(2026, 12, 25)});
    standard->setFreeDays(set);
    const CITask design = task(L"Design", 2, ann);
    project->setStartDay(August3);
    // Design starts on Monday 3 August and is worked on by Ann, whose calendar is Standard, so
    // free days in the set push its end back.
    design->setStartTime(August3 * MinutesPerDay);
    open();
    const unsigned endBefore = design->getCalculatedEndTime();
    onFreeDays([&](CCalendarFreeDaysDialog& page) {
        const test::DialogAnswer fill([](win::WindowRef dialog) {
            const auto first = dialog.item<win::DatePicker>(IDC_FIRST_DATE);
            const auto last = dialog.item<win::DatePicker>(IDC_LAST_DATE);
            const auto pick = [](win::DatePicker picker, unsigned day) {
                // Sets the day before and lets the Up key make the last step, so that the dialog
                // sees a change made by the user. For 23 August the picker is set to the 22nd
                // first.
                picker.setDate(Calendar::getSystemTime(day - 1));
                test::click(picker, {8, 10}); // the day of the month
                test::pressKey(VK_UP);
            };
            test::typeText(L"Summer break");
            // Until the last date has been picked itself, it follows the first one, here to 23
            // August.
            pick(first, August3 + 20);
            EXPECT_EQ(Calendar::getDay(*last.date()), August3 + 20);
            // 14 August lies before the first date of 23 August, so OK is refused and the dialog
            // stays open.
            pick(last, August3 + 11);
            EXPECT_TRUE(pressAndAnswer(dialog, IDOK, IDOK).ends_with(L"equal or earlier than the end date!"));
            // The last date was chosen by hand and must now stay at 14 August. From the 3rd to the
            // 14th there are twelve days, ten of them without the weekend.
            pick(first, August3);
            test::click(dialog.item(IDC_SKIP_WEEKENDS));
            test::screenshot(dialog, L"add-entry");
            test::pressKey(VK_RETURN);
        });
        clickCell(page.dayList(), 0);
        test::pressKey(VK_INSERT);
        // The ten new days sort before 25 December and fill rows 0 to 9; the last one added is
        // selected.
        EXPECT_EQ(page.dayList().getSelectedItems(), std::vector{9});
        screenshots(page.parent(), L"free-days");

        // Opened again, the dialog proposes the previous name. Confirming it must not raise the
        // count, which stays at 1 + 10 = 11.
        const test::DialogAnswer again([](win::WindowRef dialog) {
            EXPECT_EQ(dialog.item(IDC_ENTRY_NAME).text(), L"Summer break");
            dialog.sendCommand(IDOK);
        });
        page.sendCommand(IDC_DAY_NEW);
    });
    EXPECT_EQ(set->getFreeDayEntryCount(), 11U);
    // Ten working days off and the two weekends after them move the work from Monday 3 to Monday
    // 17 August, hence 14 days.
    EXPECT_EQ(design->getCalculatedEndTime(), endBefore + 14 * MinutesPerDay);
}

TEST_F(CalendarSettingsTest, DaysAreEditedAndDeletedInTheirSortedList)
{
    // Given from the latest to the earliest, while the list shows 3 August in row 0.
    const CIFreeDaySet set = freeDays(L"Holidays", {August3 + 3, August3 + 2, August3 + 1, August3});
    open();
    onFreeDays([&](CCalendarFreeDaysDialog& page) {
        CListImpl& days = page.dayList();
        days.setFocus();
        // No row is selected yet, so Delete has nothing to act on.
        test::pressKey(VK_DELETE);
        EXPECT_EQ(days.getItemCount(), 4);

        typeInCell(days, 0, NameColumn, L"Moved");
        pickDate(days, 0, DateColumn, {2026, 8, 0, 9});
        // The changed row is still row 0 although 9 August is now the latest date: the list does
        // not sort again under the user's hands. Rows 2 and 3 are thus 5 and 6 August, and
        // deleting them leaves the 4th and the 9th.
        EXPECT_EQ(days.getItemText(0, WeekdayColumn), L"Sun");
        clickCell(days, 2);
        test::pressKey(VK_DOWN, {VK_SHIFT});
        test::click(page.item(IDC_DAY_DELETE));
        // The deleted rows were the last ones, so the selection moves to the new last row.
        EXPECT_EQ(days.getSelectedItems(), std::vector{1});
        days.setColumnWidth(0, 123);
    });
    const std::vector<FreeDay> left = freeDaysOf(set);
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(left[0].day, August3 + 1);
    EXPECT_EQ(left[1], (FreeDay{August3 + 6, L"Moved"}));
    // A new dialog takes up the column width that the previous one had.
    onFreeDays([](CCalendarFreeDaysDialog& page) { EXPECT_EQ(page.dayList().getColumnWidth(0), 123); });
}

TEST_F(CalendarSettingsTest, AnExportedSetImportsUnchangedAndAFailedExportKeepsTheFile)
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"days.ics";
    const CIFreeDaySet source = freeDays(L"<source>", {August3 + 1, August3});
    // The comma and the letters outside ASCII must come through the file unchanged; the days are
    // also stored out of order.
    source->getFreeDayEntry(0)->setName(L"J\u00F5ulud, \u5143\u65E5");
    const CIFreeDaySet target = freeDays(L"Target", {});
    open();
    onFreeDays([&](CCalendarFreeDaysDialog& page) {
        const test::DialogAnswer save(choosingFile(path));
        // No set has been clicked yet, so the first row, the source, is exported. Row 1, clicked
        // below, is the target.
        page.sendCommand(IDC_ICAL_EXPORT);
        const std::string exported = test::readFile(path);

        clickCell(page.setList(), 1);
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        // The second export meets three windows: the file dialog, the question whether to
        // overwrite, and the error message that pressAndAnswer() returns. Their answers must all
        // be in place before the command is sent.
        const test::DialogAnswer saveAgain(choosingFile(path));
        const test::DialogAnswer overwrite(IDYES);
        EXPECT_TRUE(pressAndAnswer(page, IDC_ICAL_EXPORT, IDOK).starts_with(L"Cannot write file \"" + path));
        // The failed export must leave the earlier content whole, because the import below reads
        // this same file.
        EXPECT_EQ(test::readFile(path), exported);
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

        const test::DialogAnswer load(choosingFile(path));
        page.sendCommand(IDC_ICAL_IMPORT);
        EXPECT_EQ(page.dayList().getItemCount(), 2);
    });
    EXPECT_EQ(freeDaysOf(target), freeDaysOf(source));
    EXPECT_EQ(config->recentSettings->directories->iCalExportDir, folder.path());
    EXPECT_EQ(config->recentSettings->directories->iCalImportDir, folder.path());
}

TEST_F(CalendarSettingsTest, AReadOnlyProjectCanOnlyBeLookedAt)
{
    freeDays(L"Holidays", {August3, August3 + 1});
    // Selecting a calendar without working times would normally fill them in. In a read-only
    // project it must not, which hasChangedProject() confirms at the end.
    shift->removeAllAvailabilities();
    open();
    root->setWritable(false, true);
    run(0, [&](CCalendarEditDialog& dialog) {
        EXPECT_EQ(dialog.text(), L"Calendar settings (read only)");
        CCalendarCommonEditDialog& calendars = dialog.calendarsPage();
        // F2 would move the focus to an editor. If the list itself still has it, no editor was
        // opened.
        EXPECT_EQ(editCell(calendars.calendarList(), 1), calendars.calendarList().hwnd());
        clickCell(calendars.calendarList(), 0);
        EXPECT_EQ(editCell(calendars.workingTimeGrid(), 1, 1), calendars.workingTimeGrid().hwnd());
        for (const int id : {IDC_CALENDAR_NEW, IDC_CALENDAR_DELETE, IDC_FREE_DAY_SET, IDC_CALENDAR_DESCRIPTION})
            EXPECT_FALSE(calendars.item(id).isEnabled()) << id;

        dialog.selectPage(1);
        CListImpl& days = dialog.freeDaysPage().dayList();
        EXPECT_EQ(editCell(days, 0), days.hwnd());
        // Neither key may have an effect: Insert adds no day, and Delete leaves both rows and the
        // selection as they were.
        test::pressKey(VK_INSERT);
        test::pressKey(VK_DELETE);
        EXPECT_EQ(days.getItemCount(), 2);
        EXPECT_EQ(days.getSelectedItems(), std::vector{0});
        EXPECT_FALSE(dialog.hasChangedProject());
    });
}

} // namespace
