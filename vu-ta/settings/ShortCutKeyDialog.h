// The "Enter macro shortcut key" dialog: captures a key combination as its shortcut text.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"

#include <string>

class CShortCutKeyDialog final : public AppDialog {
public:
    CShortCutKeyDialog();

    /// After IDOK. Empty when no key was pressed, or only modifiers and keys without a name.
    const std::wstring& keyText() const { return m_keyText; }

private:
    /// Shows each key that goes down in place of obeying it.
    class CKeyEdit final : public win::Window {
        win::Result onMessage(const win::Message& message) override;
    };

    void onInit() override;
    void onOk() override;

    CKeyEdit m_keyField;
    std::wstring m_keyText;
};
