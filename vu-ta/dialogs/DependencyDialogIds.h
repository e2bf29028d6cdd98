// The template and control of DependencyDialog.rc.
#pragma once

#define IDD_DEPENDENCIES 312
#define IDC_DEPENDENCY_GRID 1157
