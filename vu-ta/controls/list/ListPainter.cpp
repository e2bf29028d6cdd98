#include "vu-ta/controls/list/ListPainter.h"

#include "basekit/Text.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/RoundedPanel.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <vsstyle.h>

#include <algorithm>
#include <utility>

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr PanelColors FocusedRow{RGB(170, 200, 245), RGB(230, 250, 250), RGB(210, 240, 250), Red};
constexpr PanelColors FocusedCell{FocusedRow.outerFrame, FocusedRow.innerFrame, Red, Red};
constexpr COLORREF ProgressTop = RGB(170, 240, 170);
constexpr COLORREF ProgressBottom = RGB(45, 210, 50);
constexpr COLORREF LinkColor = RGB(0, 0, 200);
constexpr COLORREF SwatchFrame = RGB(0, 0, 0);
/// The band lets 180 of 255 parts of the rows show through.
constexpr BYTE BandOpacity = 255 - 180;

constexpr int CellCorner = 3;
constexpr win::Size BoxInset(3, 2); // of progress bars and colour swatches
constexpr int SeparatorInset = 4;
constexpr int BackgroundBitmapLift = 16;

// The distances above are given at 96 DPI.
int scaledX(int pixels)
{
    return getUiResources().scaleX(pixels);
}

int scaledY(int pixels)
{
    return getUiResources().scaleY(pixels);
}

void drawImage(HDC dc, HIMAGELIST images, int image, win::Point at, const win::Rect& clip)
{
    const win::ClipScope clipped(dc, clip);
    ::ImageList_Draw(images, image, dc, at.x, at.y, ILD_TRANSPARENT);
}

void drawCentredImage(HDC dc, HIMAGELIST images, int image, const win::Rect& cell)
{
    drawImage(dc, images, image, win::Rect({}, win::iconSize(images)).centeredOn(cell).topLeft(), cell);
}

ListImage triStateImage(int state)
{
    if (state == 0) return ListImage::EmptyBox;
    return state < 0 ? ListImage::RedCrossBox : ListImage::GreenCheckBox;
}

win::Rect leftShare(win::Rect rect, int percent)
{
    rect.right = rect.left + rect.width() * percent / 100;
    return rect;
}

void tint(HDC dc, const win::Rect& area, COLORREF color, BYTE opacity)
{
    const win::MemoryDc pixel({1, 1}, dc);
    win::fillRect(pixel, {0, 0, 1, 1}, color);
    ::AlphaBlend(dc, area.left, area.top, area.width(), area.height(), pixel, 0, 0, 1, 1, {AC_SRC_OVER, 0, opacity, 0});
}

} // namespace

ListPainter::ListPainter(HDC dc, const ListModel& model, const ListStyle& style, const ListLayout& layout,
                         const ListHighlights& highlights)
    : m_dc(dc), m_model(model), m_style(style), m_layout(layout), m_highlights(highlights)
{}

void ListPainter::paint(const win::Rect& area) const
{
    const win::SavedDc saved(m_dc);
    paintBackground(area);
    paintRows(area);
    if (m_highlights.band) paintBand(*m_highlights.band);
    if (m_layout.headerArea().intersects(area)) paintHeader(area);
}

void ListPainter::paintBackground(const win::Rect& area) const
{
    win::fillRect(m_dc, area, m_style.windowColor);
    const ListSettings& settings = m_model.settings();
    if (!settings.backgroundBitmap) return;

    const win::Size size = win::bitmapSize(settings.backgroundBitmap);
    const win::UniqueDc source(::CreateCompatibleDC(m_dc));
    const win::Selection bitmap(source.get(), settings.backgroundBitmap);
    const auto copyTo = [&](int x, int y) { win::copyPixels(m_dc, {{x, y}, size}, source.get(), {}); };
    const win::Rect rows = m_layout.rowsArea();
    if (!settings.tileBackground) {
        const int spareHeight = rows.height() - size.cy - scaledY(BackgroundBitmapLift);
        copyTo(std::max<int>((rows.width() - size.cx) / 2, 0), spareHeight > 0 ? spareHeight / 2 : rows.top);
    } else if (size.cx > 0 && size.cy > 0) {
        for (int y = 0; y < rows.bottom; y += size.cy)
            for (int x = 0; x < rows.right; x += size.cx)
                copyTo(x, y);
    }
}

