/*
 * Paints the background of a chart by copying from off-screen strips that it fills on demand.
 * `draw` first makes sure that the strips span the view, then copies one band for each visible row
 * and one for the header. Every strip remembers which range it has painted, so scrolling within
 * the span only paints what is new. Changes to the scale, the colours, the day or the milestones
 * must empty those ranges or the strips, or old pixels would be copied.
 */
#include "vu-ta/charts/ChartBackdrop.h"

#include "basekit/Calendar.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <iterator>
#include <utility>

void ChartBackdrop::invalidate()
{
    m_strips = {};
    // No view with a width fits into an empty span, so the next `draw` sets up a new one.
    m_span = {};
}

std::set<unsigned> ChartBackdrop::setMilestoneDays(std::set<unsigned> days)
{
    std::set<unsigned> changed;
    // Going from days 3 and 5 to 5 and 8 gives 3 and 8; day 5 keeps its marker and needs no
    // repaint.
    std::ranges::set_symmetric_difference(m_milestoneDays, days, std::inserter(changed, changed.end()));
    if (changed.empty()) return changed;

    m_milestoneDays = std::move(days);
    // The header has no markers and stays valid. The row strips keep their bitmaps and are only
    // painted again.
    for (const Look look : {Look::Row, Look::MarkedRow})
        m_strips[static_cast<std::size_t>(look)].painted = {};
    return changed;
}

void ChartBackdrop::draw(HDC dc, const win::Rect& area, int clientWidth, win::Point scroll)
{
    const unsigned today = Calendar::today();
    // `m_today` starts at 0, so the first call comes through here as well.
    if (std::exchange(m_today, today) != today) invalidate();
    moveStripsTo({scroll.x + std::min<int>(area.left, 0), scroll.x + std::max<int>(area.right, clientWidth)});

    const int header = m_ui.getDoubleLineHeight();
    const int line = m_ui.getLineHeight();
    const win::Rect rowsArea = area.intersection({area.left, header, area.right, area.bottom});
    const auto topOf = [&](int row) { return header + row * line - scroll.y; };
    // Starts with the row that the top edge cuts: with a header of 40, lines of 20 and a vertical
    // scroll of 50, row 0 is at -10 and the loop begins at 50 / 20 = row 2. It runs to the bottom
    // of the area whatever the number of rows, so the space below the last row is covered too.
    for (int row = std::max<int>(rowsArea.top - topOf(0), 0) / line; topOf(row) < rowsArea.bottom; ++row) {
        const bool marked = row == m_rows.getCurrentRow() || row == m_rows.getDropTargetRow();
        drawBand(dc, marked ? Look::MarkedRow : Look::Row, {area.left, topOf(row), area.right, topOf(row + 1)},
                 rowsArea, scroll.x);
    }
    drawBand(dc, Look::Header, {area.left, 0, area.right, header}, area, scroll.x);
}

void ChartBackdrop::moveStripsTo(XRange view)
{
    if (view.left >= m_span.left && view.right <= m_span.right) return;
    m_strips = {};
    // One view's width is added on each side: a view from 1000 to 1800 gives 200 to 2600, so the
    // strips last for 800 pixels of scrolling either way.
    m_span = {view.left - view.width(), view.right + view.width()};
}

// `band` is the whole height of a row or of the header, of which only the part in `area` is drawn.
void ChartBackdrop::drawBand(HDC dc, Look look, const win::Rect& band, const win::Rect& area, int scrollX)
{
    const win::Rect target = band.intersection(area);
    if (target.isEmpty()) return;
    const XRange wanted{target.left + scrollX, target.right + scrollX};

    Strip& strip = m_strips[static_cast<std::size_t>(look)];
    if (!strip.pixels) {
        // The window origin lets the strip be painted in content coordinates, with the span's left
        // edge at pixel 0.
        strip = {win::MemoryDc({m_span.width(), band.height()}, dc), {}};
        ::SetWindowOrgEx(strip.pixels, m_span.left, 0, nullptr);
    }
    if (strip.pixels) {
        paintStrip(strip.pixels, look, strip.painted, wanted);
        win::copyPixels(dc, target, strip.pixels, {wanted.left, target.top - band.top});
    } else {
        // Without a bitmap the band is painted straight into the target. The strip is then set up
        // anew for each band, which empties its painted range, so nothing is skipped as already
        // done.
        const win::ClipScope clip(dc, target);
        ::OffsetWindowOrgEx(dc, scrollX, -band.top, nullptr);
        paintStrip(dc, look, strip.painted, wanted);
    }
}

void ChartBackdrop::paintStrip(HDC dc, Look look, PaintedRange& painted, XRange wanted) const
{
    const win::Rect stretch(wanted.left, 0, wanted.right, 0);
    if (look == Look::Header) {
        const unsigned weeks = weeksPerLabel(m_scale, m_ui.getLabelWidth(WeekLabelFormat::NumberAndYear));
        drawTimeScaleHeader(m_ui, dc, painted, m_scale, stretch, {}, weeks);
    } else if (drawDayColumns(m_ui, dc, painted, m_scale, stretch, {}, look == Look::MarkedRow)) {
        // Markers lie on top of the day columns, so they follow whenever columns have been
        // painted.
        drawMilestoneMarkers(dc, painted);
    }
}

void ChartBackdrop::drawMilestoneMarkers(HDC dc, PaintedRange range) const
{
    constexpr int Overhang = 2; // of a marker in a day of one pixel
    const auto first = m_milestoneDays.lower_bound(m_scale.xToDay(range.from - Overhang));
    const auto end = m_milestoneDays.upper_bound(m_scale.xToDay(range.to));
    for (auto day = first; day != end; ++day) {
        const XRange column = dayColumn(m_scale, *day);
        win::fillRect(dc, {column.left, 0, column.right, m_ui.getLineHeight()},
                      m_ui.getBrush(UiColor::MilestoneMarker));
    }
}
