#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/document/operations/Deleting.h"

#include <set>

namespace {

using test::namesOf;

class ProjectClipboardTest : public DocumentTest {
protected:
    ProjectClipboardTest()
    {
        test::link(design, build);
        open();
    }

    const CITask phase = task(L"Phase");
    const CITask design = subtask(phase, L"Design", 1, ann);
    const CITask build = subtask(phase, L"Build", 1, ann);
    const CITask ship = task(L"Ship", 1);
};

TEST_F(ProjectClipboardTest, EachPasteHasFreshIdsAndItsOwnLinks)
{
    ASSERT_TRUE(manager.copyToClipboard(phase, false));
    EXPECT_TRUE(manager.canPaste());
    manager.paste();
    manager.paste();
    ASSERT_EQ(namesOf(project->tasks()), L"Phase Ship Phase Phase");
    EXPECT_EQ(currentTask(), project->getTask(3));
    EXPECT_EQ(db->getUndoCount(), 2U);

    std::set<DBUID> ids;
    for (const unsigned index : {0, 2, 3}) {
        const CITask copy = project->getTask(index);
        ASSERT_EQ(namesOf(copy->tasks()), L"Design Build");
        ids.insert({copy->getUID(), copy->getTask(0)->getUID(), copy->getTask(1)->getUID()});
        EXPECT_EQ(copy->getTask(1)->getDependency(0)->getPredecessor(), copy->getTask(0));
        EXPECT_EQ(assignedResourceOf(copy->getTask(0)), ann);
    }
    EXPECT_EQ(ids.size(), 9U);

    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(namesOf(project->tasks()), L"Phase Ship Phase");
}

TEST_F(ProjectClipboardTest, WhatWasCutComesBackWithItsLinks)
{
    ASSERT_TRUE(manager.copyToClipboard(phase, false));
    deleteItems(phase, false);
    manager.paste();
    const CITask pasted = project->findTask(L"Phase");
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->getTask(1)->getDependency(0)->getPredecessor(), pasted->getTask(0));
    EXPECT_EQ(pasted->getTask(0)->getReferrerCount(), 1U);
}

TEST_F(ProjectClipboardTest, TasksGoByTheCurrentObjectAndKeepTheirOrder)
{
    ASSERT_TRUE(manager.copyToClipboard(ship, false));
    ASSERT_TRUE(manager.copyToClipboard(build, true));
    select(design);
    manager.paste();
    EXPECT_EQ(namesOf(phase->tasks()), L"Design Ship Build Build");
    EXPECT_EQ(currentTask(), phase->getTask(2));

    const CIResource bob = resource(L"Bob", week);
    select(bob);
    manager.paste();
    manager.paste();
    EXPECT_EQ(namesOf(bob->tasks()), L"Ship Build Ship Build");
    for (const CITask& own : bob->tasks())
        EXPECT_EQ(assignedResourceOf(own), bob);
}

TEST_F(ProjectClipboardTest, AResourceTravelsWithoutItsTasks)
{
    subtask(ann, L"Leave", 1, ann);
    ASSERT_TRUE(manager.copyToClipboard(ann, false));
    manager.paste();
    ASSERT_EQ(namesOf(resources->resources()), L"Ann Ann");
    EXPECT_EQ(resources->getResource(1)->getTaskCount(), 0U);
    EXPECT_EQ(resources->getResource(1)->getCalendarReference(0)->getCalendar(), week);
    EXPECT_EQ(ann->getTaskCount(), 1U);
}

TEST_F(ProjectClipboardTest, AnotherProjectTakesATaskWithoutWhatItRefersTo)
{
    ASSERT_TRUE(manager.copyToClipboard(build, false));
    manager.closeProject();
    const test::Plan other;
    manager.attachDatabase(other.db, true);
    manager.paste();
    ASSERT_EQ(namesOf(other.project->tasks()), L"Build");
    EXPECT_FALSE(assignedResourceOf(other.project->getTask(0)));
}

TEST_F(ProjectClipboardTest, PlainTextIsNotPasted)
{
    manager.copyTextToClipboard(L"Phase");
    EXPECT_FALSE(manager.canPaste());
    manager.paste();
    EXPECT_FALSE(db->isModified());
}

} // namespace
