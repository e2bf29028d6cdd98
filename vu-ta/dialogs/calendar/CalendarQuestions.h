// The questions that the calendar dialogs share. True means that the user has agreed.
#pragma once

#include "vu-ta/win/CommonDialogs.h"

#include <string_view>

[[nodiscard]] inline bool confirmRemoval(HWND owner, std::wstring_view text, std::wstring_view caption)
{
    return win::messageBox(owner, text, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

[[nodiscard]] inline bool confirmDiscardingChanges(HWND owner)
{
    return win::messageBox(owner, L"Discard all calendar setting changes?", L"Discard changes?",
                           MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
}
