/*
 * Loads image strips and cursors from the module's resources. getImageStrip keeps each strip in a
 * static map and calls loadStrip while the entry is empty, so a failed load is tried again on the
 * next request.
 */
#include "vu-ta/controls/drawing/Pictures.h"

#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Id.h"
#include "vu-ta/win/Runtime.h"

#include <map>

namespace {

win::UniqueImageList loadStrip(win::Id strip)
{
    const win::UniqueBitmap bitmap(static_cast<HBITMAP>(
        ::LoadImageW(win::moduleInstance(), strip.resourceName(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return {};
    // The images are square, so the height of the strip gives their width too: a bitmap of 160 by
    // 16 is cut into ten.
    const int side = win::bitmapSize(bitmap.get()).cy;
    win::UniqueImageList images(::ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, 0, 0));
    if (images) ::ImageList_Add(images.get(), bitmap.get(), nullptr);
    return images;
}

} // namespace

HIMAGELIST getImageStrip(ImageStrip strip)
{
    static std::map<ImageStrip, win::UniqueImageList> strips;
    win::UniqueImageList& images = strips[strip];
    if (!images) images = loadStrip(strip);
    return images.get();
}

HIMAGELIST getSharedImageList()
{
    return getImageStrip(ImageStrip::Shared);
}

HCURSOR getCursor(Cursor cursor)
{
    return ::LoadCursorW(win::moduleInstance(), win::Id(cursor).resourceName());
}

HCURSOR getCursor(DockCursor cursor)
{
    constexpr const wchar_t* Names[] = {L"IDC_LEFT", L"IDC_RIGHT", L"IDC_TOP", L"IDC_BOTTOM", L"IDC_TABBED"};
    return ::LoadCursorW(win::moduleInstance(), Names[static_cast<int>(cursor)]);
}
