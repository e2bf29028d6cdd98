/*
 * Tests the dialog that assigns calendars to a resource for periods of time. The fixture gives Ann
 * one reference to the full-time calendar, and run() opens the dialog for her inside a model
 * change. Rows in the list are a draft: they are checked and written on OK, and the tests compare
 * the resource's periods and the undo count after run() has returned.
 */
#include "vu-ta/dialogs/calendar/CalendarTargetSelectDialog.h"

#include "basekit/Calendar.h"
#include "tests/vu-ta/dialogs/DialogFixture.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/document/Guards.h"

namespace {

using Periods = std::vector<CalendarPeriod>;
using enum CCalendarTargetSelectDialog::Column;

class CalendarReferencesTest : public DialogFixture {
protected:
    int run(const std::function<void(win::WindowRef, CListImpl&)>& script)
    {
        // Declared first and therefore destroyed last, after the dialog has gone, so the undo
        // count is meaningful once run() has returned.
        const ModelChange change;
        CCalendarTargetSelectDialog dialog(ann);
        const test::DialogAnswer answer([&](win::WindowRef) { script(dialog, dialog.list()); });
        return dialog.doModal();
    }

    static void chooseCalendar(CListImpl& list, int row, int choice)
    {
        // The cell's editor is a combo box. Its list is closed before the choice is made, and
        // Return then ends the editor and puts the choice into the row.
        const win::ComboBox combo = editCell(list, row, CalendarColumn).hwnd();
        combo.showDropDown(false);
        combo.select(choice);
        test::pressKey(VK_RETURN);
    }

    // In this order the calendars are choices 0 and 1 for chooseCalendar().
    const CICalendar full = calendar(L"Full time");
    const CICalendar half = calendar(L"Half time");
    const CIResource ann = resource(L"Ann", full);
};

TEST_F(CalendarReferencesTest, ASecondReferenceEndsTheFirstAndOnlyValidRowsAreWritten)
{
    half->setDocumentation(L"Mornings only");
    open();
    const auto script = [&](win::WindowRef dialog, CListImpl& list) {
        EXPECT_EQ(dialog.text(), L"Calendar references for \"Ann\"");
        // The new row has no calendar yet, and OK refuses to close while that is so.
        test::click(dialog.item(IDC_CALENDAR_NEW));
        EXPECT_EQ(list.getItemText(1, CalendarColumn), L"<Please select calendar>");
        EXPECT_EQ(pressAndAnswer(dialog, IDOK, IDOK),
                  L"Each entry must have a valid reference to an existing calendar!");

        chooseCalendar(list, 1, 1);
        EXPECT_EQ(dialog.item(IDC_REFERENCE_DESCRIPTION).text(), L"Mornings only");
        // Both rows now span the whole range, from day 0, shown as 01.01.1980, to OpenEndDay,
        // shown as 01.01.2200.
        EXPECT_EQ(pressAndAnswer(dialog, IDOK, IDOK),
                  L"Calendar references must not define overlapping intervals!\nCheck Interval \n"
                  L"01.01.1980 <--> 01.01.2200 (using Full time) against\n"
                  L"01.01.1980 <--> 01.01.2200 (using Half time)!");
        // Two refused attempts have written nothing; Ann still has her one original reference.
        EXPECT_EQ(ann->getCalendarReferenceCount(), 1U);

        // Starting the second row on 1 June pulls the end of the first back to 31 May. That
        // removes the overlap, so Return can confirm the dialog.
        pickDate(list, 1, StartColumn, {2025, 6, 0, 1});
        EXPECT_EQ(Calendar::getString(*list.getItemDate(0, EndColumn)), L"31.05.2025");
        screenshots(dialog, L"references");
        test::pressKey(VK_RETURN);
    };
    EXPECT_EQ(run(script), IDOK);
    const unsigned june = Calendar::getDay(2025, 6, 1);
    EXPECT_EQ(readCalendarPeriods(ann), (Periods{{0, june - 1, full}, {june, OpenEndDay, half}}));
}

TEST_F(CalendarReferencesTest, ARowKeepsItsCalendarAmongEqualNames)
{
    // Both calendars share a name and Ann refers to the second, so a search by name alone would
    // find the wrong one.
    half->setName(full->getName());
    ann->getCalendarReference(0)->setCalendar(half);
    open();
    const auto script = [&](win::WindowRef dialog, CListImpl& list) {
        // Picks the first of the two equal entries. As the name does not differ from the row's,
        // the row keeps its calendar and OK writes nothing.
        chooseCalendar(list, 0, 0);
        dialog.sendCommand(IDOK);
    };
    EXPECT_EQ(run(script), IDOK);
    EXPECT_EQ(db->getUndoCount(), 0U);
}

TEST_F(CalendarReferencesTest, DeleteTakesTheFirstSelectedRowAndMakesCancelAsk)
{
    writeCalendarPeriods(ann, Periods{{0, 9, full}, {10, 19, half}, {20, 29, full}});
    open();
    run([&](win::WindowRef dialog, CListImpl& list) {
        // Nothing is selected at the start, so there is nothing to delete.
        EXPECT_FALSE(dialog.item(IDC_CALENDAR_DELETE).isEnabled());
        clickCell(list, 1);
        test::pressKey(VK_DOWN, {VK_SHIFT});
        // Rows 1 and 2 are selected, but just row 1, the half-time one, goes. The full-time row
        // moves up into its place and is selected.
        test::pressKey(VK_DELETE);
        EXPECT_EQ(list.getItemCount(), 2);
        EXPECT_EQ(list.getItemText(1, CalendarColumn), L"Full time");
        EXPECT_EQ(list.getSelectedItems(), std::vector{1});

        EXPECT_EQ(pressAndAnswer(dialog, IDCANCEL, IDCANCEL), L"Discard all calendar setting changes?");
        EXPECT_TRUE(dialog.isVisible());
        pressAndAnswer(dialog, IDCANCEL, IDOK);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The deletion took place in the list alone, so discarding it leaves no undo step.
    EXPECT_EQ(db->getUndoCount(), 0U);
}

TEST_F(CalendarReferencesTest, AResourceThatIsNotWritableCanOnlyBeLookedAt)
{
    open();
    ann->setWritable(false, true);
    const auto script = [&](win::WindowRef dialog, CListImpl& list) {
        EXPECT_TRUE(dialog.text().ends_with(L" (read only)"));
        // The focus stays on the list, which means that no date editor was opened.
        EXPECT_EQ(editCell(list, 0, StartColumn), list.hwnd());
        test::pressKey(VK_INSERT);
        test::pressKey(VK_DELETE);
        EXPECT_EQ(list.getItemCount(), 1);
        // OK still closes the dialog, but with nothing changed it must not create an undo step.
        dialog.sendCommand(IDOK);
    };
    EXPECT_EQ(run(script), IDOK);
    EXPECT_EQ(db->getUndoCount(), 0U);
}

} // namespace
