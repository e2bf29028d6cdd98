// The ids of OutputListDlg.rc.
#pragma once

#define IDD_OUTPUT_LIST 220
#define IDC_OUTPUT_LIST 1021
