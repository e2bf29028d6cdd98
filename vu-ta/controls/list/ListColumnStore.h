// Keeps the column widths of lists in the configuration, each under a key of the list's choice.
#pragma once

#include <string_view>
#include <vector>

/// Empty when nothing is stored under the key. Keys are case-sensitive.
std::vector<int> loadListColumns(std::wstring_view key);
void saveListColumns(std::wstring_view key, std::vector<int> values);