void ListPainter::paintRows(const win::Rect& area) const
{
    const int lag = m_highlights.scrollLag;
    const int height = m_layout.rowHeight();
    const int left = -m_layout.scroll().x;
    const int firstTop = m_layout.rowTop(0) + lag;
    const int first = std::max<int>((std::max(area.top, m_layout.rowsArea().top) - firstTop) / height, 0);
    for (int row = first; m_model.hasRow(row) && firstTop + row * height < area.bottom; ++row)
        paintRow(row, {{left, firstTop + row * height}, {m_layout.getColumnsWidth(), height}}, area);
}

void ListPainter::paintRow(int row, const win::Rect& rect, const win::Rect& area) const
{
    const ListSelection& selection = m_model.selection();
    if (selection.contains(row)) {
        if (isThemed())
            drawRoundedPanel(m_dc, rect, m_highlights.focused ? FocusedRow : GreyPanel);
        else
            win::fillRect(m_dc, rect, m_style.selectionColor);
    }

    int right = rect.left;
    for (int position = 0; position < m_model.columns().count() && right < area.right; ++position) {
        const ListColumn& column = *m_model.columns().at(position);
        const int left = std::exchange(right, right + column.width);
        const ListCell* data = m_model.cell(row, column.dataIndex);
        if (!data) continue;
        const Cell cell{{row, position},
                        column.dataIndex,
                        *data,
                        m_model.cellType(row, column.dataIndex),
                        m_model.cellFlags(row, column.dataIndex),
                        {left, rect.top, right - 1, rect.bottom},
                        m_model.settings().cellFocus && selection.current() == CellPosition{row, position}};
        if (cell.type == ListCellType::CellEnd) break;
        if (!cell.rect.intersects(area)) continue;
        paintCellBackground(cell);
        paintCellContent(cell);
    }
}

void ListPainter::paintCellBackground(const Cell& cell) const
{
    const bool editing = m_highlights.editing;
    if (cell.current && !isThemed()) {
        win::fillRect(m_dc, cell.rect, editing ? m_style.windowColor : m_style.currentCellColor);
        win::frameRect(m_dc, cell.rect, m_style.currentCellColor);
    } else if (cell.current && editing) {
        drawRoundedFrame(m_dc, cell.rect, FocusedCell.outerFrame, FocusedCell.innerFrame);
    } else if (cell.current && m_highlights.focused) {
        drawRoundedPanel(m_dc, cell.rect, FocusedCell);
    } else if (!cell.current && cell.data.background != m_style.windowColor) {
        drawRoundedRect(m_dc, cell.rect, scaledX(CellCorner), cell.data.background, cell.data.background);
    }
}

void ListPainter::paintCellContent(const Cell& cell) const
{
    win::Rect content = cellContentRect(cell.rect, cell.position.column);
    if (!(cell.current && m_highlights.editing))
        content = paintImage(cell.data.image, !cell.data.text.empty(), cell.rect, content);
    if (content.isEmpty()) return;

    switch (cell.type) {
    case ListCellType::CellCheck: {
        const UiResources& ui = getUiResources();
        const Icon icon = leadingInt(cell.data.text) > 0 ? Icon::Checked : Icon::Unchecked;
        drawCentredImage(m_dc, ui.getCheckBoxImageList(), ui.getCommandImageIndex2(icon), cell.rect);
        break;
    }
    case ListCellType::CellTriState:
        drawCentredImage(m_dc, m_style.ownImages, static_cast<int>(triStateImage(leadingInt(cell.data.text))),
                         cell.rect);
        break;
    case ListCellType::CellProgress: paintProgress(cell); break;
    case ListCellType::CellColor: {
        const win::Rect swatch = cell.rect.deflated(scaledX(BoxInset.cx), scaledY(BoxInset.cy));
        win::fillRect(m_dc, swatch, static_cast<COLORREF>(cell.data.value));
        win::frameRect(m_dc, swatch, SwatchFrame);
        break;
    }
    default: paintCellText(cell, content);
    }
}

