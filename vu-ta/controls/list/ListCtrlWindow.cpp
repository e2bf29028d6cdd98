// The life of the list's window and the routing of its messages.

#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/controls/list/ListPainter.h"
#include "vu-ta/controls/list/ListParts.h"
#include "vu-ta/controls/list/ListTimer.h"
#include "vu-ta/win/DeviceContext.h"

namespace {

// CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK to the list; without it a double click
// arrives as two plain presses.
constexpr win::WindowClass ListClass{
    .name = ListCtrlClassName, .style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, .background = COLOR_WINDOW};

} // namespace

// The parts hold on to the model, so `m_model` has to stay declared before `m_parts`: it is then
// built before them and outlives them.
CListImpl::CListImpl() : m_parts(std::make_unique<Parts>(*this, m_model))
{
    win::registerClass(ListClass);
}

CListImpl::~CListImpl()
{
    // Edits are dropped here, not committed. A commit calls the virtual getCellObject, which no
    // longer reaches a derived class once this destructor runs.
    m_parts->editing.cancelFrom(0);
    // The collaborators go next, and their windows must not reach this object while they do.
    destroy();
}

// Does not call initialize itself: WM_CREATE arrives while the window is being created, and
// onMessage does it there.
bool CListImpl::create(const win::CreateParams& params)
{
    return Window::create(ListClass, params);
}

// The control already exists and has had its WM_CREATE, so initialize has to be called directly.
bool CListImpl::subclassWindow(HWND control)
{
    return subclass(control) && initialize();
}

bool CListImpl::initialize()
{
    // Comes first, so that a failure leaves the window styles and the drop target untouched.
    if (!m_parts->style.loadMetrics(hwnd())) return false;
    modifyStyle(WS_BORDER, WS_CLIPCHILDREN);
    modifyExStyle(WS_EX_CLIENTEDGE, WS_EX_STATICEDGE);
    m_parts->columnDrag.registerTarget();
    m_parts->scroller.updateScrollBars();
    return true;
}

// The columns are cleared last because destroyEditors walks them to find the custom editors it has
// to close.
void CListImpl::onDestroy()
{
    m_parts->mouse.cancel();
    m_parts->columnDrag.revokeTarget();
    m_parts->hover.destroyTips();
    m_parts->editing.destroyEditors();
    m_model.columns().clear();
}

void CListImpl::onSettingsChanged()
{
    closeOverlays();
    m_parts->hover.destroyTips();
    // When the metrics cannot be loaded, the scroll bars stay as they are.
    if (m_parts->style.loadMetrics(hwnd())) m_parts->scroller.updateScrollBars();
}

win::Result CListImpl::onMessage(const win::Message& message)
{
    // The number of a registered message is known only at run time, so it cannot be a case label
    // below.
    if (message.id == ListEditItemMessage)
        return editItem(static_cast<int>(message.wParam), static_cast<int>(message.lParam));

    switch (message.id) {
    // A result of -1 makes Windows give up the creation, so create fails when initialize does.
    case WM_CREATE: return initialize() ? 0 : -1;
    case WM_DESTROY: onDestroy(); return win::Declined;
    case WM_GETFONT: return win::toLParam(m_parts->style.listFont.get());
    // In a dialog, the arrow keys would otherwise move the focus to another control. Tab is not
    // asked for, so it still leaves the list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_FONTCHANGE:
    case WM_THEMECHANGED: onSettingsChanged(); return win::Handled;
    case WM_SETFOCUS:
    // The highlights depend on the focus, so the whole list is repainted when it comes or goes.
    case WM_KILLFOCUS: invalidate(); return win::Handled;
    case ListScroller::UpdateMessage: m_parts->scroller.updateIfScheduled(); return win::Handled;
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: return onScrollMessage(message);
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_CANCELMODE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return onMouseMessage(message);
    case WM_KEYDOWN: return m_parts->keyboard.onKeyDown(message.key());
    case WM_SYSKEYDOWN: m_parts->hover.hideTitleTip(); return win::Declined;
    case WM_TIMER: return onTimer(message.timerId());
    case WM_NOTIFY: return m_parts->editing.onNotify(message.record<NMHDR>());
    case WM_PAINT:
    // A scheduled update is carried out before painting, so that the rows are not drawn with an
    // outdated layout. Erasing enters below this step and does without it.
    case WM_PRINTCLIENT: m_parts->scroller.updateIfScheduled(); [[fallthrough]];
    case WM_ERASEBKGND:
        return win::paintBuffered(hwnd(), message, [this](HDC dc, const win::Rect& area) { paint(dc, area); });
    default: return Window::onMessage(message);
    }
}

