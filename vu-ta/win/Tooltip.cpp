/*
 * Wraps the common-controls tooltip so that callers can set a tool without knowing whether it
 * exists yet. The control finds a tool again by the owner's handle plus an id, so `create` has to
 * succeed before tools are set. From then on the methods only send messages to the control.
 */
#include "vu-ta/win/Tooltip.h"

#include "vu-ta/win/Dpi.h"

#include <commctrl.h>

#include <string>

namespace win {
namespace {

constexpr int MaxTipWidth = 600;

TOOLINFOW toolOf(HWND owner, UINT_PTR id, UINT flags)
{
    // The V2 size leaves out the last field, which version 5 of the common controls would reject.
    // TTF_SUBCLASS spares the owner from relaying mouse messages.
    return {.cbSize = static_cast<UINT>(TTTOOLINFOW_V2_SIZE), .uFlags = flags | TTF_SUBCLASS, .hwnd = owner, .uId = id};
}

void addOrChange(WindowRef tooltip, TOOLINFOW tool, std::wstring text)
{
    // The query fills a copy, or the old rectangle would overwrite the new one.
    TOOLINFOW existing = tool;
    const bool known = tooltip.send(TTM_GETTOOLINFOW, 0, toLParam(&existing));
    tool.lpszText = text.data();
    if (known) tooltip.send(TTM_NEWTOOLRECTW, 0, toLParam(&tool));
    tooltip.send(known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, toLParam(&tool));
}

} // namespace

bool Tooltip::create(HWND owner)
{
    const CreateParams params{
        .parent = owner, .style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, .exStyle = WS_EX_TOPMOST};
    if (!Window::create({.name = TOOLTIPS_CLASSW}, params)) return false;
    m_owner = owner;
    // Only a tooltip with a greatest width breaks lines.
    send(TTM_SETMAXTIPWIDTH, 0, scaleX(MaxTipWidth));
    return true;
}

void Tooltip::setTool(HWND control, std::wstring_view text)
{
    addOrChange(*this, toolOf(m_owner, reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND), std::wstring(text));
}

void Tooltip::setTool(Id area, const Rect& bounds, std::wstring_view text)
{
    TOOLINFOW tool = toolOf(m_owner, area, 0);
    tool.rect = bounds;
    addOrChange(*this, tool, std::wstring(text));
}

void Tooltip::removeTool(Id area)
{
    const TOOLINFOW tool = toolOf(m_owner, area, 0);
    send(TTM_DELTOOLW, 0, toLParam(&tool));
}

void Tooltip::setActive(bool active) const
{
    send(TTM_ACTIVATE, active);
}

void Tooltip::pop() const
{
    send(TTM_POP);
}

} // namespace win
