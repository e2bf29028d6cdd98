// Replacement within a text, in place.
#pragma once

#include <string>
#include <string_view>

/// Case-sensitive; what a replacement inserts is not searched again. Returns the number of replacements.
inline int replaceAllWords(std::wstring& text, std::wstring_view search, std::wstring_view replacement)
{
    if (search.empty()) return 0;
    int count = 0;
    for (size_t at = text.find(search); at != text.npos; at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
        ++count;
    }
    return count;
}
