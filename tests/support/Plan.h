// Builds small plans for tests, and records what a database reports.
//
//     test::Plan plan;
//     const CIResource ann = plan.resource(L"Ann", plan.calendar());
//     const CITask design = plan.task(L"Design", 2, ann);
//     const CITask build = plan.task(L"Build", 1.5, ann);
//     test::link(design, build);
#pragma once

#include "objstore/CIDB.h"
#include "planstore/model/Model.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace test {

// 2030-01-07, a Monday: the day on which a Plan and its tasks start.
constexpr unsigned PlanStartDay = 18269;

// The working minutes of Monday to Sunday.
using WorkingWeek = std::array<unsigned, 7>;
constexpr WorkingWeek FiveDayWeek{480, 480, 480, 480, 480, 0, 0};

struct Plan {
    // A new project with its project root and resource root: in memory, or with this XML document.
    explicit Plan(const std::wstring& path = {});
    // Goes on with a project that exists, adding whichever of the two roots it lacks. Throws for null.
    explicit Plan(sptr<CIDB> existing);
    // Throws when the file cannot be opened.
    static Plan open(const std::wstring& path);

    CITask task(std::wstring_view name, double workDays = 0, const CIResource& resource = {}) const;
    // The parent is a task, a resource or the project root.
    CITask subtask(const CIObject& parent, std::wstring_view name, double workDays = 0,
                   const CIResource& resource = {}) const;
    CIResource resource(std::wstring_view name, const CICalendar& calendar = {}) const;
    CICalendar calendar(std::wstring_view name = L"Standard", const WorkingWeek& week = FiveDayWeek) const;
    CIFreeDaySet freeDays(std::wstring_view name, std::initializer_list<unsigned> days) const;

    // Ends an undo step. Throws when it fails.
    void commit() const;

    sptr<CIDB> db;
    CIRoot root;
    CIProjectRoot project;
    CIResourceRoot resources;
};

CIResourceAssignment assign(const CITask& task, const CIResource& resource, unsigned percent = 100);
CIDependency link(const CITask& predecessor, const CITask& successor);

// The names of a list's children, as in "Design Build".
template <class T>
std::wstring namesOf(const ChildList<T>& list)
{
    std::wstring names;
    for (const sptr<T>& child : list)
        names += (names.empty() ? L"" : L" ") + child->getName();
    return names;
}

// The listener of a database for as long as it lives.
class ChangeRecorder final : CIDataEventCallback {
public:
    explicit ChangeRecorder(sptr<CIDB> database);
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;
    ~ChangeRecorder();

    // What was heard since the last call, as in "Design:41 +Build -Test ~Plan" for a change with its code, an addition,
    // a removal and a restoration. An object without a name goes by the name of its class.
    std::wstring take();

private:
    void onObjectChanged(CIIObject* object, eChangeType change) override;
    void onObjectRemoved(CIIObject* object) override { note(L"-", object); }
    void onObjectAdded(CIIObject* object) override { note(L"+", object); }
    void onObjectRestored(CIIObject* object) override { note(L"~", object); }
    void note(std::wstring_view prefix, CIIObject* object);

    sptr<CIDB> m_database;
    std::wstring m_heard;
};

} // namespace test
