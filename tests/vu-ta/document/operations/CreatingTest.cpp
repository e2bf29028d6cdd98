/*
 * Checks where new tasks and resources are put, what becomes current after that, and how a
 * database gets its missing roots.
 */
#include "vu-ta/document/operations/Creating.h"

#include "planstore/files/ProjectFiles.h"
#include "tests/support/gui/Pump.h"
#include "tests/vu-ta/document/DocumentFixture.h"

namespace {

using test::namesOf;
using CreatingTest = DocumentTest;

TEST_F(CreatingTest, ANewTaskFollowsTheCurrentOneOrGoesWhereItMay)
{
    const CITask phase = task(L"Phase");
    const CITask a = subtask(phase, L"A");
    subtask(phase, L"B");
    config->objectDefaults->taskDefaultWork = 3;
    open();

    select(a);
    const CITask sibling = insertNewTask();
    EXPECT_EQ(namesOf(phase->tasks()), L"A <new task> B");
    EXPECT_EQ(currentTask(), sibling);
    EXPECT_EQ(sibling->getWork(), 3);
    EXPECT_EQ(db->getUndoCount(), 1U);

    select(a);
    // With Phase locked no sibling can be added, so the new task goes below A instead.
    phase->setWritable(false, false);
    EXPECT_EQ(insertNewTask()->getParent(), a);

    root->setWritable(false, true);
    // Nothing may be created here: a handle from any of the three calls would make the expression
    // true.
    EXPECT_FALSE(insertNewTask() || createNewTask(ann) || createNewResource());
}

TEST_F(CreatingTest, ANewResourceIsShownForNaming)
{
    open();
    // The filter lets only Ann through; the new resource must be shown all the same.
    getTaskFilter().setResourceFilter({ann->getUID()});
    getTaskFilter().setResourceFilterEnabled(true);
    const CIResource created = createNewResource();
    test::pump();
    EXPECT_EQ(model.getResourceRows().getCurrentObject(), created);
    EXPECT_TRUE(frame.resourceViewActive);
    EXPECT_EQ(frame.editItemRequests, 1);

    const CITask own = createNewTask(created);
    EXPECT_EQ(assignedResourceOf(own), created);
    EXPECT_EQ(model.getResourceRows().getCurrentObject(), own);
}

TEST(RepairProjectStructure, AddsTheRootsAndMovesTheStartDay)
{
    const sptr<CIDB> database = createZintraDb();
    const CIRoot root = rootOf(*database);
    root->setStartDay(100);
    EXPECT_TRUE(repairProjectStructure(root));
    EXPECT_TRUE(root->hasResourceRoot());
    EXPECT_EQ(root->getProjectRoot()->getStartDay(), 100U);
    // The day has moved to the project root and left 0 here, so a second call finds nothing to
    // repair and returns false.
    EXPECT_EQ(root->getStartDay(), 0U);
    EXPECT_FALSE(repairProjectStructure(root));
}

} // namespace
