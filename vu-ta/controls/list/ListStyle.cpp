#include "vu-ta/controls/list/ListStyle.h"

#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr int RowPadding = 6;

/// The strip drawn at the size of check boxes, which the font and the DPI ask for, or at the largest size below it:
/// there are 16, 20, 24 and 32.
HIMAGELIST listImagesForScreen()
{
    const int size = getUiResources().getMetrics().checkBoxSize;
    if (size >= 32) return getImageStrip(ImageStrip::List32);
    if (size >= 24) return getImageStrip(ImageStrip::List24);
    return getImageStrip(size >= 20 ? ImageStrip::List20 : ImageStrip::List16);
}

} // namespace

bool ListStyle::loadMetrics(HWND list)
{
    LOGFONTW description = win::nonClientMetrics().lfMessageFont;
    win::UniqueFont plain = win::makeFont(description);
    description.lfUnderline = TRUE;
    win::UniqueFont underlined = win::makeFont(description);
    if (!plain || !underlined) return false;

    listFont = std::move(plain);
    linkFont = std::move(underlined);
    rowHeight = win::textExtent(listFont.get(), L"Height").cy + getUiResources().scaleY(RowPadding);
    headerTheme.reset(::OpenThemeData(list, L"HEADER"));
    progressTheme.reset(::OpenThemeData(list, L"PROGRESS"));
    if (!sharedImages) sharedImages = getSharedImageList();
    ownImages = listImagesForScreen();

    windowColor = ::GetSysColor(COLOR_WINDOW);
    textColor = ::GetSysColor(COLOR_WINDOWTEXT);
    headerFaceColor = getStockColor(StockColor::HeaderFace);
    edgeLightColor = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    edgeShadowColor = ::GetSysColor(COLOR_BTNSHADOW);
    selectionColor = getStockColor(StockColor::Selection);
    selectedTextColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    currentCellColor = getStockColor(StockColor::PressedHeader);
    return true;
}
