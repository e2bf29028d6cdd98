// A stopwatch on the high-resolution performance counter.
#pragma once

#include "basekit/Export.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Times are seconds since the start, or NotRunning.
class BASEKIT_API PerformanceTimer {
public:
    static constexpr double NotRunning = -1;

    explicit PerformanceTimer(bool startNow = false);

    void start();
    double stop();
    double getLapTime() const;
    double getLapTimeAndDoReset();
    /// Names a lap for builds that trace them; this one keeps no trace.
    void traceLapTime(std::wstring_view) const {}

private:
    std::optional<std::int64_t> m_startTicks;
};
