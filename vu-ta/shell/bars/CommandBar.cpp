#include "vu-ta/shell/bars/CommandBar.h"

#include "basekit/Text.h"
#include "vu-ta/controls/drawing/UiResources.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT OpenByKeyMessage = WM_APP + 1; // wParam: the button

/// The bar whose menus the hooks serve; a program has one.
CommandBar* s_bar = nullptr;

/// Buttons are numbered from 1, in the order of the menus.
int buttonIdOf(int index)
{
    return index + 1;
}

int indexOfButtonId(int id)
{
    return id - 1;
}

BOOL CALLBACK countShownMenu(HWND window, LPARAM count)
{
    wchar_t name[8]{};
    ::GetClassNameW(window, name, std::size(name));
    if (std::wstring_view(name) == L"#32768" && ::IsWindowVisible(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

/// The popup that a button opened and the submenus that are open below it.
int shownMenus()
{
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), countShownMenu, reinterpret_cast<LPARAM>(&count));
    return count;
}

bool isModifier(UINT key)
{
    return key == VK_SHIFT || key == VK_CONTROL;
}

} // namespace

CommandBar::~CommandBar()
{
    if (s_bar == this) s_bar = nullptr;
}

bool CommandBar::create(HWND rebar, HWND frame, win::UniqueMenu menu)
{
    constexpr DWORD Style =
        win::ChildStyle | TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (!menu || !Window::create({.name = TOOLBARCLASSNAMEW}, {.parent = rebar, .style = Style})) return false;
    m_menu = std::move(menu);
    m_frame = frame;

    send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    send(TB_SETUNICODEFORMAT, TRUE);
    send(TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    send(WM_SETFONT, win::toWParam(getUiResources().getSystemFont()), FALSE);

    const win::MenuRef bar = m_menu.get();
    std::vector<std::wstring> texts(static_cast<size_t>(std::max(bar.count(), 0)));
    std::vector<TBBUTTON> buttons(texts.size());
    for (int index = 0; index < std::ssize(texts); ++index) {
        texts[index] = bar.textAt(index);
        buttons[index] = {.iBitmap = I_IMAGENONE,
                          .idCommand = buttonIdOf(index),
                          .fsState = TBSTATE_ENABLED,
                          .fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE,
                          .iString = reinterpret_cast<INT_PTR>(texts[index].c_str())};
    }
    send(TB_ADDBUTTONSW, buttons.size(), win::toLParam(buttons.data()));

    s_bar = this;
    m_keyMenuHook.reset(::SetWindowsHookExW(WH_CBT, &keyMenuHook, nullptr, ::GetCurrentThreadId()));
    return m_keyMenuHook.get() != nullptr;
}

int CommandBar::buttonCount() const
{
    return static_cast<int>(send(TB_BUTTONCOUNT));
}

int CommandBar::buttonAt(win::Point screen) const
{
    const win::Point client = toClient(screen);
    if (!clientRect().contains(client)) return -1;
    const int index = static_cast<int>(send(TB_HITTEST, 0, win::toLParam(&client)));
    return index < buttonCount() ? index : -1;
}

int CommandBar::findMnemonic(wchar_t letter) const
{
    const win::MenuRef bar = m_menu.get();
    for (int index = 0; index < bar.count(); ++index) {
        const wchar_t mnemonic = win::mnemonicOf(bar.textAt(index));
        if (mnemonic && equalsNoCase({&mnemonic, 1}, {&letter, 1})) return index;
    }
    return -1;
}

int CommandBar::neighbour(int index, int step) const
{
    const int count = buttonCount();
    return count > 0 ? (index + step + count) % count : -1;
}

LRESULT CALLBACK CommandBar::keyMenuHook(int code, WPARAM wParam, LPARAM lParam)
{
    // The system calls this for Alt alone, F10 and Alt with a letter, once it has found that no control takes them.
    const bool isKeyMenu = code == HCBT_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU;
    if (isKeyMenu && s_bar && s_bar->onKeyMenu(static_cast<wchar_t>(lParam))) return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CommandBar::onKeyMenu(wchar_t letter)
{
    if (!hwnd() || ::GetActiveWindow() != m_frame || !m_frame.isEnabled() || m_open >= 0) return false;
    if (letter == L' ') return false; // the window menu
    if (letter == 0) {
        if (m_entered)
            leave();
        else
            enter(0);
        return true;
    }
    if (const int index = findMnemonic(letter); index >= 0)
        post(OpenByKeyMessage, static_cast<WPARAM>(index)); // once the system is done with the key
    else
        ::MessageBeep(0);
    return true;
}

void CommandBar::enter(int index)
{
    m_entered = true;
    setHot(index);
}

void CommandBar::leave()
{
    m_entered = false;
    setHot(-1);
}

void CommandBar::setHot(int index)
{
    m_hot = index;
    if (hwnd()) send(TB_SETHOTITEM, static_cast<WPARAM>(index));
}

bool CommandBar::preTranslateMessage(const MSG& message)
{
    const bool isKeyUp = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if (isKeyUp && m_swallowedKeyUp && message.wParam == std::exchange(m_swallowedKeyUp, 0)) return true;
    if (!m_entered) return false;

    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return onKey(message);
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR: return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: leave(); return false;
    default: return false;
    }
}

bool CommandBar::onKey(const MSG& message)
{
    const auto key = static_cast<UINT>(message.wParam);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: setHot(neighbour(m_hot, key == VK_LEFT ? -1 : 1)); return true;
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN: open(m_hot, true); return true;
    case VK_ESCAPE: leave(); return true;
    case VK_MENU:
    case VK_F10:
        leave();
        m_swallowedKeyUp = key;
        return true;
    default: break;
    }
    const auto letter = static_cast<wchar_t>(::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR));
    if (const int index = letter ? findMnemonic(letter) : -1; index >= 0)
        open(index, true);
    else if (!isModifier(key))
        ::MessageBeep(0);
    return true;
}

