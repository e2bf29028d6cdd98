#include "tests/vu-ta/document/DocumentFixture.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/operations/Deleting.h"

namespace {

class ChangeEventsTest : public DocumentTest, ListCallbackInterface {
protected:
    ChangeEventsTest()
    {
        open();
        model.registerView(this);
    }
    ~ChangeEventsTest() override { model.unregisterView(this); }

    const CITask design = task(L"Design", 2, ann);
    const CITask build = task(L"Build", 1, ann);
    int viewUpdates = 0;
    IdSet changed;

private:
    void onListChanged(eViewUpdate, const IdSet& objects) override
    {
        ++viewUpdates;
        changed = objects;
    }
    HWND getWindow() const override { return nullptr; }
};

TEST_F(ChangeEventsTest, NestedGuardsGiveOneCalculationAndOneUndoStep)
{
    const auto edit = [&] {
        const ModelChangeGuard outer;
        const DatabaseUpdateLock update;
        const ModelChangeGuard middle;
        for (int days = 1; days <= 10; ++days) {
            const ModelChangeGuard inner;
            design->setWork(days);
        }
    };
    EXPECT_EQ(countCalculations(edit), 1);
    EXPECT_EQ(viewUpdates, 1);
    EXPECT_TRUE(changed.contains(build->getUID()));
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_EQ(startDayOf(build), 14);

    EXPECT_EQ(countCalculations([&] { EXPECT_TRUE(manager.undo()); }), 0);
    EXPECT_EQ(startDayOf(build), 2);
    EXPECT_FALSE(manager.undo());
    EXPECT_EQ(countCalculations([&] { EXPECT_TRUE(manager.redo()); }), 0);
    EXPECT_EQ(startDayOf(build), 14);
    EXPECT_FALSE(manager.redo());
}

TEST_F(ChangeEventsTest, EachChangeGetsOnlyTheWorkItNeeds)
{
    EXPECT_EQ(countCalculations([&] { design->setProgress(50); }), 0);
    EXPECT_EQ(design->getCalculatedProgress(), 50U);

    const CIFreeDaySet holidays = freeDays(L"Holidays", {test::PlanStartDay + 2});
    EXPECT_EQ(countCalculations([&] { week->setFreeDays(holidays); }), 1);
    EXPECT_EQ(startDayOf(build), 3);

    design->setCalculatedProgress(7);
    EXPECT_EQ(countCalculations([&] { design->setName(L"Draft"); }), 0);
    EXPECT_EQ(design->getCalculatedProgress(), 7U);
    EXPECT_EQ(changed, IdSet{design->getUID()});
}

TEST_F(ChangeEventsTest, ChangesOutsideAGuardAreAStepOfTheirOwn)
{
    design->setName(L"Draft");
    {
        const ModelChange change;
        design->setName(L"Sketch");
    }
    design->setName(L"Plan");
    for (const wchar_t* name : {L"Sketch", L"Draft", L"Design"}) {
        EXPECT_TRUE(manager.undo());
        EXPECT_EQ(design->getName(), name);
    }
}

TEST_F(ChangeEventsTest, AGuardMayOutliveItsProject)
{
    const test::Plan next;
    const ModelChangeGuard stale;
    manager.closeProject();
    manager.attachDatabase(next.db, true);
    next.commit();
    next.db->enableUndo(true);
    {
        const ModelChange change;
        next.task(L"First");
    }
    EXPECT_EQ(next.db->getUndoCount(), 1U);
}

TEST_F(ChangeEventsTest, TheCalculationCanBeLeftOut)
{
    {
        const DatabaseUpdateLock update{true};
        design->setWork(4);
    }
    EXPECT_EQ(viewUpdates, 1);
    EXPECT_EQ(startDayOf(build), 2);

    // What the command writes starts no further calculation.
    EXPECT_EQ(countCalculations([] { calculateProjectTimed(); }), 1);
    EXPECT_EQ(viewUpdates, 2);
    EXPECT_EQ(startDayOf(build), 4);
}

TEST_F(ChangeEventsTest, OnlyWhatTheUserChangesEscapesTheFilter)
{
    TaskFilter& filter = manager.getTaskFilter();
    design->setWork(3);
    calculateProjectTimed(design, PlanStart + 7 * MinutesPerDay);
    build->setCheckState(eCheckState::Warning);
    EXPECT_TRUE(filter.hasException(design->getUID()));
    EXPECT_FALSE(filter.hasException(build->getUID()));

    build->getAssignment()->setPercentage(50);
    EXPECT_TRUE(filter.hasException(build->getUID()));
}

TEST_F(ChangeEventsTest, SuspendedEventsAreDroppedButDeletedObjectsForgotten)
{
    const CITask part = subtask(design, L"Part");
    select(part);
    manager.setObjectKey(ObjectKey::DependencySource, part);
    manager.resumeEvents();
    EXPECT_EQ(manager.suspendEvents(), 1);
    viewUpdates = 0;

    project->removeTask(design);
    EXPECT_EQ(viewUpdates, 0);
    EXPECT_FALSE(manager.getCurrentObject());
    EXPECT_FALSE(manager.hasObjectKey(ObjectKey::DependencySource));

    manager.resumeEvents();
    build->setName(L"Make");
    EXPECT_EQ(viewUpdates, 1);
}

TEST_F(ChangeEventsTest, UndoShowsTheOneItemThatComesBack)
{
    const DBUID id = design->getUID();
    deleteItems(design, false);
    select(build);
    ASSERT_TRUE(manager.undo());
    ASSERT_TRUE(currentTask());
    EXPECT_EQ(currentTask()->getUID(), id);
    EXPECT_EQ(model.getTaskRows().getCurrentRow(), 0);

    manager.setObjectKey(ObjectKey::DependencySource, currentTask());
    ASSERT_TRUE(manager.redo());
    EXPECT_FALSE(manager.getCurrentObject());
    EXPECT_FALSE(manager.hasObjectKey(ObjectKey::DependencySource));
}

} // namespace
