// The questions of an exchange show their text whole at each resolution. The system's box lays the text out by the
// font's measure, and at some resolutions the font draws its lines wider than that.
#include "basekit/FileSystem.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "vu-ta/dialogs/server/ServerProgressDialog.h"
#include "vu-ta/document/server/ServerJobs.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <gtest/gtest.h>

namespace {

using enum ServerResult;

class ExchangeQuestions : public testing::Test, public test::ShellFixture {
protected:
    /// Runs Ann's update as the program does, and says No to its question after measuring it.
    void expectWholeQuestion(const std::wstring& caption, const std::wstring& picture)
    {
        const test::DialogAnswer question([&](win::WindowRef box) {
            test::screenshot(box, L"exchange-question-" + picture);
            const win::WindowRef text = box.item(0xFFFF);
            const win::ClientDc dc(text);
            const win::Selection font(dc, text.font());
            EXPECT_LE(win::paintedBlockWidth(dc, text.text(), win::messageLineWidth(box),
                                             DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX),
                      text.clientRect().width())
                << toUtf8(text.text());
            EXPECT_LE(text.windowRect().right, box.windowRect().right);
            box.sendCommand(IDNO);
        });
        UpdateHelper record;
        record.localPath = plan.ann;
        EXPECT_FALSE(runServerJobModal(frame(), updateFromServerJob, record, Linger::No));
        EXPECT_EQ(question.caption(), caption);
    }

    test::SharedPlan plan;
};

TEST_F(ExchangeQuestions, ShowTheirTextWhole)
{
    plan.lock(plan.ann, {L"Build"});
    const std::string older = test::readFile(plan.server);
    plan.setWork(plan.ann, L"Build", 2);
    ASSERT_EQ(plan.run(sendLocalChangesJob, plan.ann, {L"Build"}).result, Success);
    const std::string newer = test::readFile(plan.server);

    test::writeFile(plan.server, older);
    expectWholeQuestion(L"Server file is behind", L"server-file-behind");
    test::writeFile(plan.server, newer);
    ASSERT_EQ(plan.run(removeLocksJob, plan.bob, {L"Build"}).result, Success);
    expectWholeQuestion(L"Clear mismatching locks?", L"clear-mismatching-locks");
}

} // namespace
