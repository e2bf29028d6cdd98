// The thirteen wrapper classes: each member of an interface, and the operation of the model that serves it.
#pragma once

#include "basekit/Calendar.h"
#include "planauto/Wrapper.h"

// Not final, because the server derives its delegating root from it for aggregation. It stands on
// Wrapper itself instead of ItemWrapper, so scripts find no ClassType or IsWritable on it.
class CICComRoot : public Wrapper<ICIRoot, CIIRoot> {
public:
    // A missing project root is a failure with a reason, not Nothing, so a script that is unsure
    // asks HasProjectRoot first. The same holds for ResourceRoot.
    STDMETHODIMP get_ProjectRoot(ICIProjectRoot** object) override { return get(&CIIRoot::getProjectRoot, object); }
    // The flag arrives as 1 or 0, not as the -1 of a Basic True. Not 1 is -2 there, which still
    // counts as true, so scripts should compare the flag with 0.
    STDMETHODIMP get_HasProjectRoot(LONG* value) override { return get(&CIIRoot::hasProjectRoot, value); }
    STDMETHODIMP get_ResourceRoot(ICIResourceRoot** object) override { return get(&CIIRoot::getResourceRoot, object); }
    STDMETHODIMP get_HasResourceRoot(LONG* value) override { return get(&CIIRoot::hasResourceRoot, value); }
};

// WithTasks takes the wrapper below it apart into interface and model class, and serves the task
// members from CIIProjectRoot::tasks. What is left to write here is the start day.
class CICComProjectRoot final : public WithTasks<ItemWrapper<ICIProjectRoot, CIIProjectRoot>> {
public:
    STDMETHODIMP get_StartDay(DATE* value) override { return getDay(&CIIProjectRoot::getStartDay, value); }
    STDMETHODIMP put_StartDay(DATE value) override
    {
        // The conversion drops the time of day before the model sees the value, and the date as
        // given goes along only for the text of a refusal. A date in 1979 is not refused: it
        // arrives as day 0.
        return putDate(&CIIProjectRoot::setStartDay, variantTimeToDay(value), L"StartDay", value);
    }
};

// Serves three lists by one pattern. Each member names the list function of the model, from which
// the helpers deduce the child class, so a further list needs the same seven members and no new
// logic.
class CICComResourceRoot final : public ItemWrapper<ICIResourceRoot, CIIResourceRoot> {
public:
    STDMETHODIMP GetCalendarAt(LONG index, ICICalendar** child) override
    {
        // The index becomes unsigned on the way to the list, so -1 asks for element 4294967295.
        // When the list gives null, the refusal names the index as the script wrote it and the
        // size of the list.
        return at(&CIIResourceRoot::calendars, index, child);
    }
    STDMETHODIMP get_CalendarCount(LONG* size) override { return count(&CIIResourceRoot::calendars, size); }
    STDMETHODIMP CreateCalendar(ICICalendar** child) override { return create(&CIIResourceRoot::calendars, child); }
    STDMETHODIMP CreateCalendarCopy(ICICalendar* source, ICICalendar** copy) override
    {
        // The source is turned into a calendar inside the change. Nothing, or an object with no
        // calendar behind it, is refused with a reason, and a wrapper that has lost its object is
        // told apart from both.
        return createCopy(&CIIResourceRoot::calendars, source, copy);
    }
    // The model tries the removal first, and only a failure is looked into: a lost wrapper, then a
    // calendar that is not in this list, then a list owner or calendar that may not change, and
    // last a referrer.
    STDMETHODIMP RemoveCalendar(ICICalendar* child) override { return remove(&CIIResourceRoot::calendars, child); }
    STDMETHODIMP RemoveAllCalendars() override { return removeAll(&CIIResourceRoot::calendars); }
    STDMETHODIMP FindCalendar(BSTR name, ICICalendar** child) override
    {
        // A name that is not there is a failure, not Nothing, so a script that only wants to test
        // for a name has to catch the error.
        return find(&CIIResourceRoot::calendars, name, child);
    }

