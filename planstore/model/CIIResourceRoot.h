// The holder of the calendars, resources and free day sets.
#pragma once

#include "planstore/model/CIICalendar.h"
#include "planstore/model/CIIFreeDaySet.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/CIIResource.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

#include <string_view>

// Keeps three independent child lists side by side: calendars, resources and free day sets. Each
// has one pure virtual that returns a live view and the same set of forwards on top of it, so the
// rules of ChildList hold alike for all three. An implementation must give each view its own
// change code, since that code alone tells the lists of one owner apart.
class CIIResourceRoot : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::ResourceRoot;

    virtual ChildList<CIICalendar> calendars() const = 0;
    CICalendar getCalendar(unsigned index) const { return calendars().at(index); }
    unsigned getCalendarCount() const { return calendars().size(); }
    CICollection getCalendars() const { return calendars().collect(); }
    bool removeCalendar(const CICalendar& calendar) { return calendars().remove(calendar); }
    // Returns nothing even when the list refuses the calendar, as it does on a read-only root;
    // calendars().add(calendar) gives the answer.
    void addCalendar(const CICalendar& calendar) { calendars().add(calendar); }
    int moveCalendar(const CICalendar& calendar, unsigned position) { return calendars().move(calendar, position); }
    void removeAllCalendars() { calendars().removeAll(); }
    CICalendar createCalendar() { return calendars().create(); }
    CICalendar addCalendarCopy(const CICalendar& source) { return calendars().addCopy(source); }
    // Compares the whole name exactly and gives the first match in list order, so of two calendars
    // with one name the later is not reached. Null when none matches.
    CICalendar findCalendar(std::wstring_view name) const { return calendars().find(name); }

    virtual ChildList<CIIResource> resources() const = 0;
    CIResource getResource(unsigned index) const { return resources().at(index); }
    unsigned getResourceCount() const { return resources().size(); }
    CICollection getResources() const { return resources().collect(); }
    bool removeResource(const CIResource& resource) { return resources().remove(resource); }
    void addResource(const CIResource& resource) { resources().add(resource); }
    // With three resources, moving the first to position 9 gives 2, the last index. A result of 0
    // can mean the front or a read-only root that moved nothing.
    int moveResource(const CIResource& resource, unsigned position) { return resources().move(resource, position); }
    void removeAllResources() { resources().removeAll(); }
    CIResource createResource() { return resources().create(); }
    CIResource addResourceCopy(const CIResource& source) { return resources().addCopy(source); }
    CIResource findResource(std::wstring_view name) const { return resources().find(name); }

    virtual ChildList<CIIFreeDaySet> freeDaySets() const = 0;
    CIFreeDaySet getFreeDaySet(unsigned index) const { return freeDaySets().at(index); }
    unsigned getFreeDaySetCount() const { return freeDaySets().size(); }
    CICollection getFreeDaySets() const { return freeDaySets().collect(); }
    bool removeFreeDaySet(const CIFreeDaySet& set) { return freeDaySets().remove(set); }
    void addFreeDaySet(const CIFreeDaySet& set) { freeDaySets().add(set); }
    int moveFreeDaySet(const CIFreeDaySet& set, unsigned position) { return freeDaySets().move(set, position); }
    // Either all sets go or none does; since the result is not passed on, check
    // getFreeDaySetCount() or call freeDaySets().removeAll().
    void removeAllFreeDaySets() { freeDaySets().removeAll(); }
    CIFreeDaySet createFreeDaySet() { return freeDaySets().create(); }
    CIFreeDaySet addFreeDaySetCopy(const CIFreeDaySet& source) { return freeDaySets().addCopy(source); }
    CIFreeDaySet findFreeDaySet(std::wstring_view name) const { return freeDaySets().find(name); }
};
