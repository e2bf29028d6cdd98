// The working time of one day of a calendar.
#pragma once

#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"

class CIIDailyAvailability : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::DailyAvailability;

    // At most a whole day; 480 by default.
    virtual unsigned getWorkingTime() const = 0;
    virtual void setWorkingTime(unsigned minutes) = 0;
};
