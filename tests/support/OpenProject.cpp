/*
 * Sets up the surroundings of a view without the real main window: drawing resources, settings, a
 * manager and a frame that records requests and gives prepared answers. The constructor joins
 * manager and frame, `open` then attaches the plan that the test has built, and the destructor
 * takes it all apart in a fixed order.
 */
#include "tests/support/OpenProject.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Input.h"
#include "vu-ta/win/Runtime.h"

namespace test {
namespace {

UiResources& preparedUiResources(const CIAppConfig& config)
{
    // Static, so GDI+ starts once, before the first resources are made, and stays up between
    // tests.
    static const win::GdiPlusScope gdiPlus;
    const win::ScreenDc screen;
    getUiResources().initForDevice(screen);
    getUiResources().updateFromAppearance(config->appearance, screen);
    return getUiResources();
}

} // namespace

RecordingFrame::RecordingFrame(win::Size client) : window(client)
{
    setting->todayStatus = false;
    setting->statusDate = PlanStartDay;
    window.handler = [this](const win::Message& message) {
        if (message.id == FrameEditItemMessage) ++editItemRequests;
        return win::Declined;
    };
}

int RecordingFrame::showMessage(std::wstring_view text, std::wstring_view caption, UINT)
{
    messages.push_back(std::wstring(caption) + L": " + std::wstring(text));
    return messageAnswer;
}

bool RecordingFrame::showWarning(Warning kind)
{
    warnings.push_back(kind);
    return warningAnswer;
}

bool RecordingFrame::isShiftDown() const
{
    return shiftDown || win::isShiftDown();
}

OpenProject::OpenProject(win::Size client) : manager(preparedUiResources(config)), frame(client)
{
    setGlobalAppConfig(config);
    manager.setMainFrame(&frame);
}

OpenProject::~OpenProject()
{
    // The window goes first, while the project is still open, because its children store their
    // settings as they are destroyed.
    frame.window.destroy();
    manager.closeProject();
    manager.setMainFrame(nullptr);
}

void OpenProject::open()
{
    manager.restoreFromProjectSetting(frame.setting);
    manager.attachDatabase(db, true);
    calculateProjectTimed();
    commit();
    // Comes last, so that the attaching and the first calculation are not steps a test could undo.
    db->enableUndo(true);
}

void OpenProject::select(const CIObject& object)
{
    model.showItem(object);
}

} // namespace test
