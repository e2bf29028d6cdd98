// The "Appearance" page: the font and the colours of the lists and charts.
#pragma once

#include "config/Appearance.h"
#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/settings/preferences/PreferencesPage.h"

#include <string>
#include <string_view>

struct ColorEntry {
    std::wstring_view label;
    AppearanceColor color = nullptr;
};

using CColorEntryList = CListCtrlData<ColorEntry>;

class CAppearanceDialog final : public PreferencesPage {
public:
    explicit CAppearanceDialog(AppConfig& config);

    void apply() override;

private:
    struct Font {
        std::wstring name;
        int points = 0;
        int weight = 0;
        bool italic = false;
    };

    void onInit() override;
    void onDestroy() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;

    std::wstring fontDescription() const;
    void chooseFont();

    void addColorRow(const ColorEntry& entry);
    COLORREF colorOf(int row) const;
    COLORREF defaultOf(int row) const;
    bool isRowDefault(int row) const { return colorOf(row) == defaultOf(row); }
    void resetRow(int row);
    void onSetDefault();
    void onSetDefaultAll();
    /// Stars the colours that differ from their defaults, and enables the buttons that would reset one.
    void markChangedColors();

    Font m_font;
    CColorEntryList m_list;
};
