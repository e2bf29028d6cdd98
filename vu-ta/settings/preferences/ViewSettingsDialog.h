// The "View settings" page: how work and dates are written, and what the charts and the sprint board show.
#pragma once

#include "vu-ta/settings/preferences/PreferencesPage.h"

class CViewSettingsDialog final : public PreferencesPage {
public:
    explicit CViewSettingsDialog(AppConfig& config);

    void apply() override;

private:
    /// The values of the three number fields.
    struct Numbers {
        int minPixels;
        int maxPixels;
        int taskColumns;

        /// Each within its range, and the maximum raised to the minimum.
        Numbers limited() const;
    };

    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;
    win::Result onSize(const win::Message& message);

    /// Within their limits, whatever has been typed.
    Numbers readNumbers() const;
    void showNumbers(const Numbers& numbers) const;
    void onSpin(UINT_PTR spin, int step) const;
};
