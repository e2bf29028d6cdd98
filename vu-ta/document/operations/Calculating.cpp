/*
 * Runs the project calculation through the database manager, which must exist.
 * calculateProjectTimed() wraps one calculation as a pass and hands it either to the normal loop,
 * which repeats until the result asks for no more, or to the timing loop, which repeats for a
 * fixed time and reports new minima.
 */
#include "vu-ta/document/operations/Calculating.h"

#include "basekit/DebugMessenger.h"
#include "basekit/PerformanceTimer.h"
#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/document/AppGlobals.h"

#include <functional>

namespace {

constexpr int MaxPasses = 5;
constexpr double TimingSeconds = 10;
constexpr double UnmeasuredSeconds = 500'000;
constexpr double MicrosecondsPerSecond = 1e6;

bool calculationTimingEnabled = false;
double minimalCalculationTime = UnmeasuredSeconds;

/// Calculates once, and tells whether another pass is wanted.
using Pass = std::function<bool()>;

void runUntilSettled(const Pass& pass)
{
    int passes = 1;
    // The pass comes first in the condition, so it runs at least once and the count equals the
    // runs. If each pass asks for another, the fifth is the last.
    while (pass() && passes < MaxPasses)
        ++passes;
    BaseKit::DebugMessenger::getInstance().writeMessage(BaseKit::eMessageLevel::Debug, L"Calculated %d times", passes);
}

void runForTiming(const Pass& pass)
{
    // The time is checked only between passes, so the last one may overrun it. Whether a pass
    // wants another is ignored here.
    for (const PerformanceTimer total{true}; total.getLapTime() < TimingSeconds;) {
        PerformanceTimer timer{true};
        pass();
        const double seconds = timer.stop();
        if (seconds >= minimalCalculationTime) continue;
        minimalCalculationTime = seconds;
        if (DocumentHost* const frame = getMainFrame())
            frame->writeOutput(formatText(L"Minimal project calculation %f µs", seconds * MicrosecondsPerSecond));
    }
}

} // namespace

void calculateProjectTimed(const CITask& movedTask, unsigned startMinute)
{
    DatabaseManager& manager = *getDatabaseManager();
    // The lambda holds references to locals and parameters, so it must not outlive this call. Each
    // pass gets a fresh result, so that no earlier wish to run again lingers.
    const Pass pass = [&] {
        ProjectCalculationResult result;
        manager.getProjectCalculation().calculateProject(result, manager.getReferenceDay(), manager.getRoot(),
                                                         movedTask, startMinute, false, true);
        return result.runAgain;
    };
    manager.runCalculation([&] { (calculationTimingEnabled ? runForTiming : runUntilSettled)(pass); });
}

void refreshCalculatedValues()
{
    DatabaseManager& manager = *getDatabaseManager();
    manager.runCalculation([&] { manager.getProjectCalculation().updateCalculatedValues(manager.getReferenceDay()); });
}

void setCalculationTimingEnabled(bool enabled)
{
    calculationTimingEnabled = enabled;
    if (enabled) minimalCalculationTime = UnmeasuredSeconds;
}

bool isCalculationTimingEnabled()
{
    return calculationTimingEnabled;
}
