/*
 * Finds what a day still has free by running a fresh cursor over the chosen timeline, current or
 * mirror; replacing one of the two leaves the other as it was.
 */
#include "schedcore/AvailabilityArray.h"

DayAvailability AvailabilityArray::getCurrentAvailability(unsigned day, bool mirror) const
{
    const sched::Timeline& timeline = mirror ? m_mirror : m_current;
    const unsigned workingTime = timeline.calendar().workingTime(day);
    sched::Array<DayPiece> free;
    sched::Timeline::Cursor{timeline, sched::startOfDay(day)}.take(day, workingTime, workingTime, free);
    return {static_cast<int>(workingTime), {free.begin(), free.end()}};
}

void AvailabilityArray::setTimeline(sched::Timeline timeline, bool mirror)
{
    (mirror ? m_mirror : m_current) = std::move(timeline);
}
