#include "vu-ta/win/Window.h"

#include "vu-ta/win/Exceptions.h"
#include "vu-ta/win/Runtime.h"

#include <unordered_map>
#include <utility>

namespace win {

/// Ties a window to its object. A running window procedure shares it, so that it outlives both of them.
struct WindowLink {
    HWND hwnd = nullptr;
    /// Null once the object has let go.
    Window* object = nullptr;
    /// The procedure that does the default processing.
    WNDPROC next = nullptr;
    bool destroying = false;
};

namespace {

// All windows belong to the UI thread, so none of this is guarded.
struct Registry {
    std::unordered_map<HWND, std::shared_ptr<WindowLink>> links;
    std::unordered_map<ATOM, WNDPROC> classProcedures;
    Window* awaitingWindow = nullptr;
};

Registry& registry()
{
    // Never destroyed: windows can get messages while static objects are being torn down.
    static Registry& instance = *std::make_unique<Registry>().release();
    return instance;
}

std::shared_ptr<WindowLink> findLink(HWND hwnd)
{
    const auto found = registry().links.find(hwnd);
    return found != registry().links.end() ? found->second : nullptr;
}

WNDPROC procedureOf(HWND hwnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
}

WNDPROC replaceProcedure(HWND hwnd, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

LRESULT callNext(const WindowLink& link, const Message& message)
{
    return ::CallWindowProcW(link.next, link.hwnd, message.id, message.wParam, message.lParam);
}

/// The control that a notification comes from, or null for any other message.
HWND notifyingControl(HWND parent, const Message& message)
{
    switch (message.id) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<HWND>(message.lParam);
    case WM_NOTIFY: return message.record<NMHDR>().hwndFrom;
    case WM_COMPAREITEM: return message.record<COMPAREITEMSTRUCT>().hwndItem;
    case WM_DELETEITEM: return message.record<DELETEITEMSTRUCT>().hwndItem;
    case WM_DRAWITEM: {
        const auto& request = message.record<DRAWITEMSTRUCT>();
        return request.CtlType == ODT_MENU ? nullptr : request.hwndItem;
    }
    case WM_MEASUREITEM: {
        const auto& request = message.record<MEASUREITEMSTRUCT>();
        return request.CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(request.CtlID));
    }
    default: return nullptr;
    }
}

} // namespace

bool registerClass(const WindowClass& windowClass)
{
    WNDCLASSEXW info{sizeof info};
    if (::GetClassInfoExW(moduleInstance(), windowClass.name, &info)) return true;

    info = {sizeof info};
    if (windowClass.base) {
        if (!::GetClassInfoExW(nullptr, windowClass.base, &info)) return false;
        info.style &= ~CS_GLOBALCLASS;
    } else {
        info.style = windowClass.style;
        info.lpfnWndProc = ::DefWindowProcW;
        info.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(windowClass.background) + 1);
    }
    const WNDPROC baseProcedure = std::exchange(info.lpfnWndProc, &Window::classProcedure);
    info.hInstance = moduleInstance();
    info.lpszClassName = windowClass.name;

    const ATOM atom = ::RegisterClassExW(&info);
    if (atom) registry().classProcedures[atom] = baseProcedure;
    return atom != 0;
}

WindowRef createControl(const wchar_t* className, const CreateParams& params)
{
    const Point origin = params.defaultBounds ? Point(CW_USEDEFAULT, CW_USEDEFAULT) : params.bounds.topLeft();
    const Size size = params.defaultBounds ? Size(CW_USEDEFAULT, CW_USEDEFAULT) : params.bounds.size();
    const HMENU menuOrId =
        params.style & WS_CHILD ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id)) : params.menu;
    return ::CreateWindowExW(params.exStyle, className, params.text, params.style, origin.x, origin.y, size.cx, size.cy,
                             params.parent, menuOrId, moduleInstance(), nullptr);
}

Result forwardNotification(const Message& message, WindowRef target)
{
    const bool isNotification = message.id == WM_COMMAND || notifyingControl(nullptr, message);
    return isNotification && target ? Result(target.send(message)) : Declined;
}

LifeWatch::operator bool() const
{
    return m_link && m_link->object;
}

Window::Creation::Creation(Window& window)
{
    registry().awaitingWindow = &window;
}

