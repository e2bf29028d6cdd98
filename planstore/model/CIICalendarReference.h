// The calendar by which a resource works during a period.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"

// 2200-01-01, the end day of a period that is meant not to end.
constexpr unsigned OpenEndDay = 80354;

class CIICalendarReference : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::CalendarReference;

    virtual unsigned getStartDay() const = 0;
    virtual void setStartDay(unsigned day) = 0;
    virtual unsigned getEndDay() const = 0;
    virtual void setEndDay(unsigned day) = 0;

    virtual CICalendar getCalendar() const = 0;
    virtual void setCalendar(const CICalendar& calendar) = 0;
    virtual sptr<CIDBRef> getCalendarRef() = 0;
};
