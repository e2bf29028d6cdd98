// The mouse buttons of a list: clicks, and the drags that a press can turn into.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/list/ListColumnResize.h"
#include "vu-ta/controls/list/ListSelectionBand.h"
#include "vu-ta/win/Message.h"

#include <optional>
#include <variant>

class CListImpl;
class ListColumnDrag;
struct HeaderHit;

class ListMouse {
public:
    ListMouse(CListImpl& list, ListModel& model, ListScroller& scroller, ListColumnDrag& columnDrag)
        : m_list(list), m_model(model), m_scroller(scroller), m_columnDrag(columnDrag)
    {}

    int pressedHeaderColumn() const;
    /// In content coordinates.
    std::optional<win::Rect> band() const;

    void onLeftDown(win::Point point, win::MouseKeys keys);
    /// False when no button is held, so that the move is a hover.
    bool onMove(win::Point point, win::MouseKeys keys);
    void onLeftUp(win::Point point, win::MouseKeys keys);
    void onDoubleClick(win::Point point);
    void onRightDown(win::Point point, win::MouseKeys keys);
    void onRightUp(win::Point point);
    void onTimer();
    /// Ends whatever the left button is doing, without the effect that its release would have.
    void cancel();

private:
    struct Idle {};
    struct HeaderPress {
        int column;
    };
    struct RowsPress {
        int row;
        win::Point contentPoint;
        bool bandArmed; ///< A move draws the selection band instead of dragging the row.
    };
    struct RowDrag {
        int row;
    };

    template <class Gesture>
    bool is() const
    {
        return std::holds_alternative<Gesture>(m_gesture);
    }
    bool hasMoved(win::Point point, int slack) const;

    void pressHeader(HeaderHit hit);
    void pressCell(CellPosition cell, win::MouseKeys keys);
    void dragFromRows(RowsPress press, win::Point point, win::MouseKeys keys);
    void followPointer(win::Point point, win::MouseKeys keys);
    void clickCell(CellPosition cell, win::MouseKeys keys);
    bool notifyAt(UINT code, win::Point point) const;

    CListImpl& m_list;
    ListModel& m_model;
    ListScroller& m_scroller;
    ListColumnDrag& m_columnDrag;
    /// What the left button does between its press and its release.
    std::variant<Idle, HeaderPress, RowsPress, RowDrag, ListColumnResize, ListSelectionBand> m_gesture;
    win::Point m_pressPoint;
    DWORD m_pressTime = 0;
};
