// Finds a row of a list by the first letters that the user types.
#pragma once

#include <windows.h>

#include <string>

class ListModel;

class TypeAhead {
public:
    /// Takes a letter typed at the tick count `now` and returns the row to select, or NoIndex to stay. The sort
    /// column is searched, or the first data column when there is none.
    int type(wchar_t letter, DWORD now, const ListModel& model);

private:
    std::wstring m_prefix;
    DWORD m_lastTick = 0;
};
