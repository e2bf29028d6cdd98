// An open project, ways to read its rows as text, and a view that records what it is told.
#pragma once

#include "basekit/Calendar.h"
#include "tests/support/OpenProject.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ranges>
#include <string>
#include <utility>

namespace test {

/// As in "Ann Holiday ?", where "?" is the row of the unassigned tasks.
template <class Rows>
std::wstring namesOfRows(const RowNodeList& list, const Rows& rows)
{
    // An empty result means no rows, since a row without an item still adds "?". Rows are named in
    // the order given, with one space between them.
    std::wstring names;
    for (const int row : rows) {
        const CIItem item = list.getObjectAt(row);
        names += (names.empty() ? L"" : L" ") + (item ? getNameText(item) : L"?");
    }
    return names;
}

// Covers the whole list, rows 0 to size - 1, so an empty list gives an empty string.
inline std::wstring namesOfRows(const RowNodeList& list)
{
    return namesOfRows(list, std::views::iota(0, list.size()));
}

// Registers itself on construction and unregisters on destruction, so the model has to outlive the
// view. The row texts are read from the model during the notification, because the changed rows
// are a state of the lists and not an argument of the call.
class RecordingView final : public ListCallbackInterface {
public:
    explicit RecordingView(DataModel& model, HWND window = nullptr) : m_model(model), m_window(window)
    {
        m_model.registerView(this);
    }
    ~RecordingView() { m_model.unregisterView(this); }

    void onListChanged(eViewUpdate flags, const IdSet& changedObjects) override
    {
        ++calls;
        changes = flags;
        objects = changedObjects;
        taskRows = changedNames(m_model.getTaskRows());
        resourceRows = changedNames(m_model.getResourceRows());
        // Runs last, when the fields above are already filled. The action is moved out of `once`
        // before it is called, so a notification that the action itself causes finds `once` empty
        // and does not run it again.
        if (const auto action = std::exchange(once, {})) action();
    }
    HWND getWindow() const override { return m_window; }

    std::function<void()> once; ///< runs within the next notification
    int calls = 0;
    // Of the last notification.
    eViewUpdate changes = eViewUpdate::None;
    IdSet objects;
    std::wstring taskRows;
    std::wstring resourceRows;

private:
    static std::wstring changedNames(const RowNodeList& list)
    {
        return namesOfRows(list, std::views::keys(list.getChangedRows()));
    }

    DataModel& m_model;
    HWND m_window;
};

class ViewModelFixture : public testing::Test, public OpenProject {
protected:
    // Day 0 is the start of the plan, so day 14 gives (PlanStartDay + 14) * MinutesPerDay, the
    // first minute of that day.
    static constexpr unsigned minuteOfDay(unsigned day) { return (PlanStartDay + day) * MinutesPerDay; }

    void openExpanded()
    {
        open();
        model.expandAll();
        model.smartUpdate();
    }

    static CITask fixedAt(CITask task, unsigned day)
    {
        task->setScheduleType(eScheduleType::FixedStart);
        task->setStartTime(minuteOfDay(day));
        return task;
    }

    CITask milestone(std::wstring_view name, unsigned day) const
    {
        const CITask marker = fixedAt(task(name), day);
        marker->setIsMileStone(true);
        return marker;
    }

    /// A task of the resource's own that takes whole days.
    CITask absence(const CIResource& owner, std::wstring_view name, unsigned day, double days) const
    {
        // The owner is passed twice, as the parent of the task and as the resource assigned to it.
        const CITask own = fixedAt(subtask(owner, name, days, owner), day);
        own->setAllocationType(eAllocationType::FixedDays);
        return own;
    }

    std::wstring taskRows() { return namesOfRows(tasks); }
    std::wstring resourceRows() { return namesOfRows(people); }

    // These references bind to members of `OpenProject`, a base class that is constructed before
    // them and destroyed after them.
    RowNodeList& tasks = model.getTaskRows();
    RowNodeList& people = model.getResourceRows();
    TaskFilter& filter = model.getTaskFilter();
    const CICalendar week = calendar();
};

/// Phase (Design, Build (Code, Test)), Loose and Release. Ann has a holiday, Design and Code; Bob has Test.
class SmallPlanFixture : public ViewModelFixture {
protected:
    // The members below are initialised before this body runs, so the tasks exist when they are
    // linked into the chain Design, Code, Test.
    SmallPlanFixture()
    {
        link(design, code);
        link(code, trial);
    }

    // The order of these members matters: they are created from top to bottom, and later ones use
    // earlier ones as parent or resource. Bob is created before Ann, so creation order differs
    // from alphabetical order.
    const CIResource bob = resource(L"Bob", week);
    const CIResource ann = resource(L"Ann", week);
    const CITask phase = task(L"Phase");
    const CITask design = subtask(phase, L"Design", 2, ann);
    const CITask build = subtask(phase, L"Build");
    const CITask code = subtask(build, L"Code", 2, ann);
    const CITask trial = subtask(build, L"Test", 1, bob);
    const CITask loose = task(L"Loose", 1);
    const CITask release = milestone(L"Release", 14);
    const CITask holiday = absence(ann, L"Holiday", 7, 2);
};

} // namespace test
