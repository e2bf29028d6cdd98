// The drag of a divider in a list's header, from the press to the release.
#pragma once

#include <optional>

class CListImpl;

class ListColumnResize {
public:
    ListColumnResize(CListImpl& list, int column, int x);
    ListColumnResize(const ListColumnResize&) = delete;
    ListColumnResize& operator=(const ListColumnResize&) = delete;
    ~ListColumnResize();

    void onMove(int x);
    void onTimer();

private:
    bool isScrolledToEnd() const;

    CListImpl& m_list;
    int m_column;
    int m_startWidth;
    int m_startX;
    int m_x;
    /// In a list scrolled to its right end the divider cannot follow the pointer, because the columns slide in from
    /// the left. The column then shrinks by a timer for as long as the pointer stays left of this place.
    std::optional<int> m_shrinkStartX;
};
