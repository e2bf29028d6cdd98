// The template and the controls of `CAboutDlg`.
#pragma once

#define IDD_ABOUT 100

#define IDC_ABOUT_ICON 1176
#define IDC_ABOUT_VERSION 1177
#define IDC_ABOUT_SUPPORT_LABEL 1178
#define IDC_ABOUT_MAIL_LABEL 1179
#define IDC_ABOUT_SUPPORT 1181
#define IDC_ABOUT_MAIL 1182
