// The base of every window that handles messages, whether it creates the window or takes over an existing one.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <memory>

namespace win {

struct WindowClass {
    const wchar_t* name = nullptr;
    UINT style = CS_DBLCLKS;
    /// A COLOR_ index to erase with, or -1 for a window that paints all of itself.
    int background = -1;
    /// The class to superclass, such as L"EDIT": it gets declined messages and supplies style, cursor and background.
    const wchar_t* base = nullptr;
};

/// Registers the class unless it is known. `Window::create` does so itself; a dialog template needs it beforehand.
bool registerClass(const WindowClass& windowClass);

inline constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct CreateParams {
    HWND parent = nullptr;
    Rect bounds = {};
    DWORD style = ChildStyle;
    DWORD exStyle = 0;
    /// The control id of a child.
    Id id = 0;
    const wchar_t* text = L"";
    /// The menu bar of a top-level window, which takes it over.
    HMENU menu = nullptr;
    /// Lets the system place and size a top-level window, in place of `bounds`.
    bool defaultBounds = false;
};

/// Creates a window of a registered class with no object behind it, such as a button. Its parent will destroy it.
WindowRef createControl(const wchar_t* className, const CreateParams& params);

/// Passes WM_COMMAND, WM_NOTIFY and the other messages by which controls address their parent on to `target`.
Result forwardNotification(const Message& message, WindowRef target);

struct WindowLink;

/// Turns false when the watched window or its object is gone. A handler that calls out (a notification, a modal
/// dialog, a change of focus) takes one first and touches no member once it is false.
class LifeWatch {
public:
    explicit operator bool() const;

private:
    friend class Window;
    explicit LifeWatch(std::shared_ptr<const WindowLink> link) : m_link(std::move(link)) {}

    std::shared_ptr<const WindowLink> m_link;
};

/// The window and the object may each be destroyed at any time, also from within a handler. `hwnd()` is null
/// before there is a window and after it is gone; the object can then create or subclass another one.
/// An exception that leaves a handler goes to `reportException`, never into the platform.
class Window : public WindowRef {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    /// Destroys a window that it created and lets go of a subclassed one. No handler runs any more, so a class
    /// that needs its WM_DESTROY calls `destroy` in its own destructor.
    virtual ~Window();

    [[nodiscard]] bool create(const WindowClass& windowClass, const CreateParams& params);
    /// Handles the messages of an existing window of this thread. Fails when an object does so already.
    [[nodiscard]] bool subclass(HWND hwnd);
    void unsubclass();
    void destroy();

    [[nodiscard]] LifeWatch watch() const { return LifeWatch(m_link); }
    /// The object behind a window of this thread, or null.
    static Window* fromHandle(HWND hwnd);

protected:
    /// Decodes and routes. An override ends by calling its base class; what all decline gets default processing.
    virtual Result onMessage(const Message&) { return Declined; }
    /// A notification of this control (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR...) that
    /// the object of its parent window has declined.
    virtual Result onReflected(const Message&) { return Declined; }
    /// What the window would do without this object, for handlers that act after it.
    LRESULT defaultProcessing(const Message& message);

    /// Lets the next window that this thread creates find its object on its very first message.
    class Creation {
    public:
        explicit Creation(Window& window);
        Creation(const Creation&) = delete;
        Creation& operator=(const Creation&) = delete;
        ~Creation();

        /// Gives the window to the object that waits for one; false when none does.
        static bool claim(HWND hwnd);
    };

private:
    friend bool registerClass(const WindowClass& windowClass);
    static LRESULT CALLBACK classProcedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK procedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam);
    static Result dispatch(const WindowLink& link, const Message& message);

    std::shared_ptr<WindowLink> m_link;
    bool m_ownsWindow = false;
};

} // namespace win
