#include "schedcore/AvailabilityArray.h"

DayAvailability AvailabilityArray::getCurrentAvailability(unsigned day, bool mirror) const
{
    const sched::Timeline& timeline = mirror ? m_mirror : m_current;
    const unsigned workingTime = timeline.calendar().workingTime(day);
    DayAvailability availability{static_cast<int>(workingTime)};
    sched::Timeline::Cursor{timeline, sched::startOfDay(day)}.take(day, workingTime, workingTime, availability.free);
    return availability;
}

void AvailabilityArray::setTimeline(sched::Timeline timeline, bool mirror)
{
    (mirror ? m_mirror : m_current) = std::move(timeline);
}
