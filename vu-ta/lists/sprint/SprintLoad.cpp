/*
 * Adds up the booked minutes of a sprint in one walk over its tasks, and turns the sums into text.
 * The walk goes from the sprint through its stories to their direct children, whose bookings go
 * into a record for each resource and into the totals. The sprint's reservations are then added to
 * the same records. Building the load copies out the records of the resources that have a
 * reservation.
 */
#include "vu-ta/lists/sprint/SprintLoad.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"
#include "schedcore/DayNodeArray.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

class LoadCounter {
public:
    // The sprint's work is taken as a number of days, and the end day is exclusive: a start on day
    // 10 with a work of 14 covers days 10 to 23. The walk reads all three days, so it starts only
    // in the body.
    LoadCounter(const CITask& sprint, unsigned referenceDay)
        : m_firstDay(sprint->getStartTime() / MinutesPerDay),
          m_endDay(m_firstDay + static_cast<unsigned>(sprint->getWork())),
          m_referenceDay(referenceDay)
    {
        add(sprint, false);
    }

    // The flag tells that the parent is a sprint. A task that is neither sprint nor story ends the
    // walk: its own bookings count, and its children are not visited.
    void add(const CITask& task, bool isStory)
    {
        const bool isSprint = task->getType() == eTaskType::Sprint;
        if (!isSprint && !isStory) return addBookings(task);
        for (const CITask& child : task->tasks())
            add(child, isSprint);
        if (!isSprint) return;
        for (const CISprintAssignment& assignment : task->sprintAssigns())
            addReserve(assignment->getReservation());
    }

    SprintLoad totals;
    std::unordered_map<CIResource, ResourceLoad> records;

private:
    DayNodeArray bookingsOf(const CITask& task) const
    {
        return DayNodeArray{task->getAssignment()->getAllocations(), m_referenceDay};
    }

    void addReserve(const CITask& reservation)
    {
        const CIResource resource = assignedResourceOf(reservation);
        if (!resource) return;
        ResourceLoad& record = records[resource];
        record.reserve = bookingsOf(reservation).getTotal();
        record.window += record.reserve;
        totals.reserved += record.reserve;
    }

    void addBookings(const CITask& task)
    {
        if (!task->getAssignment()) return;
        // A resource without a reservation gets a record too. It does not reach the list of
        // resources, but its minutes on the sprint's days stay in the totals.
        ResourceLoad& record = records[assignedResourceOf(task)];
        const DayNodeArray bookings = bookingsOf(task);
        record.planned += bookings.getTotal();
        for (const DayPiece& piece : bookings.getPieces()) {
            // In a sprint of days 10 to 23, 480 minutes on day 9 and 480 on day 12 make 960
            // planned, but only 480 in the window.
            if (piece.day < m_firstDay || piece.day >= m_endDay) continue;
            record.window += piece.amount;
            totals.allocated += piece.amount;
        }
    }

    // Stays declared before the end day, whose initialiser reads it.
    unsigned m_firstDay;
    unsigned m_endDay;
    unsigned m_referenceDay;
};

std::wstring inTenths(std::int64_t minutes, int minutesPerUnit)
{
    // 100 minutes in hours are 1000 / 60 = 16 tenths, shown as "1.6".
    const std::int64_t tenths = minutes * 10 / minutesPerUnit;
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10);
}

std::wstring inHours(std::int64_t minutes)
{
    return inTenths(minutes, MinutesPerHour);
}

std::wstring inHoursAndDays(std::int64_t minutes)
{
    return formatText(L"%sh / %sd", inHours(minutes), inTenths(minutes, MinutesPerWorkingDay));
}

} // namespace

int ResourceLoad::getPercent() const
{
    if (window == 0) return 0;
    // Half the window is added to round: 505 of 960 minutes give (50500 + 480) / 960 = 53. The cap
    // has to come before the cast, as a tiny window can push the quotient beyond an int.
    return static_cast<int>(
        std::min<std::int64_t>((planned * 100 + window / 2) / window, std::numeric_limits<int>::max()));
}

SprintLoad SprintLoad::build(const CITask& sprint, unsigned referenceDay)
{
    LoadCounter counter(sprint, referenceDay);
    SprintLoad load = counter.totals;
    for (const CISprintAssignment& assignment : sprint->sprintAssigns()) {
        if (const CIResource resource = assignedResourceOf(assignment->getReservation()))
            load.resources.emplace_back(counter.records[resource]).resource = resource;
    }
    // Names that differ only in case keep the order of their assignments.
    std::ranges::stable_sort(load.resources, [](const ResourceLoad& first, const ResourceLoad& second) {
        return compareNoCase(first.resource->getName(), second.resource->getName()) < 0;
    });
    return load;
}

// Each number is cut on its own, so the parts may seem to miss the total: 64 and 65 minutes show
// as 1.0 each, and their sum as 2.1.
std::wstring formatSprintTotals(const SprintLoad& load)
{
    return formatText(L"Total work: %sh Allocated: %s Remaining: %s", inHours(load.getTotal()), inHours(load.allocated),
                      inHours(load.reserved));
}

std::wstring formatResourceLoad(const ResourceLoad& load)
{
    return formatText(L"%s | %s | %s", inHoursAndDays(load.reserve), inHoursAndDays(load.window),
                      inHoursAndDays(load.planned));
}
