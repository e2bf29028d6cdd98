// The mouse gestures that lists and charts have in common: selecting, panning, the context menu, and moving, linking
// and assigning tasks by dragging their rows.
#pragma once

#include "vu-ta/lists/drag/ClickAndDragHelper.h"
#include "vu-ta/lists/drag/DragInfo.h"

class CDataList;
class RowView;

/// A member of its window, which offers it every message. A handler of further kinds of gesture, such as those on
/// columns or bars, goes in front of it and takes their `DragInfoMessage`s from `DragStart` on.
class ListDragHandler final : GestureSource {
public:
    explicit ListDragHandler(CDataList& list);
    explicit ListDragHandler(RowView& chart);

    /// The window may be gone afterwards, unless the message was declined.
    win::Result onMessage(const win::Message& message);

    bool isPressed() const { return m_source.isPressed(); }
    void cancel() { m_source.cancel(); }

private:
    void showTooltipAt(win::Point client) override;
    void prepareGesture() override;

    bool onDragInfo(eDragCode code, DragInfo& info);
    void onStart(DragInfo& info);
    void onOver(const DragInfo& info);
    bool onHold(DragInfo& info);
    void onDrop(const DragInfo& info);
    void onClick(const DragInfo& info, int row);
    HCURSOR hoverMove(const CIItem& source, int row);
    HCURSOR hoverLink(const CIItem& source, int row);
    void aimAutoScroll(int y);
    bool clearDropTarget();

    RowView& m_view;
    CDataList* m_list = nullptr; // the view, unless that is a chart
    ClickAndDragHelper m_source;
    int m_scrollDirection = 0;
};
