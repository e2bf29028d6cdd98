// An open project with one resource, and the means to see what an edit brought about.
#pragma once

#include "basekit/Calendar.h"
#include "tests/support/Calculations.h"
#include "tests/support/OpenProject.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

constexpr unsigned PlanStart = test::PlanStartDay * MinutesPerDay;

class DocumentTest : public testing::Test, public test::OpenProject {
protected:
    /// The day of the plan on which the task is calculated to start or end; 0 is its first Monday.
    static int startDayOf(const CITask& task) { return dayOfPlan(task->getCalculatedStartTime()); }
    static int endDayOf(const CITask& task) { return dayOfPlan(task->getCalculatedEndTime()); }

    CITask currentTask() const { return CITask{manager.getCurrentObject()}; }

    static int countCalculations(const std::function<void()>& work) { return test::countCalculations(work); }

    const CICalendar week = calendar();
    const CIResource ann = resource(L"Ann", week);

private:
    static int dayOfPlan(unsigned minute) { return static_cast<int>(minute / MinutesPerDay - test::PlanStartDay); }
};
