/*
 * Checks undo and redo of an object database: a test edits Node objects, commits, steps back or
 * forward, then compares counts, reported events and content. Edits become a step at the commit
 * that follows them, unless an update is still open, so the order of calls decides each expected
 * number. One long random run is held against a list of snapshots, and the last two tests feed
 * changes in as a stream.
 */
#include "tests/objstore/DatabaseFixture.h"

#include <random>

namespace {

using namespace test;
using History = DatabaseFixture;

TEST_F(History, OnlyRealChangesOutsideAnUpdateMakeAStep)
{
    // A Node starts at 0 and setValue reports a change without comparing, so the commit has to
    // find out by content that nothing differs.
    root()->setValue(0);
    commit();
    EXPECT_FALSE(db->isModified());

    db->beginUpdate();
    root()->setValue(1);
    commit();
    EXPECT_EQ(db->getUndoCount(), 0U);
    db->endUpdate();
    commit();
    EXPECT_EQ(db->getUndoCount(), 1U);
}

TEST_F(History, ARemovedSubtreeComesAndGoesWithOneReport)
{
    const sptr<Node> top = add(root(), 1);
    add(top, 2);
    add(top, 3);
    commit();
    top->remove();
    commit();
    heard();

    undo();
    // Three objects come back, but only the top one is reported. Node 0, the root, counts as
    // reverted because its list of children changed.
    EXPECT_EQ(heard(), "reverted 0, restored 1");
    // Keeps node 2 alive past the redo, so that containsObject is asked about a pointer that is
    // still valid.
    const sptr<Node> held = node(2);
    EXPECT_EQ(node(1)->children, (std::vector{idOf(2), idOf(3)}));
    redo();
    EXPECT_EQ(heard(), "removed 1, reverted 0");
    EXPECT_FALSE(node(1) || node(2) || node(3) || db->containsObject(held.get()));
}

TEST_F(History, AnUndoneObjectIsInertUntilRestoredOrDisplaced)
{
    const sptr<Node> undone = add(root(), 1);
    commit();
    undo();
    undone->setValue(7);
    commit();
    EXPECT_FALSE(node(1) || db->isModified());

    redo();
    EXPECT_EQ(node(1), undone);
    EXPECT_EQ(undone->value, 1);

    undo();
    // Takes id 1 while the undone node waits for a redo. That node then loses its database, and
    // the step that would bring it back is gone.
    const sptr<Node> successor = add(root(), 1);
    EXPECT_EQ(node(1), successor);
    EXPECT_EQ(undone->getDB(), nullptr);
    EXPECT_EQ(db->getRedoCount(), 0U);
}

TEST_F(History, ChangesMadeDuringAnUndoAreCommittedAfterItAndEndRedo)
{
    add(root(), 1);
    commit();
    root()->setValue(5);
    commit();
    onEvent = [&] {
        if (const sptr<Node> child = node(1)) db->removeObject(child.get());
        commit();
    };
    undo();
    onEvent = nullptr;
    // Two steps less the undone one: the commit inside the handler has added nothing yet. The
    // commit below adds the removal, giving 2, and ends the redo.
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_EQ(db->getRedoCount(), 1U);
    commit();
    EXPECT_EQ(db->getUndoCount(), 2U);
    EXPECT_EQ(db->getRedoCount(), 0U);
}

TEST_F(History, OnlyEnableUndoDeclaresUnsavedChangesTheBaseline)
{
    root()->setValue(1);
    commit();
    db->clearUndo();
    EXPECT_TRUE(db->isModified());
    db->enableUndo(false);
    EXPECT_FALSE(db->isModified());

    root()->setValue(2);
    commit();
    EXPECT_EQ(db->getUndoCount(), 0U);
    EXPECT_TRUE(db->isModified());
}

TEST_F(History, RandomEditsMatchAListOfSnapshots)
{
    using Snapshot = std::map<DBUID, std::pair<int, DBUID>>; // value and parent
    for (const unsigned seed : {1, 2, 3, 4}) {
        // Seeds 1 to 4 combine both cache sizes with and without an event callback: even seeds get
        // 2, seeds above 2 have no callback.
        setCacheSize(seed % 2 == 0 ? 2 : 1000);
        start(createObjectDB(L"", &nodeFactory));
        if (seed > 2) db->setEventCallback(nullptr);
        std::mt19937 random(seed);
        constexpr unsigned Ids = 24; // few, so that they come into use again

        Snapshot now{{DBUID::root(), {}}};
        std::vector<Snapshot> snapshots{now};
        std::size_t position = 0;
        std::vector<sptr<Node>> held(4);
        bool pending = false;
        const auto commitPending = [&] {
            commit();
            if (!std::exchange(pending, false)) return;
            // Cuts off what could be redone before appending. At position 1 of three snapshots,
            // position becomes 2, the third snapshot goes and the new one takes index 2.
            snapshots.resize(++position);
            snapshots.push_back(now);
        };
        const std::function<void(DBUID)> eraseSubtree = [&](DBUID top) {
            now.erase(top);
            // Walks a copy, because the recursive calls erase from now and would invalidate the
            // iterator.
            for (const auto& [id, state] : Snapshot(now))
                if (state.second == top) eraseSubtree(id);
        };

        for (int value = 1; value <= 3000; ++value) {
            const DBUID id = std::next(now.begin(), random() % now.size())->first;
            const sptr<Node> chosen = held[random() % held.size()] = interfaceCast<Node>(db->getObject(id));
            const DBUID freeId = idOf(1 + random() % Ids);
            const unsigned action = random() % 12;
            // With the id taken, actions 0 to 2 become a change of value instead; action 5 on the
            // root ends in the commit branch.
            if (action < 3 && !db->containsId(freeId)) {
                now[chosen->createChild(value, freeId)->getUID()] = {value, id};
                pending = true;
            } else if (action < 5) {
                chosen->setValue(now[id].first = value);
                pending = true;
            } else if (action == 5 && id != DBUID::root()) {
                chosen->remove();
                eraseSubtree(id);
                pending = true;
            } else {
                // Pending edits must be a step before the undo, or position would no longer match
                // the undo count.
                commitPending();
                if (action == 7 || action == 8) {
                    undo();
                    if (position > 0) --position;
                } else if (action == 9 || action == 10) {
                    redo();
                    if (position + 1 < snapshots.size()) ++position;
                }
                now = snapshots[position];
                ASSERT_EQ(db->getUndoCount(), position);
            }

            Snapshot actual;
            const std::function<void(DBUID)> walk = [&](DBUID top) {
                const auto object = interfaceCast<Node>(db->getObject(top));
                ASSERT_TRUE(object);
                actual[top] = {object->value, object->parent};
                std::ranges::for_each(object->children, walk);
            };
            walk(DBUID::root());
            ASSERT_TRUE(actual == now) << "seed " << seed << ", step " << value;
            // The walk finds only what hangs on the root; asking for each id also catches an
            // object left behind without a parent.
            for (unsigned number = 1; number <= Ids; ++number)
                ASSERT_EQ(node(number) != nullptr, now.contains(idOf(number))) << "seed " << seed << ", step " << value;
        }
    }
    setCacheSize(1'000'000'000);
}

TEST_F(History, AChangeStreamCarriesPendingChangesToAnotherDatabase)
{
    const auto fill = [&] {
        add(root(), 1);
        add(root(), 2);
        commit();
    };
    fill();
    node(1)->remove();
    node(2)->setValue(20);
    add(root(), 3);
    ObjectStream changes;
    db->writeChanges(changes);

    start(createObjectDB(L"", &nodeFactory));
    fill();
    heard();
    EXPECT_TRUE(db->applyChanges(changes));
    EXPECT_EQ(heard(), "removed 1");
    commit();
    EXPECT_FALSE(node(1));
    // 20 + 3: the changed value and the new node. The undo gives 1 + 2, so all the applied changes
    // form a single step.
    EXPECT_EQ(node(2)->value + node(3)->value, 23);
    undo();
    EXPECT_EQ(node(1)->value + node(2)->value, 3);
    EXPECT_FALSE(node(3));
}

TEST_F(History, AChangeStreamStopsBeforeADamagedRecord)
{
    const auto record = [](unsigned kind, const DBUID& id, int type, std::size_t missingBytes = 0) {
        Node fields;
        fields.value = 9;
        ObjectStream whole;
        fields.write(whole << kind << id << type);
        ObjectStream cut;
        cut.writeBytes(whole.getPtr(), whole.getSize() - missingBytes);
        return cut;
    };
    // Type 4 is OtherClass, which the factory can build, while 99 makes it return null. The last
    // two records lack their final byte, so reading the fields fails at the end.
    for (ObjectStream damaged : {record(2, DBUID::root(), 3), record(1, DBUID::root(), 4), record(1, idOf(1), 99),
                                 record(1, {}, 3), record(1, DBUID::root(), 3, 1), record(1, idOf(1), 3, 1)}) {
        EXPECT_FALSE(db->applyChanges(damaged));
        EXPECT_EQ(root()->value, 0);
        EXPECT_FALSE(db->containsId(idOf(1)) || db->isModified());
    }
}

} // namespace
