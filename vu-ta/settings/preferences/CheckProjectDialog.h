// The "Check settings" page: switches the rules of the project check on and off, and counts what each has found.
#pragma once

#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/settings/preferences/PreferencesPage.h"

class CCheckProjectDialog final : public PreferencesPage {
public:
    explicit CCheckProjectDialog(AppConfig& config);

    /// A disabled number that names no rule is dropped.
    void apply() override;

private:
    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    void onDestroy() override;
    win::Result onNotify(NMHDR& header) override;

    CColorList m_list; ///< The value of a row is the number of its rule.
    /// Whether the columns have had the room that the page has once it is laid out.
    bool m_roomLent = false;
};
