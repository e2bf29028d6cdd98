// Resizes and moves the columns of a data list by dragging in its header.
#pragma once

#include "vu-ta/win/Message.h"

class CDataList;
struct DragInfo;

/// Gets the list's messages ahead of the other drag handlers, so that they never see a press in the header.
class ColumnDragHandler {
public:
    explicit ColumnDragHandler(CDataList& list) : m_list(list) {}

    win::Result onMessage(const win::Message& message);

private:
    /// These three return whether they have taken the message.
    bool onDragInfo(const win::Message& message);
    bool onDragStart(DragInfo& info);
    bool onDragOver(const DragInfo& info);

    win::Result onSetCursor(const win::Message& message) const;
    void moveColumnTo(int x);

    CDataList& m_list;
    int m_column = 0; // being resized, or where the moved one stands by now
    int m_widthAtPress = 0;
    int m_pressOffset = 0; // from the left edge of the moved column
};
