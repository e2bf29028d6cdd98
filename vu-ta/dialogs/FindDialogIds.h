// The template and the controls of `CFindDialog`.
#pragma once

#define IDD_FIND 222

#define IDC_FIND_TEXT 1022
#define IDC_FIND_WHOLE_WORDS 1044
#define IDC_FIND_MATCH_CASE 1045
#define IDC_FIND_CALENDARS 1046
#define IDC_FIND_RESOURCE_TASKS 1047
#define IDC_FIND_RESOURCES 1048
#define IDC_FIND_PROJECT_TASKS 1049
