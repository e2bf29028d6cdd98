// Searches the attributes of a project's objects for a text.
#pragma once

#include "config/RecentSettings.h"
#include "objstore/CIIObject.h"
#include "vu-ta/controls/OutputListView.h"

#include <string_view>
#include <vector>

bool isWordCharacter(wchar_t unit);

/// The first occurrence at or after `from`, or npos. Only the letters A to Z count as having a case.
std::size_t findPatternInText(std::wstring_view text, std::wstring_view pattern, bool matchCase, bool wholeWords,
                              std::size_t from = 0);

/// Appends a line for each hit in the object and, depth first, below it. A whole id finds its item too.
void findInObject(const CIObject& object, std::wstring_view pattern, const FindSettings& settings,
                  std::vector<OutputLine>& lines);
