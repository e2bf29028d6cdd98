// The conversions of attribute values to and from their texts. None depends on the user's locale.
#pragma once

#include "basekit/Calendar.h"
#include "planstore/model/CIIItem.h"

#include <string>
#include <string_view>

constexpr double minutesToDays(unsigned minutes)
{
    return static_cast<double>(minutes) / MinutesPerWorkingDay;
}

// Decimal, or "0x" and upper-case digits.
std::wstring formatUnsignedValue(unsigned value, bool hex);
// Six decimals.
std::wstring formatFixedValue(double value);
// Without decimals when the value is a whole number that fits an int.
std::wstring formatDoubleValue(double value);
std::wstring formatBytesHex(const ByteVector& bytes);

// Text that cannot be read gives 0, never an error.
unsigned unsignedFromText(const std::wstring& text);
bool flagFromText(std::wstring_view text);
ByteVector bytesFromText(std::wstring_view text);
