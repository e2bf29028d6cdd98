// The close box in the caption of a popup grows with the caption, at 96 DPI too, where it is the system's, and closes
// the popup when the button is let go over it, as the system's box does.
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/dialogs/DependencyDialog.h"
#include "vu-ta/dialogs/panes/ResourceFilterDialog.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

/// The side of the box at 96 DPI.
constexpr int SideAt96Dpi = 11;

class ToolCloseBox : public testing::Test, public test::ShellFixture {
protected:
    void SetUp() override
    {
        const test::Plan plan{folder / L"plan.px"};
        test::link(plan.task(L"Design", 2), plan.task(L"Build", 1));
        open(plan);
    }

    /// Opens each popup with the box in turn, and plays the user there.
    void inEachPopup(const test::DialogAnswer::Script& script)
    {
        const std::pair<const char*, std::function<void()>> popups[] = {
            {"Dependencies",
             [&] {
                 CDependencyDialog(findTask(L"Build"), {100, 100}).doModal();
             }},
            {"Resource filter",
             [&] {
                 CResourceFilterDialog(shell().manager.getDataModel().getTaskFilter(), {100, 100}).doModal();
             }},
        };
        for (const auto& [name, open] : popups) {
            SCOPED_TRACE(name);
            const test::DialogAnswer user(script);
            open();
            EXPECT_TRUE(user.wasShown());
        }
    }

    /// The client area in the coordinates of the whole window.
    static win::Rect clientInWindow(win::WindowRef window)
    {
        return window.toScreen(window.clientRect()).moved(-window.windowRect().topLeft());
    }

    /// From the right end of the caption, along its middle: the run of pixels that are not the caption's colour.
    static win::Rect measureBox(win::WindowRef window)
    {
        const test::Picture frame(win::ClientDc(window, DCX_WINDOW), {win::Point(), window.windowRect().size()});
        const win::Rect client = clientInWindow(window);
        const int middle = client.top - ::GetSystemMetrics(SM_CYSMCAPTION) / 2;
        const COLORREF caption = frame.at({client.right - 1, middle});
        int right = client.right - 1;
        while (right > client.left && frame.at({right, middle}) == caption)
            --right;
        int left = right;
        while (left > client.left && frame.at({left - 1, middle}) != caption)
            --left;
        const int centre = (left + right) / 2;
        int top = middle;
        while (top > 0 && frame.at({centre, top - 1}) != caption)
            --top;
        int bottom = middle;
        while (bottom < client.top && frame.at({centre, bottom + 1}) != caption)
            ++bottom;
        return {left, top, right + 1, bottom + 1};
    }

    /// The column of the title's last pixel in the caption, left of `limit`: each column is compared with its own
    /// top, since the caption's colour may change from left to right.
    static int titleEnd(win::WindowRef window, int limit)
    {
        const test::Picture frame(win::ClientDc(window, DCX_WINDOW), {win::Point(), window.windowRect().size()});
        const win::Rect client = clientInWindow(window);
        const int caption = ::GetSystemMetrics(SM_CYSMCAPTION);
        const int top = client.top - caption + 1;
        int end = client.left;
        for (int x = client.left; x < limit; ++x)
            for (int y = top + 1; y < client.top - 1; ++y)
                if (frame.at({x, y}) != frame.at({x, top})) end = x;
        return end;
    }

    /// The middle of the box, in client coordinates, which are negative in the caption.
    static win::Point boxCentre(win::WindowRef window)
    {
        return measureBox(window).center() - clientInWindow(window).topLeft();
    }
};

TEST_F(ToolCloseBox, GrowsWithTheCaption)
{
    int shown = 0;
    inEachPopup([&](win::WindowRef dialog) {
        test::pump();
        const win::Rect box = measureBox(dialog);
        const int caption = ::GetSystemMetrics(SM_CYSMCAPTION);
        EXPECT_GE(box.width(), win::scaleX(SideAt96Dpi));
        EXPECT_GE(box.height(), win::scaleY(SideAt96Dpi));
        EXPECT_LT(box.width(), caption);
        EXPECT_LT(box.height(), caption);
        test::screenshot(dialog,
                         L"tool-close-box-" + std::to_wstring(++shown) + L"-" + std::to_wstring(win::screenDpi().cx));
    });
}

TEST_F(ToolCloseBox, ClosesOnlyWhenLetGoOverIt)
{
    inEachPopup([&](win::WindowRef dialog) {
        test::activate(dialog);
        const win::Point box = boxCentre(dialog);
        test::pressAndLetGo(dialog, box, dialog.clientRect().center());
        EXPECT_TRUE(dialog.isVisible()) << "let go beside the box";
        EXPECT_FALSE(dialog.hasCapture());

        test::pressAndLetGo(dialog, box, box);
        EXPECT_TRUE(test::pumpUntil([&] { return !dialog.isVisible(); })) << "let go over the box";
    });
}

TEST_F(ToolCloseBox, ALongTitleEndsClearOfTheBox)
{
    const CITask task = findTask(L"Build");
    task->setName(L"Stock sync with warehouse");
    const test::DialogAnswer user([&](win::WindowRef dialog) {
        test::pump();
        const win::Rect box = measureBox(dialog);
        const int end = titleEnd(dialog, box.left);
        EXPECT_GT(end, box.left / 2) << "the title is there";
        EXPECT_LT(end + 1, box.left);
        test::screenshot(dialog, L"tool-close-box-title-" + std::to_wstring(win::screenDpi().cx));

        // Much wider, the title ends at the same place: nothing of it lay under the box.
        const win::Rect bounds = dialog.bounds();
        dialog.setBounds({bounds.topLeft(), win::Size(bounds.width() + 300, bounds.height())});
        test::pump();
        EXPECT_EQ(titleEnd(dialog, measureBox(dialog).left), end);
    });
    CDependencyDialog(task, {100, 100}).doModal();
    EXPECT_TRUE(user.wasShown());
}

} // namespace
