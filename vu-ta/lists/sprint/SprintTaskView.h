// The sprint board: every sprint with its user stories, and their tasks as cards sorted by status.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/lists/TooltipWindow.h"
#include "vu-ta/lists/drag/ClickAndDragHelper.h"
#include "vu-ta/lists/sprint/BoardLayout.h"
#include "vu-ta/lists/sprint/CardEditing.h"
#include "vu-ta/lists/sprint/SprintView.h"

class CellGrid;

/// The cells and the current one belong to the view model.
class CSprintTaskView final : public SprintView, GestureSource {
public:
    CSprintTaskView(const UiResources& ui, DatabaseManager& manager, DataModel& model);
    ~CSprintTaskView() override;

    CellGrid& getGrid() const;
    BoardLayout getLayout() const;
    /// Empty where there is no card.
    CITask getTaskAt(int index) const;
    /// The task of the first card in the cells `start`, `start + step` and so on; empty when the grid ends before.
    CITask findCard(int start, int step) const;

    InPlaceEditor* getActiveEditor() { return m_editing.getActiveEditor(); }
    const TooltipWindow& getTooltip() const { return m_tooltip; }

    void onListChanged(eViewUpdate changes, const IdSet& changedObjects) override;

private:
    win::Result onMessage(const win::Message& message) override;
    int headerHeight() const override;
    int rowHeight() const;
    void onScrolled(win::Point previousOffset) override;
    void paint(HDC dc, const win::Rect& area) const override;
    void updateLayout() override;
    void ensureCurrentVisible();

    void onKeyDown(UINT key);
    bool selectCurrentCard();
    void insertCard();
    void showItemMenu(win::Point point) const;

    void showTooltipAt(win::Point client) override;
    void prepareGesture() override;
    void onDoubleClick(win::Point point);
    void onWheel(int delta);
    void onDragInfo(eDragCode code, DragInfo& info);
    void onDragStart(DragInfo& info);
    void onDragOver(const DragInfo& info);
    void onDrop(const DragInfo& info);
    void onClick(const DragInfo& info);

    TooltipWindow m_tooltip;
    CardEditing m_editing{*this};
    ClickAndDragHelper m_gestures{*this, *this, ClickAndDragHelper::Surface::Cells};
};
