/*
 * Runs a database of Node objects through caching, change events, removal and the copying of
 * references. The tests build a tree below root() with add(), commit it, and then look at the
 * count of living nodes, the undo count and the events that heard() collects. Raw pointers are
 * used where a test must not keep an object alive itself, and an sptr where it must. References
 * are watched from both ends, as the target of one node and the referrers of the other.
 */
#include "basekit/EventLogger.h"
#include "objstore/StructCallbackProxy.h"
#include "tests/objstore/DatabaseFixture.h"

namespace {

using namespace test;
using Objects = DatabaseFixture;
using Referrers = std::map<DBUID, unsigned>;

TEST_F(Objects, LeaveMemoryWhenUnusedAndComeBackOnDemand)
{
    // The database goes by the size set before it was created; the large one set afterwards does
    // not reach it. It keeps one object more than this number, so two here.
    setCacheSize(1);
    start(createObjectDB(L"", &nodeFactory));
    setCacheSize(1'000'000'000);
    for (const int number : {1, 2, 3})
        add(root(), number);
    EXPECT_EQ(Node::instances, 4);
    commit();
    EXPECT_EQ(Node::instances, 1); // only the root has been loaded from a block

    // A raw pointer, since an sptr would keep the node in memory and prove nothing about the
    // cache.
    const Node* const recent = node(1).get();
    node(2)->setValue(20);
    // Using 1 again makes 2 the older one, so loading 3 drives out 2 and not 1.
    EXPECT_EQ(node(1), recent);
    EXPECT_EQ(node(3)->value, 3);
    EXPECT_EQ(Node::instances, 3); // 2 has left the cache, but is changed
    commit();
    // The commit has stored 2 and let go of it; 1 and 3 remain in the cache.
    EXPECT_EQ(Node::instances, 2);
    EXPECT_EQ(node(1), recent);
    EXPECT_EQ(node(2)->value, 20);
    EXPECT_FALSE(node(4));
}

TEST_F(Objects, AFullCacheLetsGoOfTheLeastRecentlyUsed)
{
    setCacheSize(2);
    start(createObjectDB(L"", &nodeFactory));
    setCacheSize(1'000'000'000);
    for (const int number : {1, 2, 3, 4, 5, 6})
        add(root(), number);
    commit();

    // Loaded in the order 1, 2, 3, then 1 used again: 2 is the oldest when 4 comes, and 3 when 5 comes.
    std::map<int, const Node*> loaded;
    for (const int number : {1, 2, 3, 1, 4, 5})
        loaded[number] = node(number).get();
    EXPECT_EQ(Node::instances, 3); // the three most recent: the root, loaded before them, has gone first
    EXPECT_EQ(node(1).get(), loaded[1]);
    EXPECT_EQ(node(4).get(), loaded[4]);
    EXPECT_EQ(node(5).get(), loaded[5]);
    // Still three, so the lookups above found the nodes in memory and loaded nothing anew.
    EXPECT_EQ(Node::instances, 3);
    // Used again in the order 1, 4, 5: 6 takes the place of 1.
    EXPECT_TRUE(node(6));
    EXPECT_EQ(node(4).get(), loaded[4]);
    EXPECT_EQ(node(5).get(), loaded[5]);
    EXPECT_EQ(Node::instances, 3);
}

TEST_F(Objects, ThatOutliveTheirDatabaseAreDetached)
{
    const sptr<Node> held = add(root(), 1);
    // Both calls make the database hold an object. It must release the two when it goes, which
    // leaves only the node held here.
    db->keepObject(add(root(), 2).get());
    db->cacheObject(add(root(), 3).get());
    db.reset();
    EXPECT_EQ(held->getDB(), nullptr);
    EXPECT_EQ(Node::instances, 1);
}

TEST_F(Objects, ARefusedDuplicateIsLoggedAndDoesNotDisturbTheOriginal)
{
    const sptr<Node> original = add(root(), 1);
    commit();
    EventLogger::clear();
    auto duplicate = makeCounted<Node>();
    duplicate->attachLoaded(db.get(), idOf(1));
    EXPECT_FALSE(db->insertLoadedObject(duplicate.get()));
    EXPECT_EQ(EventLogger::getItem(0).getText(),
              L"Object insert failed(duplicate Object ID) type = 3 01000000000000000000000000000000 ");

    // The duplicate carries the id of the original. Its change, the fall of its count and the
    // attempt to remove it must not touch what the database has under that id.
    sptr<Node>(duplicate.get())->setValue(9); // and its count falls to 1
    EXPECT_FALSE(db->removeObject(duplicate.get()));
    commit();
    // Only the first commit counts: the second found nothing to store.
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_EQ(node(1), original);

    // The refusal has not spoilt the object: under another id the database takes it.
    duplicate->attachLoaded(db.get(), DBUID::root());
    EXPECT_TRUE(db->insertLoadedObject(duplicate.get()));
    EXPECT_EQ(root(), duplicate);
}

TEST_F(Objects, NotificationsReachTheListenerAndMarkOnlyWhatIsStored)
{
    const unsigned count = db->getModificationCount();
    root()->notifyStructureChange(Node::Change);
    // While notification is off, a change is neither reported nor marked for storing. The
    // structure change above is reported, but does not make the database modified either.
    db->enableChangeNotification(false);
    root()->setValue(1);
    db->enableChangeNotification(true);
    EXPECT_EQ(heard(), "changed 0");
    EXPECT_FALSE(db->isModified());

    db->suspendEvents();
    // Suspending nests: after two calls the first resume still lets nothing through. The event for
    // 2 is dropped, not delivered later.
    db->suspendEvents();
    db->resumeEvents();
    root()->setValue(2);
    db->resumeEvents();
    root()->setValue(3);
    EXPECT_EQ(heard(), "changed 3");
    EXPECT_EQ(db->getModificationCount(), count + 3);
    EXPECT_TRUE(db->isModified());
}

TEST_F(Objects, AnInlineChangeStoresTheHost)
{
    const auto inner = makeCounted<Node>();
    inner->isInline = true;
    inner->parent = DBUID::root();
    db->insertObject(inner.get());
    EXPECT_FALSE(db->isModified());

    // Set directly, so nobody is told. The 5 gets stored only because the change of the inner node
    // marks its host, and the undo back to 0 shows that it was.
    root()->value = 5;
    inner->setValue(7);
    commit();
    EXPECT_EQ(heard(), "added 0, changed 7");
    undo();
    EXPECT_EQ(root()->value, 0);
}

TEST_F(Objects, PlainFunctionsCanListen)
{
    // Static, because a lambda that is to become a plain function pointer cannot capture a local
    // variable.
    static RefCounted* added;
    StructCallbackProxy proxy({.added = [](RefCounted* object) { added = object; }});
    db->setEventCallback(&proxy);
    const sptr<Node> child = add(root(), 1);
    EXPECT_EQ(added, child.get());
}

TEST_F(Objects, RemovalTakesTheSubtreeAndItsReferencesWithOneReport)
{
    const sptr<Node> top = add(root(), 1);
    const sptr<Node> child = add(top, 2);
    add(top, 3)->referTo(*add(root(), 4));
    add(root(), 5)->referTo(*child);
    commit();
    heard();

    // The listener commits at each event. The undo count must still be 1 after the removal, from
    // the commit before it.
    onEvent = [&] { commit(); }; // must not store half a removal
    EXPECT_TRUE(db->removeObject(top.get()));
    // Node 2 loses its referrer 5, node 5 its target and node 4 its referrer 3. The subtree of
    // three is reported once, by its top.
    EXPECT_EQ(heard(), "changed 2, changed 5, changed 4, removed 1");
    EXPECT_EQ(db->getUndoCount(), 1U);
    EXPECT_FALSE(node(1) || node(2) || node(3) || db->containsObject(child.get()) || child->getDB());
    EXPECT_TRUE(node(4)->referrers.empty());
    EXPECT_TRUE(node(5)->target.isNull()) << "what referred into the subtree lets go of it";
    commit();
    undo();
    EXPECT_EQ(node(4)->referrers.size(), 1U);
    EXPECT_EQ(node(5)->target, idOf(2));
    EXPECT_EQ(node(2)->referrers.size(), 1U);
}

TEST_F(Objects, ARemovedIdStaysTakenUntilTheCommit)
{
    const sptr<Node> removed = add(root(), 1);
    EXPECT_TRUE(removed->remove());
    EXPECT_FALSE(db->removeObject(removed.get()));
    EXPECT_FALSE(db->removeObject(nullptr));
    // With true the lookup also finds an object that is removed but not yet committed.
    EXPECT_EQ(db->getObject(idOf(1), true), removed);
    // The number 1 would normally give idOf(1); as that is still taken, the node gets another id.
    EXPECT_NE(add(root(), 1)->getUID(), idOf(1));
    commit();
    EXPECT_FALSE(db->containsId(idOf(1)) || db->getObject(idOf(1), true));
}

TEST_F(Objects, RemovalSurvivesCyclesMissingChildrenAndAnyDepth)
{
    const sptr<Node> top = add(root(), 1);
    sptr<Node> leaf = top;
    for (int number = 2; number <= 30'000; ++number)
        leaf = add(leaf, number);
    // The last node names the top, itself and an id that does not exist. The removal must visit no
    // node twice, skip the missing one and cope with 30,000 levels, where a recursion for each
    // level could exhaust the stack.
    leaf->children = {idOf(1), leaf->getUID(), idOf(99'999)};
    EXPECT_TRUE(top->remove());
    EXPECT_EQ(leaf->getDB(), nullptr);
}

TEST_F(Objects, CopiesFollowEachOtherWhenTheOutermostBatchEnds)
{
    add(root(), 1);
    add(root(), 2);
    db->beginIdMapping();
    // The second argument is the id of the object that this one copies; it is what lets references
    // to the original be turned to the copy.
    const sptr<Node> first = root()->createChild(11, idOf(1));
    db->beginIdMapping();
    const sptr<Node> second = root()->createChild(12, idOf(2));
    second->target = idOf(1);
    // Created and removed within the batch, so it must not appear in the events at all.
    root()->createChild(13)->remove();
    db->endIdMapping();
    EXPECT_EQ(second->target, idOf(1));
    EXPECT_EQ(heard().find("added 11"), std::string::npos);

    db->endIdMapping();
    // Node 12 pointed to the original 1. As 11 is the copy of 1, the reference now leads to 11,
    // which is reported as changed because it gains a referrer.
    EXPECT_EQ(second->target, first->getUID());
    EXPECT_EQ(heard(), "changed 11, added 11, added 12");
}

TEST_F(Objects, CopiesGiveUpTargetsThatAreNotThereOnceTheOutermostBatchEnds)
{
    add(root(), 1);
    db->beginIdMapping();
    const sptr<Node> follower = root()->createChild(11, idOf(1));
    follower->target = idOf(1);
    db->beginIdMapping();
    const sptr<Node> lost = root()->createChild(12);
    lost->target = idOf(99);
    db->endIdMapping();
    EXPECT_EQ(lost->target, idOf(99));

    db->endIdMapping();
    // It pointed to its own original, and so now points to itself.
    EXPECT_EQ(follower->target, follower->getUID());
    EXPECT_TRUE(lost->target.isNull());
}

TEST_F(Objects, CopiesThatKeepTheirIdsAreStillRegisteredWithTheirTargets)
{
    add(root(), 1);
    // The second node gets an id of its own. This must not count as a copy of 1, or the reference
    // set below would be led astray.
    add(root(), 1); // a collision outside any batch
    // An end without a begin must leave the nesting intact, so that the next pair still forms an
    // outermost batch.
    db->endIdMapping();
    db->beginIdMapping();
    // Sets the field only; node 1 learns of its referrer when the batch ends.
    add(root(), 2)->target = idOf(1);
    heard();
    db->endIdMapping();
    EXPECT_EQ(node(1)->referrers, (Referrers{{idOf(2), 1}}));
    EXPECT_EQ(heard(), "changed 1");
}

TEST_F(Objects, DeferredLinksAreRegisteredOnceAndCommitted)
{
    // The first id is the referrer, the second its target. Neither object has to exist yet, and
    // the link to 99, which never comes, does not make resolving fail.
    db->addDeferredLink(idOf(2), idOf(99));
    db->addDeferredLink(idOf(2), idOf(1));
    add(root(), 1);
    EXPECT_TRUE(db->resolveDeferredLinks());
    // A second run must not count the link again. The single undo step comes from resolving
    // itself, as the test does not commit.
    EXPECT_TRUE(db->resolveDeferredLinks());
    EXPECT_EQ(node(1)->referrers, (Referrers{{idOf(2), 1}}));
    EXPECT_EQ(db->getUndoCount(), 1U);
}

} // namespace
