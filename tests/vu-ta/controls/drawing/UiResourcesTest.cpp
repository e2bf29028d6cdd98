/*
 * Checks the sizes, fonts, colours, labels and image lists that a UiResources derives from a
 * device context, a DPI and an appearance. The metric tests feed made-up text metrics to
 * deriveMetrics and need no device. The fixture's tests use its dc, ui and appearance; where
 * another resolution is wanted they build a second UiResources, call initForDevice, then
 * updateFromAppearance, and only then ask for results. What was drawn is judged by the pixels read
 * back.
 */
#include "vu-ta/controls/drawing/UiResources.h"

#include "basekit/Calendar.h"
#include "tests/vu-ta/controls/drawing/DrawingFixture.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/win/Id.h"

#include <set>
#include <tuple>
#include <vector>

namespace {

using UiResourcesTest = test::DrawingFixture;

// The same text metrics serve as both arguments and the fields not named here are zero, so a
// result depends on these four numbers alone.
UiMetrics metricsFor(int height, int ascent, int averageWidth, int dpi = 96)
{
    const TEXTMETRICW text{.tmHeight = height, .tmAscent = ascent, .tmAveCharWidth = averageWidth};
    return deriveMetrics(text, text, dpi);
}

TEST(UiMetricsTest, FollowFontAndDpi)
{
    const UiMetrics small = metricsFor(13, 11, 5);
    EXPECT_EQ(std::tuple(small.lineHeight, small.doubleLineHeight, small.textTop, small.baseline),
              std::tuple(21, 38, 4, 15));
    EXPECT_EQ(std::tuple(small.arrowHeight, small.arrowWidth, small.iconDrawSize), std::tuple(8, 4, 14));
    EXPECT_EQ(win::Rect(small.markerRect), win::Rect(0, 6, 9, 15));

    // With font and DPI both doubled, a line grows from 21 to 40 rather than 42, so the expected
    // sizes cannot be had by doubling the ones above.
    const UiMetrics doubled = metricsFor(26, 22, 10, 192);
    EXPECT_EQ(std::tuple(doubled.lineHeight, doubled.doubleLineHeight, doubled.gap10), std::tuple(40, 72, 20));
    EXPECT_EQ(doubled.markerRect.right, 19);
}

TEST(UiMetricsTest, IconSizesStepAtTheirLimits)
{
    // The heights lie on both sides of the limits: 20 still takes icons of 16 and 21 takes 20, 48
    // takes 32 and 49 takes 48.
    for (const auto& [height, size] : {std::pair{20, 16}, {21, 20}, {24, 20}, {25, 24}, {33, 32}, {48, 32}, {49, 48}})
        EXPECT_EQ(metricsFor(height, 10, 5).iconSize, size) << height;
    // The padding of a line and twice the character width cancel out, so the space is the text height.
    for (const auto& [space, size] : {std::pair{-3, 16}, {24, 16}, {25, 24}, {32, 24}, {33, 32}})
        EXPECT_EQ(metricsFor(space, 10, 4).rowIconSize, size) << space;
}

// The default font at each resolution (its height, ascent and average width) gives icons of 16, 16, 16 and 24 pixels.
TEST(UiMetricsTest, CheckBoxesAndTheTreeStepGrowWithTheDpiAsTheSystemsOwnDo)
{
    struct Case {
        int dpi, height, ascent, width;
        int checkBox, treeStep;
    };
    // Here both sizes follow the DPI: 16 * 120 / 96 = 20 for the check box, and 14 * 120 / 96 =
    // 17.5, cut to 17, for the tree step.
    for (const Case& c : {Case{96, 15, 12, 6, 16, 14}, Case{120, 18, 15, 7, 20, 17}, Case{144, 20, 16, 8, 24, 21},
                          Case{192, 29, 23, 12, 32, 28}}) {
        const UiMetrics metrics = metricsFor(c.height, c.ascent, c.width, c.dpi);
        EXPECT_EQ(std::tuple(metrics.checkBoxSize, metrics.iconDrawSize), std::tuple(c.checkBox, c.treeStep)) << c.dpi;
        EXPECT_GE(metrics.iconDrawSize, win::Rect(metrics.markerRect).width())
            << "the step clears a button at " << c.dpi;
    }
    // A large font at 96 DPI keeps the icon size that it asks for.
    EXPECT_EQ(metricsFor(25, 20, 5).checkBoxSize, 24);
}

// The appearance font at 144 DPI has strokes of 2 pixels where its outline has 1.6; the others round down or little.
TEST_F(UiResourcesTest, OnlyAFontThatHintingMakesHeavyCastsAFainterShadow)
{
    for (const auto& [dpi, heavy] : {std::pair{96, false}, {120, false}, {144, true}, {192, false}}) {
        // Each DPI needs an object of its own, as a second initForDevice would not change the
        // first DPI.
        UiResources scaled;
        scaled.initForDevice(dc, dpi);
        scaled.updateFromAppearance(appearance, dc);
        EXPECT_EQ(strokesRunHeavy(scaled.getFont()), heavy) << dpi << " DPI";
    }
}

TEST_F(UiResourcesTest, FirstDpiHolds)
{
    UiResources large;
    large.initForDevice(dc, 144);
    large.initForDevice(dc, 96);
    large.updateFromAppearance(appearance, dc);
    EXPECT_EQ(large.scaleX(10), 15);
    // A negative lfHeight gives the height of the characters without internal leading; 18 pixels
    // at 144 DPI are 9 points.
    EXPECT_EQ(win::describeFont(large.getFont()).lfHeight, -18);
}

TEST_F(UiResourcesTest, FontFallsBackInSizeAndFace)
{
    // Each call changes the appearance that ui is refreshed from, so the size of 0 set below holds
    // for every later call.
    const auto fontFor = [&](std::wstring face) {
        appearance->font = std::move(face);
        ui.updateFromAppearance(appearance, dc);
        return win::describeFont(ui.getFont());
    };
    appearance->fontSize = 0;
    EXPECT_EQ(fontFor(L"Liberation Sans").lfHeight, -11);
    EXPECT_STREQ(fontFor(L"Liberation Sans").lfFaceName, L"Liberation Sans");
    EXPECT_STREQ(fontFor(L"liberation sans").lfFaceName, L"Microsoft Sans Serif");
    // LOGFONTW has room for 31 characters and a terminator, so a name of 100 cannot be stored and
    // must fall back too.
    EXPECT_STREQ(fontFor(std::wstring(100, L'x')).lfFaceName, L"Microsoft Sans Serif");
}

// Also where the system has a font of bitmaps under the name of an older face.
TEST_F(UiResourcesTest, TheFallbackGrowsWithTheResolution)
{
    appearance->font = L"No such face";
    const auto textHeightAt = [&](int dpi) {
        UiResources scaled;
        scaled.initForDevice(dc, dpi);
        scaled.updateFromAppearance(appearance, dc);
        return scaled.getMetrics().textMetrics.tmHeight;
    };
    const int at96 = textHeightAt(96);
    // A text 13 pixels high at 96 DPI would have to reach 17 at 144: 13 * 144 / 96 is 19 in whole
    // numbers, less the 2 allowed.
    for (const int dpi : {120, 144, 192})
        EXPECT_GE(textHeightAt(dpi), at96 * dpi / 96 - 2) << dpi << " DPI";
}

TEST_F(UiResourcesTest, UpdateReplacesColorsAndFreesTheOldObjects)
{
    const HBRUSH oldBrush = ui.getBrush(UiColor::ListGrid);
    const HFONT oldFont = ui.getFont();
    appearance->listGridColor = RGB(1, 2, 3);
    appearance->readOnlyListColor = RGB(100, 100, 100);
    ui.updateFromAppearance(appearance, dc);

    // The brush fills pixel 0 and the pen draws pixel 1 alone, since a GDI line leaves out its end
    // point. Two equal pixels thus prove both objects new.
    win::fillRect(dc, {0, 0, 1, 1}, ui.getBrush(UiColor::ListGrid));
    const win::Selection pen(dc, ui.getPen(UiColor::ListGrid));
    win::drawLine(dc, {1, 0}, {2, 0});
    EXPECT_EQ(pixels({0, 0, 2, 1}), std::vector(2, RGB(1, 2, 3)));
    EXPECT_EQ(ui.getColor(UiColor::ReadOnlyListTint), RGB(185, 185, 185));
    // GetObjectType gives 0 for a handle that no longer names a GDI object, so nobody may keep a
    // brush or font across an update.
    EXPECT_EQ(::GetObjectType(oldBrush), 0u);
    EXPECT_EQ(::GetObjectType(oldFont), 0u);
}

TEST_F(UiResourcesTest, LabelsAreTheLongestThatFit)
{
    using enum WeekLabelFormat;
    const unsigned day = Calendar::getDay(2024, 12, 30); // in the first week of the next year
    // A bare number needs one pixel more than its own width, while the number with the year
    // already fits in exactly its width.
    EXPECT_EQ(ui.formatWeekLabel(day, ui.getLabelWidth(Number)), L"");
    EXPECT_EQ(ui.formatWeekLabel(day, ui.getLabelWidth(Number) + 1), L"01");
    EXPECT_EQ(ui.formatWeekLabel(day, ui.getLabelWidth(NumberAndYear)), L"01/25");
    EXPECT_EQ(ui.formatWeekLabel(day, ui.getLabelWidth(Full) - 1), L"W 01/25");
    EXPECT_EQ(ui.formatWeekLabel(day, 500), L"Week 01/25");
    EXPECT_EQ(ui.formatWeekLabel(day, 500, Number), L"01");

    std::vector<std::wstring> labels;
    // Only a change from the label before is recorded, so the four entries also prove that no
    // label comes back at a greater width.
    for (int width = 0; width < 200; ++width) {
        if (labels.empty() || labels.back() != ui.getDayLabel(2, width)) labels.push_back(ui.getDayLabel(2, width));
    }
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"", L"W", L"Wed", L"Wednesday"}));
}

