// The "Customize toolbar" page: the commands on the toolbar beside those that could be.
#pragma once

#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/settings/preferences/PreferencesPage.h"

class CToolbarConfigDialog final : public PreferencesPage {
public:
    explicit CToolbarConfigDialog(AppConfig& config);

    void apply() override;

private:
    enum class Direction { Up = -1, Down = 1 };

    void onInit() override;
    void onDestroy() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;

    void onAdd();
    void onRemove();
    void onMove(Direction direction);
    void updateButtons() const;

    // The value of a row is its entry in `AppConfig::toolbarCommands`.
    CListCtrlData<int> m_current;
    CListCtrlData<int> m_available;
};
