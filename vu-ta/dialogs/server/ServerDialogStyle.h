// What the two server dialogs have in common.
#pragma once

#include "vu-ta/controls/HelpTopics.h"

#include <windows.h>

inline constexpr std::wstring_view ServerHelpPage = helpPageOf(L"HID_Main_Automation_MacroSetup_");

/// Of failures, and of the locks of other clients.
inline constexpr COLORREF ServerAlertColor = RGB(0xC0, 0, 0);
inline constexpr COLORREF ServerAlertBackground = RGB(0xFF, 0xFF, 0xFF);
