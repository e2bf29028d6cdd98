/*
 * Measures elapsed seconds as the difference of two tick readings. The optional start reading
 * doubles as the running flag, so an idle timer answers NotRunning.
 */
#include "basekit/PerformanceTimer.h"

#include <windows.h>

#include <utility>

namespace {

std::int64_t currentTicks()
{
    LARGE_INTEGER ticks;
    ::QueryPerformanceCounter(&ticks);
    return ticks.QuadPart;
}

double secondsBetween(std::int64_t startTicks, std::int64_t endTicks)
{
    LARGE_INTEGER ticksPerSecond;
    ::QueryPerformanceFrequency(&ticksPerSecond);
    return static_cast<double>(endTicks - startTicks) / static_cast<double>(ticksPerSecond.QuadPart);
}

} // namespace

PerformanceTimer::PerformanceTimer(bool startNow)
{
    if (startNow) start();
}

void PerformanceTimer::start()
{
    m_startTicks = currentTicks();
}

double PerformanceTimer::stop()
{
    // Must be read before the reset, which would make it NotRunning.
    const double seconds = getLapTime();
    m_startTicks.reset();
    return seconds;
}

double PerformanceTimer::getLapTime() const
{
    return m_startTicks ? secondsBetween(*m_startTicks, currentTicks()) : NotRunning;
}

double PerformanceTimer::getLapTimeAndDoReset()
{
    if (!m_startTicks) return NotRunning;
    const std::int64_t now = currentTicks();
    // One reading ends this lap and starts the next, so no time falls between them.
    return secondsBetween(std::exchange(*m_startTicks, now), now);
}
