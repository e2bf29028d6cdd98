#include "tests/dpi/LayoutCheck.h"

#include "basekit/Text.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

namespace test {
namespace {

constexpr size_t QuotedLength = 48;

std::wstring inQuotes(std::wstring_view text)
{
    std::wstring shown(text.substr(0, QuotedLength));
    std::ranges::replace(shown, L'\n', L' ');
    std::erase(shown, L'\r');
    return L"\"" + shown + (text.size() > QuotedLength ? L"...\"" : L"\"");
}

std::wstring describe(win::WindowRef control)
{
    std::wstring description = control.className();
    if (const int id = control.controlId(); id != 0 && (control.style() & WS_CHILD))
        description += L" " + std::to_wstring(id);
    if (const std::wstring text = control.text(); !text.empty()) description += L" " + inQuotes(text);
    return description;
}

std::wstring sizes(int needed, int available)
{
    return std::to_wstring(needed) + L" pixels wide in " + std::to_wstring(available);
}

HFONT fontOf(win::WindowRef control)
{
    const HFONT font = control.font();
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

/// The extent of the text as DrawText lays it out in `width`, with the control's font.
win::Size measure(win::WindowRef control, std::wstring_view text, UINT format, int width)
{
    const win::ClientDc dc(control);
    const win::Selection font(dc, fontOf(control));
    win::Rect extent(0, 0, width, 0);
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &extent, format | DT_CALCRECT);
    return extent.size();
}

int fontHeight(win::WindowRef control)
{
    const win::ClientDc dc(control);
    const win::Selection font(dc, fontOf(control));
    return win::textMetrics(dc).tmHeight;
}

/// The space left of a check box's text by its box, as the button draws it.
int glyphSpace(win::WindowRef control)
{
    const win::ClientDc dc(control);
    const win::Selection font(dc, fontOf(control));
    INT zero = 0;
    ::GetCharWidthW(dc, L'0', L'0', &zero);
    return win::scaleX(13) + zero / 2;
}

/// Whether a text of `format` in the area is cut, and by how much.
std::optional<std::wstring> cutText(win::WindowRef control, std::wstring_view text, UINT format, win::Size area)
{
    if (text.empty() || area.cx <= 0) return std::nullopt;
    const win::Size needed = measure(control, text, format, area.cx);
    if (needed.cx > area.cx) return L"text cut: " + sizes(needed.cx, area.cx);
    if (needed.cy > area.cy)
        return L"text cut: " + std::to_wstring(needed.cy) + L" pixels high in " + std::to_wstring(area.cy);
    return std::nullopt;
}

std::optional<std::wstring> judgeStatic(win::WindowRef control)
{
    const DWORD style = control.style();
    const DWORD type = style & SS_TYPEMASK;
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
        format |= DT_WORDBREAK | DT_EXPANDTABS;
    else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        format |= DT_SINGLELINE | DT_EXPANDTABS;
    else
        return std::nullopt;
    return cutText(control, control.text(), format, control.clientRect().size());
}

std::optional<std::wstring> judgeButton(win::WindowRef control)
{
    const DWORD style = control.style();
    if (style & (BS_ICON | BS_BITMAP)) return std::nullopt;
    const UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    win::Size area = control.clientRect().size();
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        // Inside the raised edge and the focus frame.
        area.cx -= 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);
        area.cy -= 2 * (::GetSystemMetrics(SM_CYEDGE) + 1);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        if (!(style & BS_PUSHLIKE)) area.cx -= glyphSpace(control);
        break;
    case BS_GROUPBOX:
        // The caption sits on the frame, an indent from either corner.
        area.cx -= 2 * win::scaleX(7);
        area.cy = fontHeight(control);
        break;
    default: return std::nullopt;
    }
    return cutText(control, control.text(), format, area);
}

std::optional<std::wstring> judgeEdit(win::WindowRef control)
{
    const win::Rect client = control.clientRect();
    if (fontHeight(control) > client.height())
        return L"text cut: " + std::to_wstring(fontHeight(control)) + L" pixels high in " +
               std::to_wstring(client.height());
    if (control.style() & (ES_MULTILINE | ES_PASSWORD)) return std::nullopt;
    const auto margins = static_cast<DWORD>(control.send(EM_GETMARGINS));
    const int width = client.width() - LOWORD(margins) - HIWORD(margins);
    return cutText(control, control.text(), DT_SINGLELINE | DT_NOPREFIX, {width, client.height()});
}

std::optional<std::wstring> judgeComboBox(win::WindowRef control)
{
    // A combo box with an edit field shows its text there, and the field is judged as an edit.
    if ((control.style() & 3) != CBS_DROPDOWNLIST) return std::nullopt;
    COMBOBOXINFO info{.cbSize = sizeof(COMBOBOXINFO)};
    if (!::GetComboBoxInfo(control, &info)) return std::nullopt;
    const win::Rect item = info.rcItem;
    return cutText(control, control.text(), DT_SINGLELINE | DT_NOPREFIX, {item.width() - 2, item.height()});
}

