// What a list shows for the place where the pointer rests: hot header cell and link, cursor, title tip and tooltip.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/editors/TitleTip.h"
#include "vu-ta/win/Tooltip.h"

class CListImpl;
struct ListStyle;

/// The windows of the tips are made when they are first needed.
class ListHover {
public:
    ListHover(const CListImpl& list, const ListStyle& style);

    int hotHeaderColumn() const { return m_hotHeaderColumn; }
    CellPosition hotCell() const { return m_hotCell; }

    void onMove(win::Point point);
    void onLeave();
    void hideTitleTip();
    void destroyTips();

private:
    bool isLink(CellPosition cell) const;
    void setHotHeaderColumn(int column);
    void setHotCell(CellPosition cell);
    void updateRowTooltip();
    void updateTitleTip(win::Point point);

    const CListImpl& m_list;
    const ListStyle& m_style;
    int m_hotHeaderColumn = NoIndex;
    CellPosition m_hotCell;
    CellPosition m_tippedCell;
    CTitleTip m_titleTip;
    win::Tooltip m_rowTooltip;
};