    STDMETHODIMP GetResourceAt(LONG index, ICIResource** child) override
    {
        return at(&CIIResourceRoot::resources, index, child);
    }
    STDMETHODIMP get_ResourceCount(LONG* size) override { return count(&CIIResourceRoot::resources, size); }
    STDMETHODIMP CreateResource(ICIResource** child) override { return create(&CIIResourceRoot::resources, child); }
    STDMETHODIMP CreateResourceCopy(ICIResource* source, ICIResource** copy) override
    {
        return createCopy(&CIIResourceRoot::resources, source, copy);
    }
    STDMETHODIMP RemoveResource(ICIResource* child) override { return remove(&CIIResourceRoot::resources, child); }
    // After a failure the owner of the list is asked first, then the resources for one that may
    // not change, and then again for one that a referrer holds. The first reason found is the one
    // reported.
    STDMETHODIMP RemoveAllResources() override { return removeAll(&CIIResourceRoot::resources); }
    STDMETHODIMP FindResource(BSTR name, ICIResource** child) override
    {
        return find(&CIIResourceRoot::resources, name, child);
    }

    STDMETHODIMP GetFreeDaySetAt(LONG index, ICIFreeDaySet** child) override
    {
        return at(&CIIResourceRoot::freeDaySets, index, child);
    }
    STDMETHODIMP get_FreeDaySetCount(LONG* size) override { return count(&CIIResourceRoot::freeDaySets, size); }
    STDMETHODIMP CreateFreeDaySet(ICIFreeDaySet** child) override
    {
        return create(&CIIResourceRoot::freeDaySets, child);
    }
    STDMETHODIMP CreateFreeDaySetCopy(ICIFreeDaySet* source, ICIFreeDaySet** copy) override
    {
        return createCopy(&CIIResourceRoot::freeDaySets, source, copy);
    }
    STDMETHODIMP RemoveFreeDaySet(ICIFreeDaySet* child) override
    {
        // Calendars can refer to a set through FreeDays. If a referrer stops the removal, the
        // script gets the text of whyRemovalIsRefused.
        return remove(&CIIResourceRoot::freeDaySets, child);
    }
    STDMETHODIMP RemoveAllFreeDaySets() override { return removeAll(&CIIResourceRoot::freeDaySets); }
    STDMETHODIMP FindFreeDaySet(BSTR name, ICIFreeDaySet** child) override
    {
        return find(&CIIResourceRoot::freeDaySets, name, child);
    }
};

// A task carries a task list of its own, so tasks nest to form the plan's tree. Beside that it has
// a list of dependencies and at most one assignment, which goes through the helpers for a single
// child.
class CICComTask final : public WithTasks<NamedItemWrapper<ICITask, CIITask>> {
public:
    STDMETHODIMP get_Assignment(ICIResourceAssignment** object) override
    {
        return get(&CIITask::getAssignment, object);
    }
    STDMETHODIMP get_HasAssignment(LONG* value) override { return get(&CIITask::hasAssignment, value); }
    STDMETHODIMP RemoveAssignment() override
    {
        // The getter only serves to read a failed removal: no assignment means there was nothing
        // to do and gives S_OK, while one that is still there means the model refused.
        return removeSingle(&CIITask::getAssignment, &CIITask::removeAssignment);
    }
    STDMETHODIMP CreateAssignment(ICIResourceAssignment** child) override
    {
        // The test for an existing assignment runs in the same change as the creation. The last
        // text is the member that a script must call first, and it is shown to the user, so it has
        // to match that member's name.
        return createSingle(&CIITask::hasAssignment, &CIITask::createAssignment, eCIObjectType::ResourceAssignment,
                            L"RemoveAssignment", child);
    }

    STDMETHODIMP GetDependencyAt(LONG index, ICIDependency** child) override
    {
        return at(&CIITask::dependencies, index, child);
    }
    STDMETHODIMP get_DependencyCount(LONG* size) override { return count(&CIITask::dependencies, size); }
    // The new dependency comes without a predecessor from the script, which sets it afterwards
    // through putref_Predecessor. There is no search by name, because dependencies are
    // ItemWrappers and have no Name.
    STDMETHODIMP CreateDependency(ICIDependency** child) override { return create(&CIITask::dependencies, child); }
    STDMETHODIMP CreateDependencyCopy(ICIDependency* source, ICIDependency** copy) override
    {
        return createCopy(&CIITask::dependencies, source, copy);
    }
    STDMETHODIMP RemoveDependency(ICIDependency* child) override { return remove(&CIITask::dependencies, child); }
    STDMETHODIMP RemoveAllDependencies() override { return removeAll(&CIITask::dependencies); }