TEST_F(UiResourcesTest, CommandsFindTheirIcons)
{
    // 0 is a valid index; -1 stands for no image, as for a command without an icon or an icon
    // outside the command images.
    EXPECT_EQ(ui.getCommandImageIndex(Command::LockCurrentItem), 0);
    EXPECT_EQ(ui.getCommandImageIndex(Command::SaveAs), ui.getCommandImageIndex2(Icon::SaveAs));
    EXPECT_EQ(ui.getCommandImageIndex(Command::RevertItemKeepLock), ui.getCommandImageIndex2(Icon::RevertKeepLocks));
    EXPECT_EQ(ui.getCommandImageIndex(Command::CheckProject), ui.getCommandImageIndex2(Icon::CheckProject));
    EXPECT_EQ(ui.getCommandImageIndex(Command::Close), -1);
    EXPECT_EQ(ui.getCommandImageIndex(Command::None), -1);
    EXPECT_EQ(ui.getCommandImageIndex2(Icon::Program), -1);
}

TEST_F(UiResourcesTest, EveryCommandIconHasAPictureOfItsOwnAndAGreyOne)
{
    // Clears the surface first, as the transparent parts of an image would otherwise show the one
    // drawn before. The 16 pixels match the icon size of the fixture's ui.
    const auto pictureOf = [&](HIMAGELIST images, int index) {
        clear();
        ::ImageList_Draw(images, index, dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_FALSE(isBlank({0, 0, 16, 16})) << index;
        return pixels({0, 0, 16, 16});
    };
    const auto isGrey = [](COLORREF color) { return rgbToHls(color).saturation == 0; };

    const int count = ::ImageList_GetImageCount(ui.getCommandImageList());
    std::set<std::vector<COLORREF>> different;
    for (int index = 0; index < count; ++index) {
        different.insert(pictureOf(ui.getCommandImageList(), index));
        // These two are their own disabled forms.
        if (index == findIconImage(Icon::MenuCheck) || index == findIconImage(Icon::Unchecked)) continue;
        EXPECT_TRUE(std::ranges::all_of(pictureOf(ui.getCommandImageList2(), index), isGrey)) << index;
    }
    EXPECT_EQ(std::ssize(different), count - 1); // the check icon is entered twice
}

TEST_F(UiResourcesTest, ALargerFontBringsLargerIcons)
{
    // Unlike brushes and fonts, an image list outlives the update that replaces it, so this handle
    // is still valid at the end.
    const HIMAGELIST small = ui.getCommandImageList();
    appearance->font = L"Liberation Sans";
    appearance->fontSize = 18;
    ui.updateFromAppearance(appearance, dc);
    EXPECT_EQ(win::iconSize(ui.getCommandImageList()), win::Size(24, 24));
    EXPECT_EQ(win::iconSize(ui.getBitmapImageList()), win::Size(24, 24));
    EXPECT_EQ(win::iconSize(small), win::Size(16, 16)); // a toolbar may still hold it
}

// The sizes of the pictures that an icon resource holds, as its directory lists them.
std::vector<int> pictureSizesOf(Icon icon)
{
#pragma pack(push, 2)
    // The packing matches the resource format: an entry takes 14 bytes and the first starts at
    // byte 6. Default alignment would make that 16 and 8 and misread the entries.
    struct Entry {
        BYTE width, height, colors, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
    struct Directory {
        WORD reserved, type, count;
        Entry entries[1];
    };
#pragma pack(pop)
    const HMODULE module = win::moduleInstance();
    const HRSRC found = ::FindResourceW(module, win::Id(icon).resourceName(), RT_GROUP_ICON);
    // The pointer leads into the loaded module, so there is nothing to free. An icon that is not
    // found leaves it null, and the result empty.
    const auto* directory =
        found ? static_cast<const Directory*>(::LockResource(::LoadResource(module, found))) : nullptr;
    std::vector<int> sizes;
    // A width is one byte, so 256 is stored as 0.
    for (int i = 0; directory && i < directory->count; ++i)
        sizes.push_back(directory->entries[i].width == 0 ? 256 : directory->entries[i].width);
    return sizes;
}

// The pixels of an image of a list, drawn on white.
std::vector<COLORREF> imageOf(HIMAGELIST images, int index)
{
    const win::Size size = win::iconSize(images);
    const win::MemoryDc dc(size);
    win::fillRect(dc, {{}, size}, RGB(255, 255, 255));
    ::ImageList_Draw(images, index, dc, 0, 0, ILD_TRANSPARENT);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    return pixels;
}

// The default font at 96, 144 and 192 DPI, and what each brings: every list takes the picture that was drawn at
// its size, never a smaller one stretched.
TEST_F(UiResourcesTest, EachResolutionTakesTheIconsDrawnForItsFont)
{
    struct Case {
        int dpi;
        int iconSize;
        int bitmapSize; // 0 where there are no bitmaps of the icon size
    };
    for (const Case& expected : {Case{96, 16, 16}, Case{144, 16, 16}, Case{192, 24, 24}}) {
        UiResources screen;
        screen.initForDevice(dc, expected.dpi);
        screen.updateFromAppearance(appearance, dc);
        const int size = screen.getIconSize();
        EXPECT_EQ(size, expected.iconSize)
            << expected.dpi << " DPI, font height " << screen.getMetrics().textMetrics.tmHeight;
        EXPECT_EQ(win::iconSize(screen.getCommandImageList()), win::Size(size, size)) << expected.dpi;
        EXPECT_EQ(win::iconSize(screen.getCommandImageList2()), win::Size(size, size)) << expected.dpi;
        const HIMAGELIST bitmaps = screen.getBitmapImageList();
        EXPECT_EQ(bitmaps ? win::iconSize(bitmaps).cx : 0, expected.bitmapSize) << expected.dpi;

        // The counterexample: ImageList_ReplaceIcon fits an icon to the size of its list, so at
        // 192 DPI this holds a picture of 16 pixels enlarged to 24.
        const win::UniqueImageList stretched(::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0));
        const win::UniqueIcon small(::ImageList_GetIcon(ui.getCommandImageList(), 0, ILD_NORMAL));
        ::ImageList_ReplaceIcon(stretched.get(), -1, small.get());
        for (const Icon icon : {Icon::New, Icon::Save, Icon::CheckProject, Icon::Sprint}) {
            const std::vector<int> sizes = pictureSizesOf(icon);
            // Without this check LoadImageW below could scale another picture, and the comparison
            // would prove nothing.
            EXPECT_NE(std::ranges::find(sizes, size), sizes.end()) << "no picture of " << size << " pixels";
            const int index = findIconImage(icon);
            const win::UniqueIcon drawn(static_cast<HICON>(::LoadImageW(
                win::moduleInstance(), win::Id(icon).resourceName(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
            // The expected picture goes through an image list as well, so that imageOf can draw
            // both sides in the same way.
            const win::UniqueImageList own(::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0));
            ::ImageList_ReplaceIcon(own.get(), -1, drawn.get());
            EXPECT_EQ(imageOf(screen.getCommandImageList(), index), imageOf(own.get(), 0)) << size;
        }
        if (size != 16) {
            EXPECT_NE(imageOf(screen.getCommandImageList(), 0), imageOf(stretched.get(), 0)) << "a picture stretched";
        }
    }
}

TEST_F(UiResourcesTest, StripsAreTransparentAroundTheirImages)
{
    EXPECT_EQ(::ImageList_GetImageCount(getSharedImageList()), 7);
    EXPECT_EQ(::ImageList_GetImageCount(ui.getToolbarImageList()), 11);

    // Neither white nor black, so the corner can only match where the image lets the ground
    // through.
    constexpr COLORREF Ground = RGB(0, 200, 200);
    win::fillRect(dc, Surface, Ground);
    ::ImageList_Draw(ui.getToolbarImageList(), static_cast<int>(ListImage::EmptyBox), dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(pixel(0, 0), Ground);
    EXPECT_EQ(pixel(8, 8), White);
}

TEST(PicturesTest, CursorsLoadWithTheirHotSpots)
{
    const auto hotSpotOf = [](HCURSOR cursor) {
        ICONINFO info{};
        EXPECT_TRUE(::GetIconInfo(cursor, &info));
        // GetIconInfo makes new bitmaps that the caller must delete, even where only the hot spot
        // is wanted.
        const win::UniqueBitmap mask(info.hbmMask), colors(info.hbmColor);
        return win::Point(info.xHotspot, info.yHotspot);
    };
    // Given for 32 pixels; a larger screen takes a cursor drawn at its own size.
    const auto at = [](int x, int y) {
        // With cursors of 48 pixels, the hot spot (7, 1) becomes (10, 1), as both divisions round
        // down.
        const int size = ::GetSystemMetrics(SM_CXCURSOR);
        return win::Point(x * size / 32, y * size / 32);
    };
    EXPECT_EQ(hotSpotOf(getCursor(Cursor::ColumnResize)), at(16, 16));
    EXPECT_EQ(hotSpotOf(getCursor(Cursor::Hyperlink)), at(7, 1));
    EXPECT_EQ(hotSpotOf(getCursor(Cursor::MoveDrop)), at(0, 0)); // shares its number with an icon
    EXPECT_EQ(hotSpotOf(getCursor(DockCursor::Tabbed)), at(16, 16));
}

} // namespace
