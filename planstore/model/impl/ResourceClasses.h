// Binds the interfaces of resources, calendars and free days to their rows of the schema.
#pragma once

#include "planstore/model/CIICalendar.h"
#include "planstore/model/CIICalendarEntry.h"
#include "planstore/model/CIICalendarReference.h"
#include "planstore/model/CIIDailyAvailability.h"
#include "planstore/model/CIIFreeDaySet.h"
#include "planstore/model/CIIResource.h"
#include "planstore/model/impl/CIIItemImpl.h"

class CIIResourceImpl final : public CIINamedItemImpl<CIIResource> {
    using enum eChangeType;

public:
    const std::wstring& getInitials() const override { return get<ResourceInitials>(); }
    void setInitials(std::wstring_view initials) override { set<ResourceInitials>(initials); }
    unsigned getTaskColor() const override { return get<ResourceTaskColor>(); }
    void setTaskColor(unsigned color) override { set<ResourceTaskColor>(color); }
    double getCostPerHour() const override { return get<ResourceCostPerHour>(); }
    void setCostPerHour(double cost) override { set<ResourceCostPerHour>(cost); }
    unsigned getEntryDate() const override { return get<ResourceEntryDate>(); }
    void setEntryDate(unsigned day) override { set<ResourceEntryDate>(day); }
    const std::wstring& getMailAddress() const override { return get<ResourceMailAddress>(); }
    void setMailAddress(std::wstring_view address) override { set<ResourceMailAddress>(address); }
    double getCostPerTask() const override { return get<ResourceCostPerTask>(); }
    void setCostPerTask(double cost) override { set<ResourceCostPerTask>(cost); }
    double getExternCostPerHour() const override { return get<ResourceExternCostPerHour>(); }
    void setExternCostPerHour(double cost) override { set<ResourceExternCostPerHour>(cost); }
    double getExternCostPerTask() const override { return get<ResourceExternCostPerTask>(); }
    void setExternCostPerTask(double cost) override { set<ResourceExternCostPerTask>(cost); }
    unsigned getOverTimePercent() const override { return get<ResourceOverTimePercent>(); }
    void setOverTimePercent(unsigned percent) override { set<ResourceOverTimePercent>(percent); }
    unsigned getOverTimePercentCost() const override { return get<ResourceOverTimePercentCost>(); }
    void setOverTimePercentCost(unsigned percent) override { set<ResourceOverTimePercentCost>(percent); }

    ChildList<CIITask> tasks() const override { return list<ResourceTask, CIITask>(); }
    ChildList<CIICalendarReference> calendarReferences() const override
    {
        return list<ResourceCalendarReference, CIICalendarReference>();
    }
};

class CIICalendarImpl final : public CIINamedItemImpl<CIICalendar> {
    using enum eChangeType;

public:
    ChildList<CIIDailyAvailability> availabilities() const override
    {
        return list<CalendarAvailability, CIIDailyAvailability>();
    }

    CIFreeDaySet getFreeDays() const override { return CIFreeDaySet{getTarget(member<CalendarFreeDays>)}; }
    void setFreeDays(const CIFreeDaySet& set) override { setTarget(member<CalendarFreeDays>, set.get()); }
    sptr<CIDBRef> getFreeDaysRef() override { return createHandle(member<CalendarFreeDays>); }
};

class CIIDailyAvailabilityImpl final : public CIIItemImpl<CIIDailyAvailability> {
    using enum eChangeType;

public:
    unsigned getWorkingTime() const override { return get<DailyAvailabilityWorkingTime>(); }
    void setWorkingTime(unsigned minutes) override { set<DailyAvailabilityWorkingTime>(minutes); }
};

class CIIFreeDaySetImpl final : public CIINamedItemImpl<CIIFreeDaySet> {
    using enum eChangeType;

public:
    ChildList<CIICalendarEntry> freeDayEntries() const override
    {
        return list<FreeDaySetFreeDayEntry, CIICalendarEntry>();
    }
};

class CIICalendarEntryImpl final : public CIINamedItemImpl<CIICalendarEntry> {
    using enum eChangeType;

public:
    unsigned getDate() const override { return get<CalendarEntryDate>(); }
    void setDate(unsigned day) override { set<CalendarEntryDate>(day); }
};

class CIICalendarReferenceImpl final : public CIIItemImpl<CIICalendarReference> {
    using enum eChangeType;

public:
    unsigned getStartDay() const override { return get<CalendarReferenceStartDay>(); }
    void setStartDay(unsigned day) override { set<CalendarReferenceStartDay>(day); }
    unsigned getEndDay() const override { return get<CalendarReferenceEndDay>(); }
    void setEndDay(unsigned day) override { set<CalendarReferenceEndDay>(day); }

    CICalendar getCalendar() const override { return CICalendar{getTarget(member<CalendarReferenceCalendar>)}; }
    void setCalendar(const CICalendar& calendar) override
    {
        setTarget(member<CalendarReferenceCalendar>, calendar.get());
    }
    sptr<CIDBRef> getCalendarRef() override { return createHandle(member<CalendarReferenceCalendar>); }
};
