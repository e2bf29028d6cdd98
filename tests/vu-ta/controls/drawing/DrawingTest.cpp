/*
 * Checks colour arithmetic by value, and the drawing of buttons, gradients, bars and menu items by
 * a few telling pixels. Where the exact look does not matter, a test compares two pictures that
 * should agree or differ. Areas are cleared between cases that would otherwise see each other's
 * pixels.
 */
#include "vu-ta/controls/drawing/Drawing.h"

#include "tests/support/gui/HandleCount.h"
#include "tests/vu-ta/controls/drawing/DrawingFixture.h"
#include "vu-ta/controls/drawing/BarDrawing.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/MenuDrawing.h"
#include "vu-ta/win/Gdi.h"

#include <set>
#include <tuple>
#include <vector>

namespace {

using DrawingTest = test::DrawingFixture;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

TEST(ColorMathTest, LightensTowardsWhite)
{
    EXPECT_EQ(lightenColor(RGB(10, 20, 30), 0), RGB(10, 20, 30));
    // Half of the way to 255: 0 becomes 127.5 and 100 becomes 177.5, both rounded up. Above 100
    // percent the result stays white.
    EXPECT_EQ(lightenColor(RGB(0, 100, 255), 50), RGB(128, 178, 255));
    EXPECT_EQ(lightenColor(RGB(10, 20, 30), 150), RGB(255, 255, 255));
}

TEST(ColorMathTest, AdjustsThroughHls)
{
    // Hue runs from 0 to 255 for the full circle, so the 240 degrees of blue give 170.
    EXPECT_EQ(rgbToHls(Blue), (HlsColor{170, 127, 255}));
    EXPECT_EQ(rgbToHls(RGB(255, 128, 64)), (HlsColor{14, 159, 255}));
    EXPECT_EQ(adjustColor(Blue, -100, 0), RGB(0, 0, 0));
    EXPECT_EQ(adjustColor(Blue, 100, 0), RGB(255, 255, 255));
    // Without saturation the lightness of 127 remains as a grey.
    EXPECT_EQ(adjustColor(Blue, 0, -100), RGB(127, 127, 127));

    constexpr int RoundingLoss = 7;
    // The odd step varies all three channels and tries about four thousand colours. Going through
    // HLS in whole numbers loses a little even without an adjustment.
    for (COLORREF color = 0; color <= 0xFFFFFF; color += 4099) {
        const COLORREF back = adjustColor(color, 0, 0);
        for (const int shift : {0, 8, 16})
            ASSERT_NEAR(back >> shift & 0xFF, color >> shift & 0xFF, RoundingLoss) << std::hex << color;
    }
}

TEST_F(DrawingTest, ExpandButtonShowsItsStateAndCastsAShadowWhenLarge)
{
    // An expanded button shows a minus: the horizontal stroke is black, the vertical one missing.
    // At 12 pixels there is no shadow beside it; the plus below is 13 pixels wide and has one.
    drawExpandButton(dc, {0, 0, 12, 12}, true);
    EXPECT_EQ(std::tuple(pixel(4, 6), pixel(6, 4), pixel(12, 6)), std::tuple(Black, White, White));
    drawExpandButton(dc, {20, 0, 33, 13}, false);
    EXPECT_EQ(std::tuple(pixel(24, 6), pixel(26, 4), pixel(33, 6)), std::tuple(Black, Black, RGB(128, 128, 128)));
}

TEST_F(DrawingTest, GradientRunsFromTheFirstGivenEdge)
{
    // Left and right are swapped, so the gradient starts at x = 100 and runs to the left. The
    // second rectangle is taller than wide, so its gradient runs downwards.
    fillDirectionalGradient(dc, {100, 0, 0, 10}, Red, Blue);
    EXPECT_GT(GetRValue(pixel(99, 5)), 240);
    EXPECT_GT(GetBValue(pixel(0, 5)), 240);
    fillDirectionalGradient(dc, {200, 0, 210, 50}, Red, Blue);
    EXPECT_GT(GetRValue(pixel(209, 0)), 240);
    EXPECT_GT(GetBValue(pixel(200, 49)), 240);
}

TEST_F(DrawingTest, ProgressBarSplitsAtItsPercentage)
{
    // The wide bar is 200,000 pixels long and starts at -99,960, so 50 percent ends at 40, just
    // like 40 percent of the short bar. At 10 and 90 percent the split is far outside the surface
    // and one colour fills the view.
    const struct {
        int left, right, percent;
        COLORREF at39, at41;
    } cases[] = {
        {0, 100, 0, Blue, Blue},
        {0, 100, 40, Red, Blue},
        {0, 100, 150, Red, Red},
        {-99'960, 100'040, 50, Red, Blue},
        {-99'960, 100'040, 10, Blue, Blue},
        {-99'960, 100'040, 90, Red, Red},
    };
    for (const auto& [left, right, percent, at39, at41] : cases) {
        clear();
        drawRoundedProgressBar(dc, {left, 10, right, 30}, percent, {Red, Red}, {Blue, Blue}, 3);
        EXPECT_EQ(std::tuple(pixel(39, 20), pixel(41, 20)), std::tuple(at39, at41)) << left << ' ' << percent;
        // The bottom edge is exclusive: the outline is on row 29 and row 30 stays white.
        EXPECT_EQ(std::tuple(pixel(50, 10), pixel(50, 29), pixel(50, 30)), std::tuple(Black, Black, White));
        // A bar that begins outside the view must not get a border at the edge of the surface.
        EXPECT_EQ(pixel(0, 20) == Black, left == 0);
    }
}

TEST_F(DrawingTest, LabelStaysInViewAsLongAsItsBar)
{
    const auto showsLabel = [&](int left, int right) {
        clear();
        drawBarWithLabel(ui, dc, 0, {left, 0, right, 20}, {White, White}, 0, {.text = L"Design", .color = Red});
        // The bar is white on white, and rows 0 and 19 with its outline are left out, so what
        // remains visible is the label.
        return !isBlank({0, 3, 60, 17});
    };
    EXPECT_TRUE(showsLabel(-500, 200));
    EXPECT_FALSE(showsLabel(-500, -100));
}

TEST_F(DrawingTest, CheckedMenuItemShowsTheCheckInPlaceOfItsIcon)
{
    const auto iconOf = [&](UINT state, int image) {
        drawMenuItem(ui, {.itemState = state, .hDC = dc, .rcItem = {0, 0, 200, 24}}, {L"Save\tCtrl+S", 0, 0, image},
                     16);
        // The left 26 columns hold the icon and leave out the text.
        return pixels({0, 0, 26, 24});
    };
    const int save = findIconImage(Icon::Save);
    // A checked item with an icon has to look just like an unchecked one whose icon is the check
    // mark.
    EXPECT_EQ(iconOf(ODS_CHECKED, save), iconOf(0, findIconImage(Icon::MenuCheck)));
    EXPECT_NE(iconOf(ODS_GRAYED, save), iconOf(0, save));
    EXPECT_EQ(iconOf(0, -1), std::vector(26 * 24, appearance->menuBackgroundColor));
}

TEST_F(DrawingTest, TheAccessKeyIsUnderlinedBelowItsLetter)
{
    // At the end of a long label, where the drawn and the measured advances lie furthest apart.
    const win::Selection font(dc, ui.getSystemFont());
    const win::Rect item{0, 0, 300, 24};
    const auto draw = [&](const wchar_t* text) {
        drawMenuItem(ui, {.hDC = dc, .rcItem = item}, {text, 0, 0, -1}, 16);
        return pixels(item);
    };
    // Plain and shorter differ by the last letter, plain and keyed by its underline, so the
    // differences give the columns of both.
    const std::vector<COLORREF> plain = draw(L"Filter to current task"), keyed = draw(L"Filter to current tas&k"),
                                shorter = draw(L"Filter to current tas");
    const auto columnsWhere = [&](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        std::set<int> columns;
        for (std::size_t at = 0; at < a.size(); ++at)
            if (a[at] != b[at]) columns.insert(static_cast<int>(at % item.width()));
        return columns;
    };
    const std::set<int> letter = columnsWhere(plain, shorter), underline = columnsWhere(keyed, plain);
    ASSERT_FALSE(letter.empty());
    ASSERT_FALSE(underline.empty());
    // The underline may stick out by one pixel on either side of the letter.
    EXPECT_GE(*underline.begin(), *letter.begin() - 1);
    EXPECT_LE(*underline.rbegin(), *letter.rbegin() + 1);
}

TEST_F(DrawingTest, PaintingLeaksNoHandles)
{
    const auto paint = [&] {
        // Resources of its own, created and destroyed in each round, so that handles they keep are
        // counted too.
        UiResources own;
        own.initForDevice(dc);
        own.updateFromAppearance(appearance, dc);
        drawMenuItem(own, {.itemState = ODS_DEFAULT | ODS_SELECTED, .hDC = dc, .rcItem = Surface}, {L"Save", 0, 0, 0},
                     16);
        drawBarWithLabel(own, dc, 0, Surface, {Red, Blue}, 50, {.text = L"Design", .arrow = true});
        drawExpandButton(dc, {0, 0, 15, 15}, false);
    };
    EXPECT_EQ(test::leakedHandles(5, paint), 0);
}

} // namespace
