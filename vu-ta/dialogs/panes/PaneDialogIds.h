// The templates of the docked dialogs and of the resource filter dialog.
#pragma once

#define IDD_TASK_INFO 289
#define IDD_DOCUMENTATION 290
#define IDD_TASK_FILTER 291
#define IDD_RESOURCE_FILTER 310

#define IDC_FILTER_GRID 1042
#define IDC_DOCUMENTATION_TEXT 1087
#define IDC_DETAILS_GRID 1105
