#include "basekit/EventLogger.h"

#include "basekit/CritSect.h"

#include <algorithm>
#include <vector>

namespace {

CritSect logSync;
std::vector<EventLogItem> logItems;

} // namespace

void EventLogger::add(EventClass eventClass, int number, std::wstring text)
{
    text.resize(std::min(text.size(), MaxTextLength));
    const std::scoped_lock lock(logSync);
    logItems.emplace_back(eventClass, number, std::move(text));
}

void EventLogger::clear()
{
    const std::scoped_lock lock(logSync);
    logItems.clear();
}

unsigned EventLogger::getNoOfItems()
{
    const std::scoped_lock lock(logSync);
    return static_cast<unsigned>(logItems.size());
}

unsigned EventLogger::getNoOfItems(EventClass eventClass)
{
    if (eventClass < EventClass::Information || eventClass > EventClass::ParseError) return 0;
    const std::scoped_lock lock(logSync);
    return static_cast<unsigned>(std::ranges::count(logItems, eventClass, &EventLogItem::getEventClass));
}

EventLogItem EventLogger::getItem(unsigned index)
{
    const std::scoped_lock lock(logSync);
    return index < logItems.size() ? logItems[index] : EventLogItem();
}
