// The template and the controls of `CQueryDialog`.
#pragma once

#define IDD_QUERY 275

#define IDC_QUERY_CHECK 1059
#define IDC_QUERY_ICON 1113
#define IDC_QUERY_MESSAGE 1115
