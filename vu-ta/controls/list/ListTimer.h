// The timers of a list window.
#pragma once

#include <chrono>

enum class ListTimer { ShrinkColumn = 1001, BandScroll = 1003, SmoothScroll = 1004 };

constexpr std::chrono::milliseconds ListTimerInterval(20);
