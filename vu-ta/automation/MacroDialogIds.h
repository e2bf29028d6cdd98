// The template and the controls of the "Macros" dialog.
#pragma once

#define IDD_MACROS 282

#define IDC_MACRO_LIST 1042
#define IDC_MACRO_EDIT 1092
#define IDC_MACRO_ASSIGN_KEY 1093
#define IDC_MACRO_EXECUTE 1134
#define IDC_MACRO_HELP 57670
