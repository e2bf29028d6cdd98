// Turns a decimal number into the text that grids, lists and reports show.
#pragma once

#include <string>

/// Prints `value` with a printf format for one double. Without a format: two decimals, less the trailing zeros and
/// a trailing point (12.50 gives "12.5", 3.00 gives "3").
std::wstring formatDecimal(double value, const wchar_t* format = nullptr);
