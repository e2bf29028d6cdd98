#include "vu-ta/win/DialogResize.h"

#include "basekit/Text.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Window.h"

#include <algorithm>

namespace win {
namespace {

constexpr int SizeGripId = 0xE801;
constexpr int PerMille = 1000;

using Edge = LONG RECT::*;
constexpr Edge Left = &RECT::left;
constexpr Edge Top = &RECT::top;
constexpr Edge Right = &RECT::right;
constexpr Edge Bottom = &RECT::bottom;

struct EdgeRule {
    AnchorKind stretch;
    AnchorKind move;
    Edge own;
    Edge reference;
};

using enum AnchorKind;
constexpr EdgeRule EdgeRules[] = {
    {LeftToLeft, MoveLeftToLeft, Left, Left},    {LeftToRight, MoveLeftToRight, Left, Right},
    {RightToLeft, MoveRightToLeft, Right, Left}, {RightToRight, MoveRightToRight, Right, Right},
    {TopToTop, MoveTopToTop, Top, Top},          {TopToBottom, MoveTopToBottom, Top, Bottom},
    {BottomToTop, MoveBottomToTop, Bottom, Top}, {BottomToBottom, MoveBottomToBottom, Bottom, Bottom},
};

bool followsGrowth(AnchorKind kind)
{
    return kind < RightAtPerMille;
}

/// Changes only the edges that the flags speak of, so that other rules may place the rest.
Rect followGrowth(Rect rect, AnchorKind flags, const Rect& initial, Size growth, const Rect& client)
{
    if (hasAny(flags, MoveRight)) rect = rect.moved(initial.left + growth.cx - rect.left, 0);
    if (hasAny(flags, MoveDown)) rect = rect.moved(0, initial.top + growth.cy - rect.top);
    if (hasAny(flags, Widen)) rect.right = initial.right + growth.cx;
    if (hasAny(flags, Heighten)) rect.bottom = initial.bottom + growth.cy;
    if (hasAny(flags, CenterHorizontally)) rect = rect.moved(rect.centeredOn(client).left - rect.left, 0);
    if (hasAny(flags, CenterVertically)) rect = rect.moved(0, rect.centeredOn(client).top - rect.top);
    return rect;
}

Rect placeEdge(Rect rect, const Anchor& anchor, const Rect& reference, Size dpi)
{
    const int dx = ::MulDiv(anchor.value, dpi.cx, DesignDpi);
    const int dy = ::MulDiv(anchor.value, dpi.cy, DesignDpi);
    if (anchor.kind == RightAtPerMille) rect.right = reference.left + reference.width() * anchor.value / PerMille;
    if (anchor.kind == MoveMiddleToMiddle) return rect.moved(0, rect.centeredOn(reference).top + dy - rect.top);

    for (const EdgeRule& rule : EdgeRules) {
        const bool horizontal = rule.own == Left || rule.own == Right;
        const int shift = reference.*rule.reference + (horizontal ? dx : dy) - rect.*rule.own;
        if (anchor.kind == rule.stretch) rect.*rule.own += shift;
        if (anchor.kind == rule.move) rect = horizontal ? rect.moved(shift, 0) : rect.moved(0, shift);
    }
    return rect;
}

bool isHollowFrame(WindowRef control)
{
    const std::wstring className = control.className();
    if (equalsNoCase(className, L"Button")) return (control.style() & BS_TYPEMASK) == BS_GROUPBOX;
    const DWORD type = control.style() & SS_TYPEMASK;
    return equalsNoCase(className, L"Static") &&
           (type == SS_ETCHEDFRAME || type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME);
}

/// Stops the flicker of erasing under the controls, except for frames, whose inside nobody else would paint.
void clipChildren(WindowRef dialog)
{
    dialog.modifyStyle(0, WS_CLIPCHILDREN);
    for (WindowRef child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (isHollowFrame(child)) child.modifyExStyle(0, WS_EX_TRANSPARENT);
}

Rect gripRect(const Rect& client)
{
    return {client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.bottom - ::GetSystemMetrics(SM_CYHSCROLL),
            client.right, client.bottom};
}

} // namespace

ControlRects applyAnchors(std::span<const Anchor> anchors, const ControlRects& initial, Size client, Size dpi)
{
    ControlRects rects = initial;
    const Size before = rects[DialogArea].size();
    const Size growth(client.cx - before.cx, client.cy - before.cy);
    const Rect area = rects[DialogArea] = Rect(Point(), client);

    // The second pass serves the rules that refer to a control which the table places later.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Anchor& anchor : anchors) {
            if (!initial.contains(anchor.control) || !rects.contains(anchor.reference)) continue;
            Rect& rect = rects[anchor.control];
            rect = followsGrowth(anchor.kind)
                       ? followGrowth(rect, anchor.kind, initial.at(anchor.control), growth, area)
                       : placeEdge(rect, anchor, rects[anchor.reference], dpi);
        }
    }
    return rects;
}

void CDialogResize::attach(WindowRef dialog, std::span<const Anchor> anchors, Options options)
{
    const bool isPage = dialog.style() & WS_CHILD;
    clipChildren(dialog);

    m_dialog = dialog;
    m_anchors = anchors;
    m_minimumSize = options.keepMinimumSize && !isPage ? dialog.windowRect().size() : Size();
    m_initial = {{DialogArea, dialog.clientRect()}};
    for (const Anchor& anchor : anchors) {
        for (const Id id : {anchor.control, anchor.reference}) {
            if (id == DialogArea) continue;
            const WindowRef control = dialog.item(id);
            if (control) m_initial.emplace(id, control.bounds());
        }
    }

    constexpr DWORD GripStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP;
    m_grip = options.sizeGrip ? createControl(L"SCROLLBAR", {.parent = dialog, .style = GripStyle, .id = SizeGripId})
                              : WindowRef();
    layout();
}

Result CDialogResize::onMessage(const Message& message)
{
    if (!m_dialog) return Declined;
    switch (message.id) {
    case WM_SIZE:
        if (message.wParam != SIZE_MINIMIZED) layout();
        return Handled;
    case WM_GETMINMAXINFO:
        if (m_minimumSize == Size()) return Declined;
        message.record<MINMAXINFO>().ptMinTrackSize = {m_minimumSize.cx, m_minimumSize.cy};
        return Handled;
    case WM_DESTROY: m_dialog = nullptr; return Declined;
    default: return Declined;
    }
}

void CDialogResize::layout() const
{
    const Rect client = m_dialog.clientRect();
    for (const auto& [id, rect] : applyAnchors(m_anchors, m_initial, client.size(), screenDpi())) {
        if (id != DialogArea && m_dialog.item(id).bounds() != rect) m_dialog.item(id).setBounds(rect);
    }
    m_grip.setBounds(gripRect(client));
    m_grip.setVisible(!::IsZoomed(m_dialog));
    m_dialog.invalidateWithChildren();
}

} // namespace win