    // The result is cleared before the model object is looked up, so a call that fails for want of
    // one leaves 0 behind.
    STDMETHODIMP get_Work(double* value) override { return get(&CIITask::getWork, value); }
    STDMETHODIMP put_Work(double value) override
    {
        // The checked value goes to the model and the raw one only into the refusal, where a
        // double is printed with %g.
        return putChecked(&CIITask::setWork, validWork(value), L"Work", value);
    }
    STDMETHODIMP get_IsMileStone(LONG* value) override { return get(&CIITask::getIsMileStone, value); }
    // Whatever is not 0 counts as true, so both 1 and the -1 of a Basic True set the flag, and it
    // reads back as 1 if the model keeps it.
    STDMETHODIMP put_IsMileStone(LONG value) override { return put(&CIITask::setIsMileStone, value != 0); }
    STDMETHODIMP get_Progress(LONG* value) override { return get(&CIITask::getProgress, value); }
    STDMETHODIMP put_Progress(LONG value) override
    {
        // Both ends belong to the range: 0 and 100 pass, 101 and -1 are refused. The comparison is
        // made on the LONG, before the cast to unsigned, so -1 cannot turn into a huge percentage.
        return putChecked(&CIITask::setProgress, validPercentage(value), L"Progress", value);
    }
    STDMETHODIMP get_Identifier(BSTR* value) override { return get(&CIITask::getIdentifier, value); }
    // A text of two letters, Chr(0) and one more letter has a BSTR length of 4 but a value of
    // length 2, and this difference is what gets it refused. A null BSTR skips the comparison and
    // goes on to put.
    STDMETHODIMP put_Identifier(BSTR value) override { return putText(&CIITask::setIdentifier, value, L"Identifier"); }
    STDMETHODIMP get_StartTime(DATE* value) override { return getTime(&CIITask::getStartTime, value); }
    STDMETHODIMP put_StartTime(DATE value) override
    {
        // Seconds are lost on the way in: 09:30:45 reaches the model as 09:30, so a script that
        // reads the value back should not expect the very date it wrote.
        return putDate(&CIITask::setStartTime, variantTimeToMinutes(value), L"StartTime", value);
    }
    STDMETHODIMP get_AllocationType(eAllocationType_ComEnum* value) override
    {
        return get(&CIITask::getAllocationType, value);
    }
    STDMETHODIMP put_AllocationType(eAllocationType_ComEnum value) override
    {
        // The two enumerators must stay the lowest and the highest; a new one outside them is
        // refused until the bounds here change. An enumeration is no integral type to putChecked,
        // so a refused 7 is printed through %g, still as 7.
        return putChecked(&CIITask::setAllocationType,
                          inRange(value, eAllocationType::None, eAllocationType::FixedDuration), L"AllocationType",
                          value);
    }
    STDMETHODIMP get_ScheduleType(eScheduleType_ComEnum* value) override
    {
        return get(&CIITask::getScheduleType, value);
    }
    STDMETHODIMP put_ScheduleType(eScheduleType_ComEnum value) override
    {
        return putChecked(&CIITask::setScheduleType, inRange(value, eScheduleType::Dynamic, eScheduleType::FixedStart),
                          L"ScheduleType", value);
    }
    STDMETHODIMP get_TargetTime(DATE* value) override { return getTime(&CIITask::getTargetTime, value); }
    STDMETHODIMP put_TargetTime(DATE value) override
    {
        return putDate(&CIITask::setTargetTime, variantTimeToMinutes(value), L"TargetTime", value);
    }
    STDMETHODIMP get_CheckTargetTime(LONG* value) override { return get(&CIITask::getCheckTargetTime, value); }
    STDMETHODIMP put_CheckTargetTime(LONG value) override { return put(&CIITask::setCheckTargetTime, value != 0); }
    // The calculated values have no put. A script that tries one through the dispatch is refused
    // in Wrapper::Invoke, with the object, the member and the reason.
    STDMETHODIMP get_CalculatedStartTime(DATE* value) override
    {
        return getTime(&CIITask::getCalculatedStartTime, value);
    }
    STDMETHODIMP get_CalculatedEndTime(DATE* value) override { return getTime(&CIITask::getCalculatedEndTime, value); }
    STDMETHODIMP get_CalculatedProgress(LONG* value) override { return get(&CIITask::getCalculatedProgress, value); }
    STDMETHODIMP get_CalculatedCost(double* value) override { return get(&CIITask::getCalculatedCost, value); }
    STDMETHODIMP get_CalculatedWork(double* value) override { return get(&CIITask::getCalculatedWork, value); }
    STDMETHODIMP get_Priority(ePriority_ComEnum* value) override { return get(&CIITask::getPriority, value); }
    STDMETHODIMP put_Priority(ePriority_ComEnum value) override
    {
        return putChecked(&CIITask::setPriority, inRange(value, ePriority::Normal, ePriority::High), L"Priority",
                          value);
    }
    STDMETHODIMP get_CalculatedExternCost(double* value) override
    {
        return get(&CIITask::getCalculatedExternCost, value);
    }
};

