// The template and the control of the "Enter macro shortcut key" dialog.
#pragma once

#define IDD_SHORTCUT_KEY 281

#define IDC_SHORTCUT_KEY 1135
