// The measures of the screens test, on windows whose faults are known.
#include "tests/dpi/LayoutCheck.h"

#include "tests/support/gui/Pump.h"
#include "tests/support/gui/TestWindow.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// All controls and painters here show this one text, so every width in the tests is stated
// relative to it.
constexpr wchar_t Caption[] = L"Show working time as hours";

class LayoutCheck : public testing::Test {
protected:
    /// A child of the window with the dialog font, `extra` pixels wider than the caption.
    win::WindowRef add(const wchar_t* type, DWORD style, win::Point at, int extra, int height = 0)
    {
        // The text is measured in the font that the control gets below. With `extra` at 0 the
        // control is exactly as wide as its text, and a `height` of 0 stands for the text's height
        // and 8 pixels more.
        const win::Size text = win::textExtent(font(), Caption);
        const win::Rect bounds(at, {text.cx + extra, height > 0 ? height : text.cy + 8});
        const win::WindowRef control = win::createControl(
            type, {.parent = window, .bounds = bounds, .style = WS_CHILD | WS_VISIBLE | style, .text = Caption});
        control.setFont(font());
        return control;
    }

    // Runs the check on the whole window and keeps only the class of each control, so that `Button
    // 1012 "Underline"` becomes `Button: ` and the problem. Ids and captions then play no part in
    // the comparisons.
    std::vector<std::wstring> problems()
    {
        test::pump();
        std::vector<std::wstring> lines;
        for (const test::LayoutFinding& finding : test::checkLayout(window, L"Test"))
            lines.push_back(finding.control.substr(0, finding.control.find(L' ')) + L": " + finding.problem);
        return lines;
    }

    // A stock object belongs to the system, so nobody deletes it.
    static HFONT font() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

    test::TestWindow window;
};

bool anyStartsWith(const std::vector<std::wstring>& lines, std::wstring_view start)
{
    return std::ranges::any_of(lines, [&](const std::wstring& line) { return line.starts_with(start); });
}

TEST_F(LayoutCheck, FindsTextsThatDoNotFitTheirControls)
{
    add(L"Button", BS_PUSHBUTTON, {10, 10}, 20);
    add(L"Static", SS_LEFTNOWORDWRAP, {10, 50}, 0);
    add(L"Button", BS_AUTOCHECKBOX, {10, 90}, 40);
    add(L"Edit", ES_AUTOHSCROLL | WS_BORDER, {10, 130}, 20);
    EXPECT_EQ(problems(), std::vector<std::wstring>{}) << "All of them fit.";

    // Asks for the first child each time, because a destroyed window cannot lead to its next
    // sibling.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(window, GW_CHILD))
        DestroyWindow(child);
    // The same `extra` of 0 that is enough for the frameless label above is too little for a
    // button.
    add(L"Button", BS_PUSHBUTTON, {10, 10}, 0);
    add(L"Static", SS_LEFT, {10, 50}, -10);
    add(L"Button", BS_AUTOCHECKBOX, {10, 90}, 2);
    add(L"Edit", ES_AUTOHSCROLL | WS_BORDER, {10, 130}, 2);
    // Wide enough for the caption but only 4 pixels high, so its finding is about the height and
    // ends in "pixels high in 4".
    add(L"Static", SS_LEFT, {300, 10}, 0, 4);
    const std::vector<std::wstring> found = problems();
    ASSERT_EQ(found.size(), 5u) << testing::PrintToString(found);
    for (const std::wstring& line : found)
        EXPECT_NE(line.find(L": text cut: "), std::wstring::npos) << testing::PrintToString(line);
    EXPECT_TRUE(std::ranges::any_of(found, [](const std::wstring& line) {
        return line.ends_with(L"pixels high in 4");
    })) << "A wrapped text that is too low.";
}

TEST_F(LayoutCheck, FindsOverlapsExceptInsideContainersAndControlsOutsideTheirParent)
{
    const win::WindowRef group = add(L"Button", BS_GROUPBOX, {10, 10}, 200, 120);
    add(L"Button", BS_AUTOCHECKBOX, {20, 40}, 40);
    EXPECT_EQ(problems(), std::vector<std::wstring>{}) << "A group holds its boxes.";

    // Starts 10 pixels inside the group's right edge and runs out of it, so it lies partly over
    // the group and is not held by it.
    add(L"Button", BS_PUSHBUTTON, {group.bounds().right - 10, 100}, 20);
    // Only 30 pixels are left up to the window's edge, less than the caption needs.
    add(L"Button", BS_PUSHBUTTON, {window.clientRect().right - 30, 300}, 20);
    const std::vector<std::wstring> found = problems();
    EXPECT_TRUE(anyStartsWith(found, L"Button: overlaps Button")) << testing::PrintToString(found);
    EXPECT_TRUE(anyStartsWith(found, L"Button: cut off by its parent")) << testing::PrintToString(found);
}

TEST_F(LayoutCheck, HearsWhatPaintersShortenAndNothingElse)
{
    // As wide as the caption is drawn, which may be wider than it measures.
    const int whole = [&] {
        const win::ScreenDc dc;
        const win::Selection selected(dc, font());
        return win::paintedWidth(dc, Caption);
    }();
    // The handler holds this by reference, so a later change alters the next painting without a
    // new handler.
    int width = whole;
    window.handler = [&](const win::Message& message) -> win::Result {
        if (message.id != WM_PAINT) return win::Declined;
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        const win::Selection selected(dc, font());
        // The end ellipsis makes this the text that counts: it is shortened as soon as `width` is
        // less than the caption needs.
        win::drawText(dc, Caption, {10, 10, 10 + width, 40}, DT_SINGLELINE | DT_END_ELLIPSIS);
        win::drawText(dc, Caption, {10, 50, 20, 80}, DT_SINGLELINE); // clipped, but no painter of cells
        EndPaint(window, &paint);
        return win::Handled;
    };
    EXPECT_EQ(problems(), std::vector<std::wstring>{});

    // One pixel too few is the smallest fault there is. If the caption is painted 150 pixels wide,
    // the finding must say "150 pixels wide in 149".
    width = whole - 1;
    const std::vector<std::wstring> found = problems();
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    EXPECT_NE(
        found.front().find(L"shortened: " + std::to_wstring(whole) + L" pixels wide in " + std::to_wstring(width)),
        std::wstring::npos)
        << testing::PrintToString(found.front());
}

} // namespace
