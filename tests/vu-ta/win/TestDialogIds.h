// The templates and controls of TestDialogs.rc.
#pragma once

#define IDD_FORM 9001
#define IDD_FORM_PAGE 9002

#define IDC_NAME 101
#define IDC_NOTE 102
#define IDC_URGENT 103
#define IDC_UNIT 104
#define IDC_PEOPLE 105
#define IDC_DUE 106
