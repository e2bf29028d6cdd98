#include "vu-ta/controls/dialog/AppDialog.h"

#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/SmallIcons.h"
#include "vu-ta/controls/WindowPositions.h"
#include "vu-ta/controls/dialog/SubDialogFrame.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/win/Dpi.h"

#include <algorithm>

namespace {

bool asksForHelp(const win::Message& message)
{
    return message.id == WM_HELP || (message.id == WM_COMMAND && message.commandId() == win::Id(Command::DialogHelp));
}

} // namespace

AppDialog::AppDialog(const DialogDescription& description) : Dialog(description.templateId), m_description(description)
{}

AppDialog::~AppDialog()
{
    if (hwnd()) leave();
}

bool AppDialog::showHelp()
{
    if (m_description.helpPage.empty()) return false;
    getControlHost().showHelpTopic(m_description.helpPage);
    return true;
}

win::Result AppDialog::onMessage(const win::Message& message)
{
    if (message.id == WM_INITDIALOG) return initialize(message);
    if (message.id == WM_DESTROY) leave();
    if (asksForHelp(message) && showHelp()) return TRUE;
    if (message.id == UpdateCurrentPageMessage) {
        onPageShown();
        return win::Handled;
    }
    if (const win::Result result = m_resize.onMessage(message)) return result;
    if (const win::Result result = m_closeBox.onMessage(*this, message, [&] { return defaultProcessing(message); }))
        return result;
    return Dialog::onMessage(message);
}

win::Result AppDialog::initialize(const win::Message& message)
{
    if (isModal()) m_stackEntry.push(hwnd());
    if (!isPage()) send(WM_SETICON, ICON_SMALL, win::toLParam(getAppSmallIcon()));
    applyDefaultGuiFont(*this);

    const win::LifeWatch alive = watch();
    const win::Result result = Dialog::onMessage(message);
    if (!alive) return result;

    if (!m_description.anchors.empty())
        m_resize.attach(*this, m_description.anchors, {.sizeGrip = m_description.sizeGrip});
    if (!isPage()) restorePosition();
    return result;
}

void AppDialog::restorePosition()
{
    const std::optional<win::Rect> stored =
        m_description.positionName.empty() ? std::nullopt : loadWindowPosition(m_description.positionName);
    if (!stored || stored->isEmpty()) {
        if (style() & WS_THICKFRAME) growInProportionToTheScreen();
        return centerOnOwner();
    }

    // The size may have been stored for another font or resolution, and the template's is the least that works.
    win::Size size = windowRect().size();
    if (style() & WS_THICKFRAME)
        size = {std::max<int>(size.cx, stored->width()), std::max<int>(size.cy, stored->height())};
    setBounds({stored->topLeft(), size});
}

void AppDialog::growInProportionToTheScreen()
{
    const win::Growth units = win::dialogUnitGrowth(*this);
    const win::Size dpi = win::screenDpi();
    const win::Size size = windowRect().size();
    MONITORINFO screen{sizeof screen};
    if (!::GetMonitorInfoW(::MonitorFromWindow(*this, MONITOR_DEFAULTTONEAREST), &screen)) return;
    const win::Rect work = screen.rcWork;
    const auto grown = [&](int length, int dpiOfAxis, int room) {
        return std::clamp(units.undo(win::scaleToDpi(length, dpiOfAxis)), length, std::max(length, room));
    };
    const win::Size larger(grown(size.cx, dpi.cx, work.width()),
                           m_description.opensTaller ? grown(size.cy, dpi.cy, work.height()) : size.cy);
    if (larger != size) setBounds({windowRect().topLeft(), larger});
}

void AppDialog::leave()
{
    m_stackEntry.pop();
    if (!m_description.positionName.empty()) saveWindowPosition(m_description.positionName, *this);
}
