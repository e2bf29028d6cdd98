// A database in memory with a committed root of value 0, no history, and a listener that takes notes.
#pragma once

#include "tests/objstore/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace test {

// The node of that value has this id, where a test wants to know it.
constexpr DBUID idOf(std::uint32_t number)
{
    return {{number, 0, 0, 0}};
}

class DatabaseFixture : public testing::Test, public CIDataEventCallback {
protected:
    void SetUp() override { start(createObjectDB(L"", &nodeFactory)); }

    void TearDown() override
    {
        db.reset();
        EXPECT_EQ(Node::instances, 0);
    }

    void start(sptr<CIDB> database)
    {
        db = std::move(database);
        ASSERT_TRUE(db);
        db->setRoot(makeCounted<Node>().get());
        commit();
        db->enableUndo(true);
        db->setEventCallback(this);
    }

    sptr<Node> root() const { return interfaceCast<Node>(db->getRoot()); }
    sptr<Node> node(std::uint32_t number) const { return interfaceCast<Node>(db->getObject(idOf(number))); }
    static sptr<Node> add(const sptr<Node>& parent, int number) { return parent->createChild(number, idOf(number)); }

    void commit() { EXPECT_TRUE(db->commitChanges()); }
    void undo() { EXPECT_TRUE(db->undo()); }
    void redo() { EXPECT_TRUE(db->redo()); }

    // The events since the last call, each with the value of its node.
    std::string heard() { return std::exchange(m_heard, {}); }

    sptr<CIDB> db;
    std::function<void()> onEvent;

private:
    void onObjectChanged(CIIObject* object, eChangeType change) override
    {
        note(change == ChangedByUndo ? "reverted" : "changed", object);
    }
    void onObjectRemoved(CIIObject* object) override { note("removed", object); }
    void onObjectAdded(CIIObject* object) override { note("added", object); }
    void onObjectRestored(CIIObject* object) override { note("restored", object); }

    void note(const std::string& event, CIIObject* object)
    {
        m_heard += (m_heard.empty() ? "" : ", ") + event + ' ' + std::to_string(interfaceCast<Node>(object)->value);
        if (onEvent) onEvent();
    }

    std::string m_heard;
};

} // namespace test