// Has the same task members as a task or the project root, and a list of calendar references, each
// of which ties a calendar to a range of days.
class CICComResource final : public WithTasks<NamedItemWrapper<ICIResource, CIIResource>> {
public:
    STDMETHODIMP GetCalendarReferenceAt(LONG index, ICICalendarReference** child) override
    {
        return at(&CIIResource::calendarReferences, index, child);
    }
    STDMETHODIMP get_CalendarReferenceCount(LONG* size) override
    {
        return count(&CIIResource::calendarReferences, size);
    }
    STDMETHODIMP CreateCalendarReference(ICICalendarReference** child) override
    {
        // The script fills the new reference afterwards, with Calendar, StartDay and EndDay. The
        // order of the two days matters, as CICComCalendarReference::putDay explains.
        return create(&CIIResource::calendarReferences, child);
    }
    STDMETHODIMP CreateCalendarReferenceCopy(ICICalendarReference* source, ICICalendarReference** copy) override
    {
        return createCopy(&CIIResource::calendarReferences, source, copy);
    }
    STDMETHODIMP RemoveCalendarReference(ICICalendarReference* child) override
    {
        return remove(&CIIResource::calendarReferences, child);
    }
    STDMETHODIMP RemoveAllCalendarReferences() override { return removeAll(&CIIResource::calendarReferences); }