std::optional<std::wstring> judgeDatePicker(win::WindowRef control)
{
    const win::Rect client = control.clientRect();
    const int width = client.width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2 * ::GetSystemMetrics(SM_CXEDGE);
    return cutText(control, control.text(), DT_SINGLELINE | DT_NOPREFIX, {width, client.height()});
}

std::optional<std::wstring> judgeText(win::WindowRef control)
{
    const std::wstring type = control.className();
    if (type == DATETIMEPICK_CLASSW) return judgeDatePicker(control);
    if (type == L"Static") return judgeStatic(control);
    if (type == L"Button") return judgeButton(control);
    if (type == L"Edit") return judgeEdit(control);
    if (type == L"ComboBox") return judgeComboBox(control);
    return std::nullopt;
}

/// Group boxes, frames, tab strips and pages hold other controls.
bool isContainer(win::WindowRef control)
{
    const std::wstring type = control.className();
    const DWORD style = control.style();
    if (type == L"Button") return (style & BS_TYPEMASK) == BS_GROUPBOX;
    if (type == L"Static") {
        const DWORD kind = style & SS_TYPEMASK;
        return (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) || (kind >= SS_ETCHEDHORZ && kind <= SS_ETCHEDFRAME);
    }
    return type == WC_TABCONTROLW || type == L"#32770";
}

/// An etched line runs from edge to edge, and may end beyond them.
bool isSeparator(win::WindowRef control)
{
    const DWORD kind = control.style() & SS_TYPEMASK;
    return control.className() == L"Static" && (kind == SS_ETCHEDHORZ || kind == SS_ETCHEDVERT);
}

/// The grip sits in the corner of a resizable dialog, under whatever else is there.
bool isSizeGrip(win::WindowRef control)
{
    return control.className() == L"ScrollBar" && (control.style() & SBS_SIZEGRIP);
}

bool contains(const win::Rect& outer, const win::Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::vector<win::WindowRef> visibleChildren(win::WindowRef parent)
{
    std::vector<win::WindowRef> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child) && !win::WindowRef(child).windowRect().isEmpty()) children.emplace_back(child);
    return children;
}

class Checker {
public:
    explicit Checker(const std::wstring& place) : m_place(place) {}

    void walk(win::WindowRef window)
    {
        if (const std::optional<std::wstring> problem = judgeText(window)) add(window, *problem);
        repaint(window);
        const std::vector<win::WindowRef> children = visibleChildren(window);
        const win::Rect inside = window.toScreen(window.clientRect());
        for (const win::WindowRef child : children)
            judgeClipping(child, inside);
        for (size_t a = 0; a < children.size(); ++a)
            for (size_t b = a + 1; b < children.size(); ++b)
                judgeSiblings(children[a], children[b]);
        for (const win::WindowRef child : children)
            walk(child);
    }

    std::vector<LayoutFinding> findings;

private:
    void add(win::WindowRef control, std::wstring problem)
    {
        findings.push_back({m_place, describe(control), std::move(problem)});
    }

    /// A control that reaches out of its parent's client area is cut off there.
    void judgeClipping(win::WindowRef control, const win::Rect& inside)
    {
        const win::Rect rect = control.windowRect();
        if (contains(inside, rect) || isSeparator(control)) return;
        const int width = std::max(0, static_cast<int>(std::max(inside.left - rect.left, rect.right - inside.right)));
        const int height = std::max(0, static_cast<int>(std::max(inside.top - rect.top, rect.bottom - inside.bottom)));
        add(control, L"cut off by its parent: " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                         L" pixels outside");
    }

    void judgeSiblings(win::WindowRef first, win::WindowRef second)
    {
        if (isSizeGrip(first) || isSizeGrip(second)) return;
        const win::Rect a = first.windowRect(), b = second.windowRect();
        if (!a.intersects(b)) return;
        if ((isContainer(first) && contains(a, b)) || (isContainer(second) && contains(b, a))) return;
        const win::Rect common = a.intersection(b);
        add(first, L"overlaps " + describe(second) + L" by " + std::to_wstring(common.width()) + L" x " +
                       std::to_wstring(common.height()) + L" pixels");
    }

    /// Paints the window alone again, and hears what its painter shortens.
    void repaint(win::WindowRef window)
    {
        std::vector<std::wstring> shortened;
        win::observeShortenedTexts([&](HDC dc, std::wstring_view text, const win::Rect& area) {
            shortened.push_back(inQuotes(text) + L" shortened: " + sizes(win::paintedWidth(dc, text), area.width()));
        });
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
        win::observeShortenedTexts({});
        std::ranges::sort(shortened);
        const auto repeated = std::ranges::unique(shortened);
        shortened.erase(repeated.begin(), repeated.end());
        for (std::wstring& text : shortened)
            add(window, std::move(text));
    }

    const std::wstring& m_place;
};

} // namespace

std::wstring LayoutFinding::line() const
{
    return window + L" | " + control + L" | " + problem;
}

std::vector<LayoutFinding> checkLayout(win::WindowRef window, const std::wstring& place)
{
    Checker checker(place);
    checker.walk(window);
    return checker.findings;
}

} // namespace test
