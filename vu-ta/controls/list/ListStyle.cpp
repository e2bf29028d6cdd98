#include "vu-ta/controls/list/ListStyle.h"

#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr int RowPadding = 6;

/// The strip drawn at the icon size that the font asks for, or at the largest size below it: there are 16, 24 and 32.
HIMAGELIST listImagesForFont()
{
    const int size = getUiResources().getIconSize();
    return getImageStrip(size >= 32 ? ImageStrip::List32 : size >= 24 ? ImageStrip::List24 : ImageStrip::List16);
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
    ownImages = listImagesForFont();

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
