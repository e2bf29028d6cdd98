// A named set of holidays.
#pragma once

#include "planstore/model/CIICalendarEntry.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

#include <string_view>

// Calendars refer to a set instead of holding their own, so a change to its entries shows in each
// calendar that points to it.
class CIIFreeDaySet : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::FreeDaySet;

    virtual ChildList<CIICalendarEntry> freeDayEntries() const = 0;
    CICalendarEntry getFreeDayEntry(unsigned index) const { return freeDayEntries().at(index); }
    unsigned getFreeDayEntryCount() const { return freeDayEntries().size(); }
    // Suits a loop that removes entries: with live indexes, removing entry 2 brings the old entry
    // 3 to index 2, and a loop going on to 3 would miss it.
    CICollection getFreeDayEntries() const { return freeDayEntries().collect(); }
    bool removeFreeDayEntry(const CICalendarEntry& entry) { return freeDayEntries().remove(entry); }
    void addFreeDayEntry(const CICalendarEntry& entry) { freeDayEntries().add(entry); }
    int moveFreeDayEntry(const CICalendarEntry& entry, unsigned position)
    {
        return freeDayEntries().move(entry, position);
    }
    void removeAllFreeDayEntries() { freeDayEntries().removeAll(); }
    CICalendarEntry createFreeDayEntry() { return freeDayEntries().create(); }
    CICalendarEntry addFreeDayEntryCopy(const CICalendarEntry& source) { return freeDayEntries().addCopy(source); }
    // Searches by name, not by day; to find the holiday on a given day, go through the entries and
    // compare getDate.
    CICalendarEntry findFreeDayEntry(std::wstring_view name) const { return freeDayEntries().find(name); }
};
