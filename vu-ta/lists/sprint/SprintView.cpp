#include "vu-ta/lists/sprint/SprintView.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr win::WindowClass ViewClass{.name = L"SprintView"};

} // namespace

SprintView::SprintView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
    : m_ui(ui), m_manager(manager), m_model(model)
{
    setBarPolicy(win::Axis::Horizontal, win::BarPolicy::AlwaysHidden);
    m_model.registerView(this);
}

SprintView::~SprintView()
{
    m_model.unregisterView(this);
}

bool SprintView::createPane(HWND parent)
{
    if (!create(ViewClass, {.parent = parent})) return false;
    onListChanged(eViewUpdate::NewDatabase, {});
    return true;
}

win::Result SprintView::onMessage(const win::Message& message)
{
    constexpr LRESULT TakesPart = 1;
    if (message.id == SmartUpdateTestMessage) return TakesPart;

    switch (message.id) {
    case WM_SIZE: updateLayout(); return win::Handled;
    // Nothing is painted before a smart update is over, and the default processing would forget what is invalid.
    case WM_SETREDRAW:
    // The parent is not to open a menu of its own.
    case WM_CONTEXTMENU: return win::Handled;
    }

    const auto painter = [this](HDC dc, const win::Rect& area) {
        const win::SavedDc saved(dc);
        ::SelectObject(dc, m_ui.getFont());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, m_ui.getColor(UiColor::Black));
        paint(dc, area);
    };
    if (const win::Result result = win::paintBuffered(hwnd(), message, painter)) return result;
    return ScrollWindow::onMessage(message);
}