Window::Creation::~Creation()
{
    registry().awaitingWindow = nullptr;
}

bool Window::Creation::claim(HWND hwnd)
{
    Window* const window = std::exchange(registry().awaitingWindow, nullptr);
    if (!window || !window->subclass(hwnd)) return false;
    window->m_ownsWindow = true;
    return true;
}

Window::~Window()
{
    const HWND owned = m_ownsWindow && !m_link->destroying ? m_hwnd : nullptr;
    unsubclass();
    if (owned) ::DestroyWindow(owned);
}

bool Window::create(const WindowClass& windowClass, const CreateParams& params)
{
    if (m_hwnd || !registerClass(windowClass)) return false;
    const Creation creation(*this);
    const HWND hwnd = createControl(windowClass.name, params);
    // A class that is not ours, such as a plain "EDIT", has not claimed the window for this object.
    if (hwnd && registry().awaitingWindow == this) return Creation::claim(hwnd);
    return hwnd != nullptr;
}

bool Window::subclass(HWND hwnd)
{
    if (m_hwnd || fromHandle(hwnd)) return false;
    const std::shared_ptr<WindowLink> abandoned = findLink(hwnd);
    const WNDPROC next = abandoned ? abandoned->next : replaceProcedure(hwnd, &procedure);
    if (!next) return false;

    m_link = std::make_shared<WindowLink>(WindowLink{hwnd, this, next});
    registry().links[hwnd] = m_link;
    m_hwnd = hwnd;
    return true;
}

void Window::unsubclass()
{
    const std::shared_ptr<WindowLink> link = std::exchange(m_link, nullptr);
    if (!link) return;
    link->object = nullptr;
    m_hwnd = nullptr;
    m_ownsWindow = false;

    // Under someone else's subclass the link has to stay, passing messages on until the window goes.
    if (procedureOf(link->hwnd) != &procedure) return;
    replaceProcedure(link->hwnd, link->next);
    registry().links.erase(link->hwnd);
}

void Window::destroy()
{
    if (m_link && !std::exchange(m_link->destroying, true)) ::DestroyWindow(m_hwnd);
}

Window* Window::fromHandle(HWND hwnd)
{
    const std::shared_ptr<WindowLink> link = findLink(hwnd);
    return link ? link->object : nullptr;
}

LRESULT Window::defaultProcessing(const Message& message)
{
    return m_link ? callNext(*m_link, message) : 0;
}

// Gets only the first message of a window: it puts the base class's procedure in its own place and lets the object,
// if there is one, subclass that. So created, superclassed and subclassed windows all work alike.
LRESULT CALLBACK Window::classProcedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam)
{
    const auto base = registry().classProcedures.find(::GetClassWord(hwnd, GCW_ATOM));
    replaceProcedure(hwnd, base != registry().classProcedures.end() ? base->second : &::DefWindowProcW);
    Creation::claim(hwnd);
    return ::CallWindowProcW(procedureOf(hwnd), hwnd, id, wParam, lParam);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<WindowLink> link = findLink(hwnd);
    if (!link) return ::DefWindowProcW(hwnd, id, wParam, lParam);
    if (id == WM_DESTROY) link->destroying = true;

    const Message message{id, wParam, lParam};
    Result result = dispatch(*link, message);
    if (!result) result = link->object || ::IsWindow(hwnd) ? callNext(*link, message) : 0;

    if (id == WM_NCDESTROY) {
        if (link->object) link->object->unsubclass();
        registry().links.erase(hwnd);
    }
    return *result;
}

Result Window::dispatch(const WindowLink& link, const Message& message)
{
    try {
        if (!link.object) return Declined;
        if (const Result result = link.object->onMessage(message)) return result;
        // A handler that declined may still have destroyed the window, and with it the sender and its record.
        Window* const control = link.object ? fromHandle(notifyingControl(link.hwnd, message)) : nullptr;
        return control && control->parent() == link.hwnd ? control->onReflected(message) : Declined;
    } catch (...) {
        // An area left invalid would bring a failing paint back for ever.
        if (message.id == WM_PAINT) ::ValidateRect(link.hwnd, nullptr);
        reportException();
        return message.id == WM_CREATE ? -1 : 0;
    }
}

} // namespace win
