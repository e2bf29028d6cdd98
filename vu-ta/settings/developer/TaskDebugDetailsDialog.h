// For developers: the stored and calculated values of one task, and the switch for tracing its calculation.
#pragma once

#include "planstore/model/CIITask.h"
#include "planstore/model/Handles.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/grid/GridControl.h"

/// "Debug allocation" takes effect however the dialog ends.
class CTaskDebugDetailsDialog final : public AppDialog {
public:
    /// The handle must not be empty.
    explicit CTaskDebugDetailsDialog(CITask task);

private:
    void onInit() override;
    void onDestroy() override;

    CITask m_task;
    CGridControl m_grid;
};
