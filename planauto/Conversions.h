// The model's values as scripts see them. What a script passes gives nothing when the model cannot hold it.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <optional>

DATE dayToVariantTime(unsigned day);
DATE minutesToVariantTime(unsigned minutes);

/// Drops the time of day. Days before 1980 become day 0.
std::optional<unsigned> variantTimeToDay(DATE date);
/// Drops the seconds.
std::optional<unsigned> variantTimeToMinutes(DATE date);

std::optional<double> validCost(double cost);
std::optional<double> validWork(double days);

template <class Value>
std::optional<Value> inRange(LONG number, Value lowest, Value highest)
{
    if (number < static_cast<LONG>(lowest) || number > static_cast<LONG>(highest)) return std::nullopt;
    return static_cast<Value>(number);
}

inline std::optional<unsigned> validPercentage(LONG percent)
{
    return inRange(percent, 0U, 100U);
}
