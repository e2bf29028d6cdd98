/*
 * Turns the entries of a free day set into plain days and writes such days back, either by
 * replacing what is on their dates or by renaming it. Both ways of writing match by the day
 * number, and new entries come from `createEntry`, which gives an empty pointer when the set makes
 * none.
 */
#include "vu-ta/dialogs/calendar/FreeDays.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

namespace {

CICalendarEntry createEntry(const CIFreeDaySet& set, const FreeDay& freeDay)
{
    CICalendarEntry entry = set->createFreeDayEntry();
    if (!entry) return {};
    entry->setName(freeDay.name);
    entry->setDate(freeDay.day);
    return entry;
}

} // namespace

bool isEntryDateEarlier(const CICalendarEntry& a, const CICalendarEntry& b)
{
    return a->getDate() < b->getDate();
}

std::vector<FreeDay> freeDaysOf(const CIFreeDaySet& set)
{
    std::vector<CICalendarEntry> entries = set->freeDayEntries().toVector();
    std::ranges::stable_sort(entries, isEntryDateEarlier);
    std::vector<FreeDay> days;
    days.reserve(entries.size());
    for (const CICalendarEntry& entry : entries)
        days.push_back({entry->getDate(), entry->getName()});
    return days;
}

CICalendarEntry addFreeDays(const CIFreeDaySet& set, std::span<const FreeDay> days)
{
    std::set<unsigned> taken;
    for (const FreeDay& freeDay : days)
        taken.insert(freeDay.day);
    // Going backwards, the last entry of a date is met first and kept. With entries on days 5, 7,
    // 7 and a new day 5, the second 7 stays, while the first 7 and the 5 go. The loop runs over a
    // copy, as it removes entries from the set.
    const std::vector<CICalendarEntry> entries = set->freeDayEntries().toVector();
    for (const CICalendarEntry& entry : entries | std::views::reverse)
        if (!taken.insert(entry->getDate()).second) set->removeFreeDayEntry(entry);

    CICalendarEntry last;
    for (const FreeDay& freeDay : days)
        last = createEntry(set, freeDay);
    return last;
}

void mergeFreeDays(const CIFreeDaySet& set, std::span<const FreeDay> days)
{
    // Holds the last entry of each date. A day given twice finds the entry just made for it, so
    // the later name wins.
    std::map<unsigned, CICalendarEntry> entryByDay;
    for (const CICalendarEntry& entry : set->freeDayEntries())
        entryByDay[entry->getDate()] = entry;

    for (const FreeDay& freeDay : days) {
        if (CICalendarEntry& entry = entryByDay[freeDay.day])
            entry->setName(freeDay.name);
        else
            entry = createEntry(set, freeDay);
    }
}
