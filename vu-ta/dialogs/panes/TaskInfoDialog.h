// The "Details" pane: the properties of the current task or resource, each edit of which is one undo step.
#pragma once

#include "objstore/CIIObject.h"
#include "vu-ta/dialogs/panes/GridPane.h"

class CTaskInfoDialog final : public GridPane {
public:
    CTaskInfoDialog();

private:
    void refresh() override;
    void onCellChanged(const GridCell& cell) override;

    CIObject m_shown;
};
