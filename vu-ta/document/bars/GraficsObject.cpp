#include "vu-ta/document/bars/GraficsObject.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <algorithm>
#include <utility>

void GraficsObject::layout(const BarContext& context, int row, unsigned revision)
{
    const LayoutKey key{context.scale, row, revision};
    if (std::exchange(m_laidOutFor, key) == key) return;

    constexpr int LabelOverhang = 5; // of a shadow or of italics
    const int overhang = context.model.getUiResources().scaleX(LabelOverhang);
    const Shape shape = measure(context, row);
    m_invalidRect = m_invalidRect.united(m_paintRect);
    m_hitRect = m_paintRect = shape.rect;
    if (shape.labelWidth == 0) return;
    m_paintRect.right = std::max<int>(shape.rect.right, shape.rect.left + shape.labelWidth) + overhang;
    m_widestLabel = std::max(m_widestLabel, shape.labelWidth + overhang);
}

win::Rect GraficsObject::takeInvalidRect(win::Point scroll)
{
    return toClient(m_paintRect.united(std::exchange(m_invalidRect, {})), scroll);
}

win::Rect GraficsObject::toClient(const win::Rect& content, win::Point scroll) const
{
    win::Rect client = content.moved(-scroll);
    // The label of a bar that reaches into view from the left starts at the edge of the view.
    if (client.left < 0 && client.right > 0) client.right = std::max<int>(client.right, m_widestLabel);
    return client;
}
