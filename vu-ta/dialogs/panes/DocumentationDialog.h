// The "Documentation" pane: the text of the current object, written back with every keystroke.
#pragma once

#include "vu-ta/dialogs/panes/ModelPane.h"
#include "vu-ta/document/edits/DocumentationEdit.h"

class CDocumentationDialog final : public ModelPane {
public:
    CDocumentationDialog();

    win::WindowRef editor() const { return m_editor; }
    void updateFont() override;

private:
    bool attachControl(HWND control) override;
    void refresh() override;

    CLongStringEditImpl m_editor;
};
