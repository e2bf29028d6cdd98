// The templates and the controls of the dialogs for developers.
#pragma once

#define IDD_TASK_DEBUG_DETAILS 316
#define IDC_DETAILS_GRID 1167
#define IDC_DEBUG_ALLOCATION 1169

#define IDD_TEST_SEQUENCE 538
#define IDC_MOVE_TASK 1183
#define IDC_TEST_RESULT 1184
#define IDC_TOGGLE_MOVES 1185
