// The template and the controls of the "Stored layouts" dialog.
#pragma once

#define IDD_STORED_LAYOUTS 515

#define IDC_AUTO_SAVE_LAYOUT 1169
#define IDC_LAYOUT_LIST 1173
#define IDC_LAYOUT_HELP 57670
#define IDC_ADD_LAYOUT 57671
#define IDC_DELETE_LAYOUT 57673
