// Asks for a search text and the search options. The caller does the searching.
#pragma once

#include "config/RecentSettings.h"
#include "vu-ta/controls/dialog/AppDialog.h"

#include <span>
#include <string>
#include <vector>

/// The text and then the earlier ones, each only once and 50 at most.
std::vector<std::wstring> extendSearchHistory(std::span<const std::wstring> history, const std::wstring& text);

/// The options and the history are stored in the settings however the dialog ends.
class CFindDialog final : public AppDialog {
public:
    explicit CFindDialog(CIFindSettings settings);

    /// Once the dialog has ended.
    const std::wstring& getSearchText() const { return m_searchText; }

private:
    void onInit() override;
    void onDestroy() override;

    const CIFindSettings m_settings;
    std::wstring m_searchText;
};
