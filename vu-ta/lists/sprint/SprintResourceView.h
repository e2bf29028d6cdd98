// The load of each resource in the sprint of the current task. A card dropped on a resource is assigned to it.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/lists/drag/DragInfo.h"
#include "vu-ta/lists/sprint/SprintLoad.h"
#include "vu-ta/lists/sprint/SprintView.h"

#include <optional>

class CSprintResourceView final : public SprintView {
public:
    CSprintResourceView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
        : SprintView(ui, manager, model)
    {}

    /// Nothing while the current object is in no sprint.
    const std::optional<SprintLoad>& getLoad() const { return m_load; }
    /// Row 0 has the totals, and the resources follow.
    win::Rect getRowRect(int row) const;

    void onListChanged(eViewUpdate changes, const IdSet& changedObjects) override;

private:
    win::Result onMessage(const win::Message& message) override;
    void paint(HDC dc, const win::Rect& area) const override;
    void updateLayout() override;

    int rowHeight() const;
    CIResource findDropResource(const DragInfo& info) const;
    bool onDragInfo(eDragCode code, const DragInfo& info);

    std::optional<SprintLoad> m_load;
};