    STDMETHODIMP get_Initials(BSTR* value) override { return get(&CIIResource::getInitials, value); }
    STDMETHODIMP put_Initials(BSTR value) override { return putText(&CIIResource::setInitials, value, L"Initials"); }
    STDMETHODIMP get_TaskColor(LONG* value) override { return get(&CIIResource::getTaskColor, value); }
    /// A colour of red, green and blue; what lies above the lowest three bytes is no colour.
    STDMETHODIMP put_TaskColor(LONG value) override
    {
        // 16777215 passes and 16777216 is refused. Negative numbers are refused too, which covers
        // the Basic system colours, as their top bit is set.
        return putChecked(&CIIResource::setTaskColor, inRange(value, 0, 0xFFFFFF), L"TaskColor", value);
    }
    STDMETHODIMP get_CostPerHour(double* value) override { return get(&CIIResource::getCostPerHour, value); }
    STDMETHODIMP put_CostPerHour(double value) override
    {
        // A refused cost is reported under the attribute's name as scripts know it, so the text
        // must follow the interface if the property is ever renamed.
        return putChecked(&CIIResource::setCostPerHour, validCost(value), L"CostPerHour", value);
    }
    STDMETHODIMP get_EntryDate(DATE* value) override { return getDay(&CIIResource::getEntryDate, value); }
    STDMETHODIMP put_EntryDate(DATE value) override
    {
        return putDate(&CIIResource::setEntryDate, variantTimeToDay(value), L"EntryDate", value);
    }
    STDMETHODIMP get_MailAddress(BSTR* value) override { return get(&CIIResource::getMailAddress, value); }
    STDMETHODIMP put_MailAddress(BSTR value) override
    {
        return putText(&CIIResource::setMailAddress, value, L"MailAddress");
    }
    STDMETHODIMP get_CostPerTask(double* value) override { return get(&CIIResource::getCostPerTask, value); }
    STDMETHODIMP put_CostPerTask(double value) override
    {
        return putChecked(&CIIResource::setCostPerTask, validCost(value), L"CostPerTask", value);
    }
    STDMETHODIMP get_ExternCostPerHour(double* value) override
    {
        return get(&CIIResource::getExternCostPerHour, value);
    }
    STDMETHODIMP put_ExternCostPerHour(double value) override
    {
        return putChecked(&CIIResource::setExternCostPerHour, validCost(value), L"ExternCostPerHour", value);
    }
    STDMETHODIMP get_ExternCostPerTask(double* value) override
    {
        return get(&CIIResource::getExternCostPerTask, value);
    }
    STDMETHODIMP put_ExternCostPerTask(double value) override
    {
        return putChecked(&CIIResource::setExternCostPerTask, validCost(value), L"ExternCostPerTask", value);
    }
    STDMETHODIMP get_OverTimePercent(LONG* value) override { return get(&CIIResource::getOverTimePercent, value); }
    STDMETHODIMP put_OverTimePercent(LONG value) override { return put(&CIIResource::setOverTimePercent, value); }
    STDMETHODIMP get_OverTimePercentCost(LONG* value) override
    {
        return get(&CIIResource::getOverTimePercentCost, value);
    }
    STDMETHODIMP put_OverTimePercentCost(LONG value) override
    {
        return put(&CIIResource::setOverTimePercentCost, value);
    }
};

// Holds its availabilities as children but its free days only as a reference, so the set is
// created and removed at the resource root and merely assigned here.
class CICComCalendar final : public NamedItemWrapper<ICICalendar, CIICalendar> {
public:
    STDMETHODIMP GetAvailabilityAt(LONG index, ICIDailyAvailability** child) override
    {
        return at(&CIICalendar::availabilities, index, child);
    }
    STDMETHODIMP get_AvailabilityCount(LONG* size) override { return count(&CIICalendar::availabilities, size); }
    STDMETHODIMP CreateAvailability(ICIDailyAvailability** child) override
    {
        return create(&CIICalendar::availabilities, child);
    }
    STDMETHODIMP CreateAvailabilityCopy(ICIDailyAvailability* source, ICIDailyAvailability** copy) override
    {
        return createCopy(&CIICalendar::availabilities, source, copy);
    }
    STDMETHODIMP RemoveAvailability(ICIDailyAvailability* child) override
    {
        return remove(&CIICalendar::availabilities, child);
    }
    STDMETHODIMP RemoveAllAvailabilities() override { return removeAll(&CIICalendar::availabilities); }

    // Reading is stricter than writing: a calendar without a set makes this fail, although Nothing
    // is what a script assigns to get there.
    STDMETHODIMP get_FreeDays(ICIFreeDaySet** object) override { return get(&CIICalendar::getFreeDays, object); }
    STDMETHODIMP putref_FreeDays(ICIFreeDaySet* object) override
    {
        // Three cases meet here. Nothing empties the reference; a set of the same project is
        // assigned; an object with no free day set behind it, or one from another project, is
        // refused, so that a mistaken argument does not empty the reference unnoticed.
        return putReference(&CIICalendar::setFreeDays, object);
    }
};

