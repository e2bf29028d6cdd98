// The "Show again" page: switches the warnings that offer "Do not show this message again." on and off.
#pragma once

#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/settings/preferences/PreferencesPage.h"

class CWarningsDialog final : public PreferencesPage {
public:
    explicit CWarningsDialog(AppConfig& config);

    void apply() override;

private:
    void onInit() override;
    void onDestroy() override;

    CListCtrlData<bool ShowAgainOptions::*> m_list;
};
