// The sample project that the installation gives each new user.
#include "vu-ta/shell/startup/SettingsFile.h"

#include "basekit/FileSystem.h"
#include "planstore/model/Navigation.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Pump.h"

#include <gtest/gtest.h>

namespace {

// Goes through three states: nothing to copy, a first copy, and a copy that the user has already
// changed.
TEST(SampleProject, ANewUserGetsACopyAndKeepsTheirOwn)
{
    const test::TempFolder home;
    // Puts the application data below the temporary folder, and must exist before the sample's
    // path is asked for.
    const test::AppDataScope appData{home / L"AppData"};
    FilePathString installation(home / L"vu-ta");
    EXPECT_FALSE(provideSampleProject(installation));
    EXPECT_FALSE(FileSystem::existsFile(sampleProjectPath()));

    test::writeFile(home / L"vu-ta\\samples\\ScreenShots.px", "shipped");
    EXPECT_TRUE(provideSampleProject(installation));
    EXPECT_EQ(test::readFile(sampleProjectPath()), "shipped");

    test::writeFile(sampleProjectPath(), "changed");
    // The shipped file changes as well, so a repeated copy would show up as "shipped again"
    // instead of "changed".
    test::writeFile(home / L"vu-ta\\samples\\ScreenShots.px", "shipped again");
    // True means that a sample is there, not that it has just been copied.
    EXPECT_TRUE(provideSampleProject(installation));
    EXPECT_EQ(test::readFile(sampleProjectPath()), "changed");
}

struct ShippedSample : testing::Test, test::ShellFixture {};

// Descends through all subtasks. The parent's own findings are not looked at, so callers check a
// resource themselves.
void expectNoFindings(const CIObject& parent)
{
    for (const CITask& task : taskListOf(parent)) {
        EXPECT_TRUE(task->getCheckErrors().empty()) << testing::PrintToString(task->getName());
        expectNoFindings(task);
    }
}

// A sample that is no longer what the calculation makes of it would show a new user a plan that jumps at the first
// edit.
TEST_F(ShippedSample, IsCalculatedPassesTheCheckAndFillsTheSprintBoard)
{
    ASSERT_TRUE(provideSampleProject(test::installationFolder()));
    ASSERT_TRUE(shell().files.openProject(sampleProjectPath()));
    test::pump();
    EXPECT_GT(shell().manager.getDataModel().getSprintBoard().getRows(), 1);

    run(Command::CalculateProject);
    // Calculating a plan that is already calculated must leave neither an undo step nor a modified
    // mark.
    EXPECT_EQ(database().getUndoCount(), 0u);
    EXPECT_FALSE(database().isModified());

    run(Command::CheckProject);
    const CIRoot root = shell().manager.getRoot();
    expectNoFindings(root->getProjectRoot());
    for (const CIResource& resource : root->getResourceRoot()->resources()) {
        EXPECT_TRUE(resource->getCheckErrors().empty()) << testing::PrintToString(resource->getName());
        expectNoFindings(resource);
    }
}

} // namespace