class CICComDailyAvailability final : public ItemWrapper<ICIDailyAvailability, CIIDailyAvailability> {
public:
    STDMETHODIMP get_WorkingTime(LONG* value) override { return get(&CIIDailyAvailability::getWorkingTime, value); }
    STDMETHODIMP put_WorkingTime(LONG value) override
    {
        // Both bounds are allowed, so a whole day passes and one minute more is refused.
        // MinutesPerDay has to be unsigned like 0U, because inRange deduces one type from the two
        // bounds.
        return putChecked(&CIIDailyAvailability::setWorkingTime, inRange(value, 0U, MinutesPerDay), L"WorkingTime",
                          value);
    }
};

// Its entries carry names, which is why this list has a search by name while the availabilities of
// a calendar have none.
class CICComFreeDaySet final : public NamedItemWrapper<ICIFreeDaySet, CIIFreeDaySet> {
public:
    STDMETHODIMP GetFreeDayEntryAt(LONG index, ICICalendarEntry** child) override
    {
        return at(&CIIFreeDaySet::freeDayEntries, index, child);
    }
    STDMETHODIMP get_FreeDayEntryCount(LONG* size) override { return count(&CIIFreeDaySet::freeDayEntries, size); }
    STDMETHODIMP CreateFreeDayEntry(ICICalendarEntry** child) override
    {
        return create(&CIIFreeDaySet::freeDayEntries, child);
    }
    STDMETHODIMP CreateFreeDayEntryCopy(ICICalendarEntry* source, ICICalendarEntry** copy) override
    {
        return createCopy(&CIIFreeDaySet::freeDayEntries, source, copy);
    }
    STDMETHODIMP RemoveFreeDayEntry(ICICalendarEntry* child) override
    {
        return remove(&CIIFreeDaySet::freeDayEntries, child);
    }
    STDMETHODIMP RemoveAllFreeDayEntries() override { return removeAll(&CIIFreeDaySet::freeDayEntries); }
    STDMETHODIMP FindFreeDayEntry(BSTR name, ICICalendarEntry** child) override
    {
        return find(&CIIFreeDaySet::freeDayEntries, name, child);
    }
};

class CICComCalendarEntry final : public NamedItemWrapper<ICICalendarEntry, CIICalendarEntry> {
public:
    STDMETHODIMP get_Date(DATE* value) override { return getDay(&CIICalendarEntry::getDate, value); }
    STDMETHODIMP put_Date(DATE value) override
    {
        // Only the day is kept: 24 December at 18:00 is the same entry date as 24 December at
        // midnight.
        return putDate(&CIICalendarEntry::setDate, variantTimeToDay(value), L"Date", value);
    }
};

// A calendar with the range of days it is meant for. The two ends are set one at a time, and both
// puts go through putDay, so neither can slip past the test of the range.
class CICComCalendarReference final : public ItemWrapper<ICICalendarReference, CIICalendarReference> {
public:
    STDMETHODIMP get_StartDay(DATE* value) override { return getDay(&CIICalendarReference::getStartDay, value); }
    STDMETHODIMP put_StartDay(DATE value) override { return putDay(false, value); }
    STDMETHODIMP get_EndDay(DATE* value) override { return getDay(&CIICalendarReference::getEndDay, value); }
    STDMETHODIMP put_EndDay(DATE value) override { return putDay(true, value); }
    STDMETHODIMP get_Calendar(ICICalendar** object) override { return get(&CIICalendarReference::getCalendar, object); }
    STDMETHODIMP putref_Calendar(ICICalendar* object) override
    {
        return putReference(&CIICalendarReference::setCalendar, object);
    }

private:
    /// The range keeps its end on or after its start.
    HRESULT putDay(bool end, DATE value)
    {
        // The test below compares day numbers, so two times on one day count as equal. A date that
        // does not convert skips the test and is refused by putDate.
        const std::optional<unsigned> day = variantTimeToDay(value);
        // May be empty when the wrapper has lost its object. The test is skipped then, and the put
        // at the end reports why.
        const CICalendarReference reference{bound()};
        if (day && reference) {
            const unsigned other = end ? reference->getStartDay() : reference->getEndDay();
            // Equal days pass, for a range of one day. With a range of 100 to 110, a start of 110
            // is taken and 111 refused. To move it to 120 to 130, a script must set EndDay first,
            // since a start of 120 lies after the old end; to move it back before 100, StartDay
            // comes first. This test runs ahead of the one for write access, so an inverted range
            // is reported even for an object that may not change.
            if (end ? *day < other : *day > other)
                return refuseValue(whyRangeIsInverted(reference, end ? L"EndDay" : L"StartDay", *day,
                                                      end ? L"StartDay" : L"EndDay", other));
        }
        return putDate(end ? &CIICalendarReference::setEndDay : &CIICalendarReference::setStartDay, day,
                       end ? L"EndDay" : L"StartDay", value);
    }
};

