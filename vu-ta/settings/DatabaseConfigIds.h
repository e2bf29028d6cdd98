// The template and the controls of the "Project configuration" dialog.
#pragma once

#define IDD_DATABASE_CONFIG 293

#define IDC_ADAPT_TO_CONTENT 1059
#define IDC_PROJECT_START_LABEL 1076
#define IDC_VIEW_START_LABEL 1077
#define IDC_STATUS_DATE_LABEL 1078
#define IDC_VIEW_END 1080
#define IDC_VIEW_END_LABEL 1081
#define IDC_PROJECT_START 1085
#define IDC_VIEW_START 1086
#define IDC_STATUS_DATE 1087
#define IDC_TODAY_STATUS 1181
