// The base of the pages of the preferences dialog.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/controls/dialog/AppDialog.h"

#include <initializer_list>
#include <string_view>

class CListImpl;
struct ListColumn;

/// A page fills its controls from the configuration in `onInit`; from then on they hold what is pending.
class PreferencesPage : public AppDialog {
public:
    /// Writes the controls into the configuration. Putting that into force is the dialog's job.
    virtual void apply() = 0;

protected:
    PreferencesPage(const DialogDescription& description, AppConfig& config);

    AppConfig& config() const { return m_config; }

    /// Makes `list` the control `id` and gives it these columns. Their widths are for 96 DPI, and count until others
    /// have been stored under `key`.
    [[nodiscard]] bool setUpList(CListImpl& list, win::Id id, std::wstring_view key,
                                 std::initializer_list<ListColumn> columns) const;
    /// A button that is disabled passes the focus on, since it would swallow all keys.
    void enableButton(win::Id id, bool enabled) const;

private:
    AppConfig& m_config;
};
