// A drop-down-like dialog of check boxes that picks resources, for the task filter or for a sprint.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/grid/GridControl.h"

#include <set>
#include <vector>

class TaskFilter;

/// As few as keep the resources within half the height of the screen.
int countResourceColumns(int resources, int lineHeight, int screenHeight);
/// A window whose lower left corner is at the point, unless it would leave the screen at the right or the top.
win::Rect placeAbove(win::Point point, win::Size window, int screenWidth, int topMargin);

/// It has no buttons, and applies its boxes however it is closed but by Escape, which cancels. `position` is on the
/// screen.
class CResourceFilterDialog final : public AppDialog {
public:
    /// The cell of a resource has its place in the order of the initials as its id.
    enum Cell { FilterEnabled = 1'000'000'000, ResetAll, SelectAll, Unassigned };

    CResourceFilterDialog(TaskFilter& filter, win::Point position);
    /// Starts from the sprint's resources and changes nothing: the caller reads `selection` after IDOK.
    CResourceFilterDialog(const CITask& sprint, win::Point position);

    const std::vector<CIResource>& selection() const { return m_selection; }
    CGridControl& grid() { return m_grid; }

private:
    CResourceFilterDialog(TaskFilter* filter, std::set<DBUID> checked, win::Point position);

    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    win::Result onNotify(NMHDR& header) override;
    void onOk() override { finish(IDOK); }
    void onCancel() override { finish(IDCANCEL); }

    void addResourceRows(int columns);
    void addFilterRows(int columns);
    int measureColumn() const;
    void place();

    void onCellChanged(int id);
    /// Whether it has closed the dialog.
    bool onDoubleClick(int id);
    bool isChecked(int id);
    void setChecked(int id, bool checked);
    /// The resources and "unassigned".
    std::vector<int> choiceIds() const;
    void setAllChoices(bool checked);
    void apply();
    void finish(int result);

    CGridControl m_grid;
    TaskFilter* m_taskFilter; ///< Null for a sprint.
    std::set<DBUID> m_initiallyChecked;
    win::Point m_position;
    std::vector<CIResource> m_resources;
    std::vector<CIResource> m_selection;
    bool m_ended = false;
};
