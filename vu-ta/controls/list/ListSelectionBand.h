// The rubber band that selects the rows it touches, for as long as it is being drawn.
#pragma once

#include "vu-ta/win/WindowRef.h"

class ListScroller;
class ListModel;

/// Scrolls the list while the pointer is outside its rows.
class ListSelectionBand {
public:
    /// `origin` is in content coordinates.
    ListSelectionBand(win::WindowRef list, ListModel& model, ListScroller& scroller, win::Point origin);
    ListSelectionBand(const ListSelectionBand&) = delete;
    ListSelectionBand& operator=(const ListSelectionBand&) = delete;
    ~ListSelectionBand();

    /// In content coordinates.
    win::Rect rect() const { return m_rect; }

    void onMove(win::Point pointer);
    void onTimer();

private:
    win::WindowRef m_list;
    ListModel& m_model;
    ListScroller& m_scroller;
    win::Point m_origin;
    win::Point m_pointer;
    win::Rect m_rect;
};
