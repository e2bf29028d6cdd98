#include "vu-ta/win/Gdi.h"

#include "tests/support/gui/Picture.h"
#include "vu-ta/win/DeviceContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

/// The text in black on white, drawn from (`Left`, 0) as a list paints its cells, or by itself without a box.
test::Picture painted(HFONT font, std::wstring_view text, std::optional<int> boxWidth)
{
    constexpr int Left = 20;
    const win::Size size(2 * win::textExtent(font, text).cx + 4 * Left, 60);
    win::MemoryDc dc(size);
    win::fillRect(dc, {win::Point(), size}, RGB(255, 255, 255));
    const win::Selection selected(dc, font);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    if (boxWidth)
        win::drawText(dc, text, {Left, 0, Left + *boxWidth, size.cy},
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    else
        ::TextOutW(dc, Left, 0, text.data(), static_cast<int>(text.size()));
    return test::Picture(dc, {win::Point(), size});
}

TEST(Gdi, ABoxOfItsPaintedWidthShowsATextWholeAndOneNarrowerDoesNot)
{
    // The message font at the sizes of 96 to 192 DPI: some of them are drawn wider than they measure.
    LOGFONTW description = win::nonClientMetrics().lfMessageFont;
    for (const int height : {11, 13, 14, 16, 17, 18, 20, 22}) {
        description.lfHeight = -height;
        const win::UniqueFont font = win::makeFont(description);
        for (const std::wstring_view text : {L"Number", L"Command", L"mmmmmmmm", L"Customize toolbar", L"Only."}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(text)) + " at " + std::to_string(height) + " pixels");
            const win::ScreenDc screen;
            const win::Selection selected(screen, font.get());
            const int width = win::paintedWidth(screen, text);
            EXPECT_GE(width, win::textExtent(screen, text).cx);
            const test::Picture whole = painted(font.get(), text, std::nullopt);
            EXPECT_TRUE(painted(font.get(), text, width) == whole);
            EXPECT_FALSE(painted(font.get(), text, width - 1) == whole);
        }
    }
}

} // namespace
