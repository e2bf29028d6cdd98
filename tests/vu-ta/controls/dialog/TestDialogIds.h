// The templates and controls of TestDialogs.rc.
#pragma once

#define IDD_SHEET 9001
#define IDD_SHEET_PAGE 9002

#define IDC_TABS 101
#define IDC_PAGE_AREA 102
#define IDC_TEXT 103
#define IDC_GROUP 104
#define IDC_HELP_BUTTON 57670
