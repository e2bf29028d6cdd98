// The working times of the days of a week, and the free days on which they do not apply.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIIDailyAvailability.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

// The availability methods forward to the list that availabilities() returns, so an implementing
// class supplies that list and the free day accessors, and the rest follows.
class CIICalendar : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Calendar;

    virtual ChildList<CIIDailyAvailability> availabilities() const = 0;
    CIDailyAvailability getAvailability(unsigned index) const { return availabilities().at(index); }
    unsigned getAvailabilityCount() const { return availabilities().size(); }
    // The collection is a snapshot: removing entries from it leaves the calendar as it was,
    // whereas removeAvailability changes the calendar itself.
    CICollection getAvailabilities() const { return availabilities().collect(); }
    bool removeAvailability(const CIDailyAvailability& day) { return availabilities().remove(day); }
    void addAvailability(const CIDailyAvailability& day) { availabilities().add(day); }
    int moveAvailability(const CIDailyAvailability& day, unsigned position)
    {
        return availabilities().move(day, position);
    }
    void removeAllAvailabilities() { availabilities().removeAll(); }
    CIDailyAvailability createAvailability() { return availabilities().create(); }
    CIDailyAvailability addAvailabilityCopy(const CIDailyAvailability& source)
    {
        return availabilities().addCopy(source);
    }

    virtual CIFreeDaySet getFreeDays() const = 0;
    virtual void setFreeDays(const CIFreeDaySet& set) = 0;
    // Not const, because the handle can redirect the reference. Its setTarget works even on a
    // read-only calendar, which setFreeDays does not, and the handle keeps the calendar alive.
    virtual sptr<CIDBRef> getFreeDaysRef() = 0;
};
