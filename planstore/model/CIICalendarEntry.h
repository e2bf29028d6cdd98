// One holiday of a free day set.
#pragma once

#include "planstore/model/CIINamedItem.h"
#include "planstore/model/Handles.h"

class CIICalendarEntry : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::CalendarEntry;

    virtual unsigned getDate() const = 0;
    virtual void setDate(unsigned day) = 0;
};