win::Result CListImpl::onScrollMessage(const win::Message& message)
{
    closeOverlays();
    ListScroller& scroller = m_parts->scroller;
    switch (message.id) {
    case WM_SIZE: scroller.updateScrollBars(); break;
    case WM_HSCROLL: scroller.onHorizontalScroll(message.scrollCode()); break;
    case WM_VSCROLL: scroller.onVerticalScroll(message.scrollCode()); break;
    case WM_MOUSEWHEEL: scroller.onWheel(message.wheelDelta()); break;
    }
    return win::Handled;
}

win::Result CListImpl::onMouseMessage(const win::Message& message)
{
    ListMouse& mouse = m_parts->mouse;
    ListHover& hover = m_parts->hover;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN, so
    // it needs the same preparation. The animation is stopped and the overlays are closed before
    // the press is handled further down.
    if (message.id == WM_LBUTTONDOWN || message.id == WM_LBUTTONDBLCLK || message.id == WM_RBUTTONDOWN) {
        m_parts->scroller.stopAnimation();
        closeOverlays();
        setFocus();
    }

    switch (message.id) {
    case WM_MOUSEMOVE:
        // The mouse part has the first claim on a move; hovering sees only the moves that it does
        // not use.
        if (!mouse.onMove(message.point(), message.keys())) hover.onMove(message.point());
        break;
    case WM_MOUSELEAVE: hover.onLeave(); break;
    case WM_CANCELMODE:
        mouse.cancel();
        hover.hideTitleTip();
        // Declined although both parts have reacted, so that the default handling of the message
        // can still take place.
        return win::Declined;
    case WM_LBUTTONDOWN: mouse.onLeftDown(message.point(), message.keys()); break;
    case WM_LBUTTONUP: mouse.onLeftUp(message.point(), message.keys()); break;
    case WM_LBUTTONDBLCLK: mouse.onDoubleClick(message.point()); break;
    case WM_RBUTTONDOWN: mouse.onRightDown(message.point(), message.keys()); break;
    case WM_RBUTTONUP: mouse.onRightUp(message.point()); break;
    }
    return win::Handled;
}

win::Result CListImpl::onTimer(int id)
{
    switch (static_cast<ListTimer>(id)) {
    case ListTimer::ShrinkColumn:
    // Both timers end in the same handler, which is not told which of them fired.
    case ListTimer::BandScroll: m_parts->mouse.onTimer(); return win::Handled;
    case ListTimer::SmoothScroll: m_parts->scroller.stepAnimation(); return win::Handled;
    }
    return win::Declined;
}

void CListImpl::paint(HDC dc, const win::Rect& area) const
{
    // An open editor has the focus in place of the list, so editing counts as focused; otherwise
    // the selection would look inactive during an edit.
    const ListHighlights highlights{.focused = hasFocus() || isEditing(),
                                    .editing = isEditing(),
                                    .pressedHeaderColumn = m_parts->mouse.pressedHeaderColumn(),
                                    .hotHeaderColumn = m_parts->hover.hotHeaderColumn(),
                                    .hotCell = m_parts->hover.hotCell(),
                                    .band = m_parts->mouse.band(),
                                    .scrollLag = m_parts->scroller.scrollLag()};
    ListPainter(dc, m_model, m_parts->style, layout(), highlights).paint(area);
}