// Lies in the dependency list of one task and refers to another as its predecessor; it does not
// own that task.
class CICComDependency final : public ItemWrapper<ICIDependency, CIIDependency> {
public:
    STDMETHODIMP get_Strong(LONG* value) override { return get(&CIIDependency::getStrong, value); }
    STDMETHODIMP put_Strong(LONG value) override { return put(&CIIDependency::setStrong, value != 0); }
    STDMETHODIMP get_Predecessor(ICITask** object) override { return get(&CIIDependency::getPredecessor, object); }
    STDMETHODIMP putref_Predecessor(ICITask* object) override
    {
        // The setter returns nothing and put then answers S_OK, so whatever scripts should hear
        // about has to be tested before the setter is called, as putReference does with the
        // project.
        return putReference(&CIIDependency::setPredecessor, object);
    }
};

// Made by CreateAssignment of a task, which passes no resource; the script assigns one here. A
// task has one assignment at most, so there is no list of them.
class CICComResourceAssignment final : public ItemWrapper<ICIResourceAssignment, CIIResourceAssignment> {
public:
    STDMETHODIMP get_Percentage(LONG* value) override { return get(&CIIResourceAssignment::getPercentage, value); }
    STDMETHODIMP put_Percentage(LONG value) override
    {
        return putChecked(&CIIResourceAssignment::setPercentage, validPercentage(value), L"Percentage", value);
    }
    STDMETHODIMP get_OvertimeAllocation(LONG* value) override
    {
        return get(&CIIResourceAssignment::getOvertimeAllocation, value);
    }
    STDMETHODIMP put_OvertimeAllocation(LONG value) override
    {
        return put(&CIIResourceAssignment::setOvertimeAllocation, value != 0);
    }
    STDMETHODIMP get_Resource(ICIResource** object) override
    {
        // Fails with a reason while no resource is assigned. There is no Has member for it on this
        // interface, so a script has to catch the error.
        return get(&CIIResourceAssignment::getResource, object);
    }
    STDMETHODIMP putref_Resource(ICIResource* object) override
    {
        return putReference(&CIIResourceAssignment::setResource, object);
    }
};

// Pairs a resource with at most one reservation, which is an ordinary task to scripts and comes
// back as an ICITask.
class CICComSprintAssignment final : public ItemWrapper<ICISprintAssignment, CIISprintAssignment> {
public:
    STDMETHODIMP get_Reservation(ICITask** object) override
    {
        return get(&CIISprintAssignment::getReservation, object);
    }
    STDMETHODIMP get_HasReservation(LONG* value) override { return get(&CIISprintAssignment::hasReservation, value); }
    STDMETHODIMP RemoveReservation() override
    {
        // Calling this without a reservation succeeds, so a script can clear first and then create
        // without asking HasReservation.
        return removeSingle(&CIISprintAssignment::getReservation, &CIISprintAssignment::removeReservation);
    }
    STDMETHODIMP CreateReservation(ICITask** child) override
    {
        // The type is Task because it describes the child for the refusal of a second one, and a
        // reservation is a task in the model.
        return createSingle(&CIISprintAssignment::hasReservation, &CIISprintAssignment::createReservation,
                            eCIObjectType::Task, L"RemoveReservation", child);
    }
    STDMETHODIMP get_Resource(ICIResource** object) override { return get(&CIISprintAssignment::getResource, object); }
    STDMETHODIMP putref_Resource(ICIResource* object) override
    {
        // Follows the rule of the other references: Nothing empties it, and a resource of another
        // project is refused.
        return putReference(&CIISprintAssignment::setResource, object);
    }
};