void ListPainter::paintCellText(const Cell& cell, const win::Rect& rect) const
{
    const int row = cell.position.row;
    HFONT font = cell.data.font ? cell.data.font : m_style.listFont.get();
    COLORREF color = cell.data.textColor;
    if (cell.position == m_highlights.hotCell && m_model.isActiveLink(row, cell.dataIndex)) {
        font = m_style.linkFont.get();
        color = LinkColor;
    } else if (cell.current) {
        color = m_style.textColor;
    } else if (!isThemed() && m_model.selection().contains(row)) {
        color = m_style.selectedTextColor;
    }
    paintText(m_model.displayText(row, cell.dataIndex), rect, font, color, cell.flags);
}

void ListPainter::paintProgress(const Cell& cell) const
{
    const double value = leadingDouble(cell.data.text);
    const int percent = value > 0 ? static_cast<int>(std::min(value, 100.0)) : 0;
    const win::Rect bar = cell.rect.deflated(scaledX(BoxInset.cx), scaledY(BoxInset.cy));
    const HTHEME theme = m_style.progressTheme.get();
    if (m_model.settings().themedLook && theme && !hasAny(cell.flags, ListCellFlag::PlainProgress)) {
        const win::Rect done = leftShare(
            {bar.left + scaledX(3), bar.top + scaledY(3), bar.right - scaledX(2), bar.bottom - scaledY(3)}, percent);
        ::DrawThemeBackground(theme, m_dc, PP_BAR, 0, &bar, nullptr);
        if (!done.isEmpty()) ::DrawThemeBackground(theme, m_dc, PP_CHUNK, 0, &done, nullptr);
    } else {
        const win::Rect done = leftShare(bar.deflated(scaledX(3), scaledY(3)), percent);
        drawRoundedFrame(m_dc, bar, m_style.edgeShadowColor, m_style.headerFaceColor);
        if (!done.isEmpty()) fillGradientRect(m_dc, done, ProgressTop, ProgressBottom, GRADIENT_FILL_RECT_V);
    }
}

void ListPainter::paintBand(const win::Rect& band) const
{
    // The frame stays in view at an edge beyond which there is nothing to scroll to.
    win::Rect content = m_layout.rowsArea();
    content.right += m_layout.horizontalRange().lastPosition();
    content.bottom += m_layout.verticalRange().lastPosition() / m_layout.rowHeight() * m_layout.rowHeight();
    const win::Rect rect = band.intersection(content).moved(-m_layout.contentOffset());
    const win::Rect visible = rect.intersection(m_layout.rowsArea());
    if (visible.isEmpty()) return;
    tint(m_dc, visible, isThemed() ? m_style.selectionColor : m_style.currentCellColor, BandOpacity);
    win::frameRect(m_dc, rect, isThemed() ? m_style.selectionColor : m_style.textColor);
}

void ListPainter::paintHeader(const win::Rect& area) const
{
    win::Rect header = m_layout.headerArea();
    win::fillRect(m_dc, header, m_style.headerFaceColor);
    for (int column = 0;; ++column) {
        const std::optional<win::Rect> rect = m_layout.getHeaderRect(column);
        if (!rect) break;
        if (!rect->intersects(area)) continue;
        paintHeaderBackground(column, *rect);
        paintHeaderContent(column, *rect, true);
    }

    header.right += 2; // The right edge of the header is not to be seen.
    const int columnsWidth = m_model.columns().totalWidth();
    if (isThemed()) {
        header.left = columnsWidth - m_layout.scroll().x;
        if (!header.isEmpty())
            ::DrawThemeBackground(m_style.headerTheme.get(), m_dc, HP_HEADERITEM, HIS_NORMAL, &header, nullptr);
    } else if (columnsWidth > 0) {
        paintRaisedFrame(header);
    }
}

