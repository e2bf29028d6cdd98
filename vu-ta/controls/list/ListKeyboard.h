// The keys of a list: moving the current cell, toggling, type-ahead search and the requests to the owner.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/list/TypeAhead.h"
#include "vu-ta/win/Message.h"

#include <optional>

class CListImpl;
class ListScroller;

class ListKeyboard {
public:
    ListKeyboard(CListImpl& list, ListModel& model, ListScroller& scroller)
        : m_list(list), m_model(model), m_scroller(scroller)
    {}

    win::Result onKeyDown(UINT key);

private:
    /// Nothing for a key that does not move the current cell.
    std::optional<CellPosition> destinationOf(UINT key) const;
    void moveTo(CellPosition cell);
    void selectCurrentCell();
    /// True when the owner wants the selection to stay as it has left it.
    bool notifyRequest(UINT code) const;
    void requestDeletion();
    void toggleCurrentCell();
    void onLetter(wchar_t letter);

    CListImpl& m_list;
    ListModel& m_model;
    ListScroller& m_scroller;
    TypeAhead m_typeAhead;
};
