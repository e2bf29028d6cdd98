/*
 * Prints a double through formatText and, without a format, trims the text from the right.
 */
#include "vu-ta/controls/grid/FormatDecimal.h"

#include "basekit/Text.h"

std::wstring formatDecimal(double value, const wchar_t* format)
{
    if (format) return formatText(format, value);
    std::wstring text = formatText(L"%.2f", value);
    // The point stops the loop: "100.00" becomes "100." and then "100".
    while (text.ends_with(L'0'))
        text.pop_back();
    if (text.ends_with(L'.')) text.pop_back();
    return text;
}
