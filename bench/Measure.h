// What a benchmark program needs: a clock, the generated plans, and its rows of the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// Defined by each program, and called with OLE initialised.
void run();

constexpr int SmallPlan = 100;
constexpr int MediumPlan = 1'000;
constexpr int LargePlan = 10'000;
constexpr int HugePlan = 100'000;

/// The generated project file with one of those numbers of tasks.
std::wstring planPath(int tasks);

/// Ends the program when the work to be measured did not succeed.
void require(bool condition, std::string_view what);

double milliseconds(const std::function<void()>& work);
double median(std::vector<double> figures);
/// The median of several runs; `prepare` comes before each and is not timed.
double medianMilliseconds(const std::function<void()>& work, const std::function<void()>& prepare = {}, int runs = 7);

/// How many times the larger work takes the smaller one: the median of `pairs` ratios, each of one run of the larger
/// work against the mean of the smaller one's runs just before and just after it, so that a change in the machine's
/// speed between the two enters no ratio.
double medianRatio(const std::function<double()>& larger, const std::function<double()>& smaller, int pairs);

/// The memory that the process has in use now.
double workingSetMegabytes();

/// Prints one row. The unit is "ms", "MB" or "x"; a goal is an upper limit, and 0 where there is none.
void report(std::string_view name, double figure, std::string_view unit, double goal = 0);

} // namespace bench
