// A message with two buttons and a check box by which the user can switch it off.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"

#include <windows.h>

#include <set>
#include <string>

struct Query {
    /// Once the user has left the box of a query cleared, it starts cleared for the rest of the run. 0 opts out.
    int id = 0;
    std::wstring caption = {};
    std::wstring message = {};
    /// Stays the caller's. Null for none.
    HICON icon = nullptr;
    std::wstring okText = L"OK";
    std::wstring cancelText = L"Cancel";
    /// Empty for no check box.
    std::wstring checkText = L"Do not show this message again.";
    bool checked = true;
};

/// `doModal` gives IDOK or IDCANCEL.
class CQueryDialog final : public AppDialog {
public:
    explicit CQueryDialog(Query query);

    /// As the user left the box, whichever button ended the dialog.
    bool isChecked() const { return m_query.checked; }

private:
    void onInit() override;
    void onDestroy() override;

    static inline std::set<int> m_uncheckedQueries;

    Query m_query;
};