win::Result CommandBar::onMessage(const win::Message& message)
{
    switch (message.id) {
    case OpenByKeyMessage: open(static_cast<int>(message.wParam), true); return win::Handled;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int index = buttonAt(toScreen(message.point()));
        if (index < 0) return win::Declined;
        leave();
        open(index, false);
        return win::Handled;
    }
    default: return win::Declined;
    }
}

win::Result CommandBar::onReflected(const win::Message& message)
{
    if (!m_entered || message.id != WM_NOTIFY || message.record<NMHDR>().code != TBN_HOTITEMCHANGE)
        return win::Declined;
    const NMTBHOTITEM& change = message.record<NMTBHOTITEM>();
    // As on a menu bar, the button stays lit when the pointer leaves it for no other.
    if (change.dwFlags & HICF_LEAVING) return TRUE;
    if (const int index = indexOfButtonId(change.idNew); index >= 0 && index < buttonCount()) m_hot = index;
    return win::Declined;
}

void CommandBar::open(int index, bool byKey)
{
    if (index < 0 || index >= buttonCount() || m_open >= 0) return;
    m_entered = false;
    const UniqueHandle<HHOOK, &::UnhookWindowsHookEx> hook(
        ::SetWindowsHookExW(WH_MSGFILTER, &menuMessageHook, nullptr, ::GetCurrentThreadId()));
    const win::LifeWatch alive = watch();
    m_next.reset();
    std::optional<OpenRequest> request = OpenRequest{index, byKey};
    while (request && alive) {
        track(*request);
        request = std::exchange(m_next, std::nullopt);
    }
}

void CommandBar::track(OpenRequest request)
{
    const win::MenuRef popup = win::MenuRef(m_menu.get()).submenuAt(request.index);
    if (!popup) return;
    m_open = request.index;
    m_escaped = false;
    m_selectedOpensMenu = false;
    setHot(-1);
    send(TB_PRESSBUTTON, buttonIdOf(request.index), TRUE);

    win::Rect button;
    send(TB_GETITEMRECT, static_cast<WPARAM>(request.index), win::toLParam(&button));
    button = toScreen(button);
    // The menu takes this for its first key, which selects its first item as a menu bar does.
    if (request.byKey) m_frame.post(WM_KEYDOWN, VK_DOWN);
    TPMPARAMS avoided{.cbSize = sizeof avoided, .rcExclude = button};
    ::TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, button.left, button.bottom,
                       m_frame, &avoided);

    if (!hwnd()) return;
    send(TB_PRESSBUTTON, buttonIdOf(request.index), FALSE);
    m_open = -1;
    if (m_escaped && !m_next) enter(request.index);
}

void CommandBar::onMenuSelect(const win::Message& message)
{
    constexpr UINT Closed = 0xFFFF;
    const UINT flags = HIWORD(message.wParam);
    if (m_open < 0 || (flags == Closed && message.lParam == 0)) return;
    m_selectedOpensMenu = flags & MF_POPUP;
}

LRESULT CALLBACK CommandBar::menuMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && s_bar && s_bar->onMenuMessage(*reinterpret_cast<const MSG*>(lParam))) return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A menu bar lets the pointer and the arrow keys go on to the next menu; a popup menu knows nothing of it.
bool CommandBar::onMenuMessage(const MSG& message)
{
    if (m_open < 0) return false;
    switch (message.message) {
    case WM_MOUSEMOVE: {
        const int index = buttonAt(message.pt);
        if (index < 0 || index == m_open) return false;
        switchTo(index, false);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int index = buttonAt(message.pt);
        if (index < 0) return false;
        // The menu's own button closes it, rather than letting the press through to open it again.
        if (index == m_open)
            ::EndMenu();
        else
            switchTo(index, false);
        return true;
    }
    case WM_KEYDOWN:
        if (message.wParam == VK_LEFT && shownMenus() <= 1) {
            switchTo(neighbour(m_open, -1), true);
            return true;
        }
        if (message.wParam == VK_RIGHT && !m_selectedOpensMenu) {
            switchTo(neighbour(m_open, 1), true);
            return true;
        }
        if (message.wParam == VK_ESCAPE && shownMenus() <= 1) m_escaped = true;
        return false;
    default: return false;
    }
}

void CommandBar::switchTo(int index, bool byKey)
{
    m_next = OpenRequest{index, byKey};
    ::EndMenu();
}
