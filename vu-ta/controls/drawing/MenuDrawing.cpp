/*
 * Paints one owner-drawn menu item in layers: two background areas, the selection box if the item
 * is selected, then either an etched separator or the caption, its shortcut and the icon.
 * drawMenuItem packs the request into a MenuItemPainter, whose methods share the device context,
 * the item's rectangle and its state flags. A later layer covers an earlier one, so the order of
 * the calls matters. The caption is drawn without prefix handling, and the underline of its access
 * key is added by hand.
 */
#include "vu-ta/controls/drawing/MenuDrawing.h"

#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <string>
#include <string_view>

namespace {

constexpr int ShortcutMargin = 12;
constexpr int GrayedTextLuminance = -18;
constexpr int GrayedFrameLightening = 30;
constexpr int GrayedFillLightening = 50;

struct MenuItemPainter {
    const UiResources& ui;
    HDC dc;
    win::Rect area;
    UINT state;
    int iconColumnEnd;

    bool is(UINT flag) const { return (state & flag) != 0; }

    void drawBackground() const
    {
        win::fillRect(dc, {area.left, area.top, iconColumnEnd, area.bottom}, ui.getBrush(UiColor::MenuBackground));
        win::fillRect(dc, {iconColumnEnd, area.top, area.right, area.bottom}, ui.getMenuTextAreaColor());
    }

    void drawSelection() const
    {
        // A greyed item can be selected too; its fill and frame are then lightened, while an
        // enabled item passes 0 for both.
        const bool grayed = is(ODS_GRAYED);
        const win::Rect frame(area.left + 1, area.top, area.right, area.bottom);
        win::fillRect(dc, frame, lightenColor(ui.getColor(UiColor::MenuBackground), grayed ? GrayedFillLightening : 0));
        win::frameRect(dc, frame, lightenColor(::GetSysColor(COLOR_HIGHLIGHT), grayed ? GrayedFrameLightening : 0));
    }

    void drawSeparator() const
    {
        win::Rect line(area.left, area.center().y, area.right, area.bottom);
        ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    }

    // Empty when the current font has the right weight already.
    win::UniqueFont reweightedFont() const
    {
        // Copies the font now selected and changes its weight, so that the default item comes out
        // bold and others normal.
        LOGFONTW font = win::describeFont(static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT)));
        const LONG weight = is(ODS_DEFAULT) ? FW_BOLD : FW_NORMAL;
        if (font.lfWeight == weight) return {};
        font.lfWeight = weight;
        return win::makeFont(font);
    }

    void drawText(std::wstring_view text) const
    {
        // Declared before the saved state and so destroyed after it: the context has its old font
        // back when this one is deleted, as GDI needs.
        const win::UniqueFont font = reweightedFont();
        const win::SavedDc saved(dc);
        if (font) ::SelectObject(dc, font.get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, is(ODS_GRAYED) ? adjustColor(::GetSysColor(COLOR_BTNFACE), GrayedTextLuminance, 0)
                                          : ::GetSysColor(COLOR_MENUTEXT));

        // In "Save", tab, "Ctrl+S" the tab is at 4: the label is the first four characters, the
        // shortcut starts at 5.
        const std::size_t tab = text.find(L'\t');
        win::Rect line(iconColumnEnd + ui.scaleX(4), area.top, area.right, area.bottom);
        drawLabel(text.substr(0, tab), line);
        if (tab == std::wstring_view::npos) return;
        line.right -= ui.scaleX(ShortcutMargin);
        win::drawText(dc, text.substr(tab + 1), line, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }

    /// Underlines the access key where the glyphs are drawn: Wine places the underline of a prefix by the measured
    /// advances, which for the menu font at 96 DPI are wider than the drawn ones, so that the underline of a late
    /// letter fell behind the word.
    void drawLabel(std::wstring_view label, const win::Rect& line) const
    {
        // "S&ave" becomes "Save" with key 1. A doubled ampersand leaves one and sets no key, one
        // at the very end is kept, and of several keys the last counts.
        std::wstring plain;
        std::size_t key = std::wstring_view::npos;
        for (std::size_t at = 0; at < label.size(); ++at) {
            if (label[at] == L'&' && at + 1 < label.size()) {
                if (label[++at] != L'&') key = plain.size();
            }
            plain += label[at];
        }
        win::drawText(dc, plain, line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (key == std::wstring_view::npos) return;
        const std::wstring_view text = plain;
        const int right = win::inkedWidth(dc, text.substr(0, key + 1));
        const int left = right - win::inkedWidth(dc, text.substr(key, 1));
        const TEXTMETRICW metrics = win::textMetrics(dc);
        const int baseline = line.top + (line.height() - metrics.tmHeight) / 2 + metrics.tmAscent;
        win::fillRect(dc, {line.left + left, baseline + 1, line.left + right, baseline + 2}, ::GetTextColor(dc));
    }

    void drawIcon(int ownImage) const
    {
        const int image = is(ODS_CHECKED) ? ui.getCommandImageIndex2(Icon::MenuCheck) : ownImage;
        if (image < 0) return;
        // A selected icon without a check mark moves one pixel up and left: with a height of 22
        // and an icon of 16 the inset is 3 instead of 4.
        const bool lifted = is(ODS_SELECTED) && !is(ODS_CHECKED);
        const int inset = (area.height() - ui.getMetrics().menuIconSize) / 2 + (lifted ? 0 : 1);
        const HIMAGELIST images =
            is(ODS_GRAYED) ? ui.getCommandImageList2ForSystemFont() : ui.getCommandImageListForSystemFont();
        ::ImageList_Draw(images, image, dc, area.left + inset, area.top + inset, ILD_TRANSPARENT);
    }
};

} // namespace

void drawMenuItem(const UiResources& ui, const DRAWITEMSTRUCT& request, const OwnerDrawMenuItem& item,
                  int iconColumnWidth)
{
    const MenuItemPainter painter{ui, request.hDC, request.rcItem, request.itemState,
                                  iconColumnWidth + ui.getMetrics().gap10};
    painter.drawBackground();
    if (painter.is(ODS_SELECTED)) painter.drawSelection();
    if (item.type & MFT_SEPARATOR) {
        painter.drawSeparator();
    } else {
        painter.drawText(item.text);
        painter.drawIcon(item.image);
    }
}