void ListPainter::paintHeaderBackground(int column, const win::Rect& rect) const
{
    const bool pressed = column == m_highlights.pressedHeaderColumn;
    if (isThemed()) {
        const int resting = column == m_highlights.hotHeaderColumn ? HIS_HOT : HIS_NORMAL;
        ::DrawThemeBackground(m_style.headerTheme.get(), m_dc, HP_HEADERITEM, pressed ? HIS_PRESSED : resting, &rect,
                              nullptr);
        return;
    }
    if (pressed) win::fillRect(m_dc, rect, m_style.currentCellColor);
    const int inset = scaledY(SeparatorInset);
    const win::Rect separator(rect.right - 1, rect.top + inset, rect.right, rect.bottom - inset);
    win::fillRect(m_dc, separator, m_style.edgeShadowColor);
    win::fillRect(m_dc, separator.moved(1, 0), m_style.edgeLightColor);
}

void ListPainter::paintHeaderContent(int position, const win::Rect& rect, bool withSortArrow) const
{
    const ListColumn& column = *m_model.columns().at(position);
    const SortOrder order = m_model.sortOrder();
    win::Rect content = cellContentRect(rect, position).moved(0, scaledY(1));
    content.right -= scaledX(1);

    const int arrowSpace = scaledX(SortArrowSpace);
    if (withSortArrow && m_model.settings().sortingEnabled && order.sortState != SortState::Unsorted &&
        order.sortedColumn == column.dataIndex && !column.fixedWidth && column.width > arrowSpace) {
        content.right -= arrowSpace;
        const ListImage arrow = order.sortState == SortState::Ascending ? ListImage::ArrowDown : ListImage::ArrowUp;
        const win::Point at(content.right + scaledX(CellImageGap),
                            (rect.height() - win::iconSize(m_style.ownImages).cy) / 2);
        drawImage(m_dc, m_style.ownImages, static_cast<int>(arrow), at, rect);
    }
    content = paintImage(column.image, !column.title.empty(), rect.deflated(scaledX(2), 0), content);
    paintText(column.title, content, m_style.listFont.get(), m_style.textColor, column.flags);
}

void ListPainter::paintLiftedHeader(int column, const win::Rect& rect) const
{
    const win::SavedDc saved(m_dc);
    win::fillRect(m_dc, rect, m_style.headerFaceColor);
    if (isThemed())
        ::DrawThemeBackground(m_style.headerTheme.get(), m_dc, HP_HEADERITEM, HIS_PRESSED, &rect, nullptr);
    else
        paintRaisedFrame(rect);
    paintHeaderContent(column, rect, false);
}

void ListPainter::paintRaisedFrame(const win::Rect& rect) const
{
    win::frameRect(m_dc, rect, m_style.edgeShadowColor);
    win::fillRect(m_dc, {rect.topLeft(), {rect.width() - 1, 1}}, m_style.edgeLightColor);
    win::fillRect(m_dc, {rect.topLeft(), {1, rect.height() - 1}}, m_style.edgeLightColor);
}

win::Rect ListPainter::paintImage(int image, bool hasText, const win::Rect& cell, win::Rect content) const
{
    if (image == NoIndex || !m_style.sharedImages) return content;
    const win::Size size = win::iconSize(m_style.sharedImages);
    const win::Point centred = win::Rect({}, size).centeredOn(cell).topLeft();
    drawImage(m_dc, m_style.sharedImages, image, {hasText ? content.left : centred.x, centred.y}, cell);
    content.left += size.cx + scaledX(CellImageGap);
    return content;
}

void ListPainter::paintText(std::wstring_view text, const win::Rect& rect, HFONT font, COLORREF color,
                            ListCellFlag flags) const
{
    if (text.empty() || rect.isEmpty()) return;
    UINT alignment = hasAny(flags, ListCellFlag::AlignRight) ? DT_RIGHT : DT_LEFT;
    if (hasAny(flags, ListCellFlag::AlignCenter)) alignment = DT_CENTER;
    ::SelectObject(m_dc, font);
    ::SetTextColor(m_dc, color);
    ::SetBkMode(m_dc, TRANSPARENT);
    win::drawText(m_dc, text, rect, alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
