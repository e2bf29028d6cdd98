/*
 * Pins down the binary record of model objects: the order and types of its fields, what reading
 * does with damaged bytes, and how a record without the late client counts is treated. The objects
 * come from a sample plan; recordOf turns one into bytes, which the tests cut, splice or compare.
 * A record starts with its referrers, as a counted list of ids with their counts, followed by the
 * id of the parent, and two tests rely on that layout to replace its head.
 */
#include "basekit/EventLogger.h"
#include "objstore/ObjectStream.h"
#include "tests/planstore/EveryMember.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

ObjectStream recordOf(const CIObject& object)
{
    ObjectStream record;
    object->write(record);
    return record;
}

void collectTree(const CIObject& object, std::vector<CIObject>& objects)
{
    objects.push_back(object);
    for (unsigned list = 0; list < object->getChildListCount(); ++list)
        for (unsigned index = 0; index < object->getChildListSize(list); ++index)
            collectTree(object->getChildListItem(list, index), objects);
}

struct Record : testing::Test, ProjectFolder {
    test::Plan plan{openText(EveryMemberXml)};
    CITask build = plan.project->getTask(0);
};

TEST_F(Record, ATaskIsStoredFieldByField)
{
    build->setCheckErrors({7, 3});
    build->setChildCheckState(eCheckState::Warning);
    build->setCheckState(eCheckState::Error);
    build->setConflictDetected(true);
    build->setCalculatedStartTime(21);
    build->setCalculatedEndTime(22);
    build->setCalculatedProgress(23);
    build->setCalculatedCost(24.5);
    build->setCalculatedWork(1.5);
    build->setAllocationStartTime(25);
    build->setAllocationEndTime(26);
    build->setCalculatedExternCost(27.5);
    build->addReferrer(DBUID::root());
    build->addReferrer(DBUID::root());

    // Typed, because a plain 1 in the chain below is an int, while these counts are single bytes.
    constexpr unsigned char One = 1;
    ObjectStream expected;
    expected << One << DBUID::root() << 2U << plan.project->getUID() << true;
    // The check errors set as {7, 3} come out as their count and then in ascending order: 2, 3, 7.
    expected << One << One << 1 << 2 << 2U << 3U << 7U << true << L"Build" << L"Notes";
    expected << 240U << true << 4U << L"B-1" << 5U << 6U << 3 << 2 << 7U << true;
    // The work of 1.5 is stored as 720, that is, 480 to the unit.
    expected << 21U << 22U << 23U << 24.5 << 720U << 25U << 26U << 2 << 27.5 << 1;
    expected << One << build->getTask(0)->getUID() << build->getAssignment()->getUID();
    expected << One << build->getDependency(0)->getUID() << One << build->getSprintAssign(0)->getUID();
    expected << One << build->getIssue(0)->getUID();
    EXPECT_TRUE(recordOf(build) == expected);
}

TEST_F(Record, EveryClassReadsItsRecordBackAndRefusesEveryTruncation)
{
    plan.root->getConfiguration(0)->getInclude(0)->appendObject(build);
    std::vector<CIObject> objects;
    collectTree(plan.root, objects);
    std::set<eCIObjectType> classes;
    for (const CIObject& object : objects) {
        classes.insert(object->getClassType());
        ObjectStream record = recordOf(object);
        const CIObject copy = plan.db->createObject(object->getClassType());
        const ObjectStream blank = recordOf(copy);
        // A root that was stored before its client counts were added to the end of its record.
        std::size_t older = record.getSize() + 1;
        // If a root's record has 100 bytes and the last 9 are its client counts, this gives 101 -
        // 10 = 91, the length without them. For other classes the value stays past the end, so no
        // cut reaches it.
        if (const CIRoot root{object}) older -= (ObjectStream() << root->getClientSends()).getSize() + 1;

        for (std::size_t length = 0; length < record.getSize(); ++length) {
            ObjectStream cut;
            cut.writeBytes(record.getPtr(), length);
            copy->read(cut);
            if (length == older) {
                ASSERT_FALSE(cut.hasFailed());
                ASSERT_EQ(
                    CIRoot { copy } -> getClientSends(), L"");
                // The read succeeded and changed the copy, so it is put back to blank before the
                // next cut. The bytes go through a new stream because blank is const.
                ObjectStream again;
                again.writeBytes(blank.getPtr(), blank.getSize());
                copy->read(again);
                continue;
            }
            ASSERT_TRUE(cut.hasFailed());
            ASSERT_TRUE(recordOf(copy) == blank);
        }
        copy->read(record);
        EXPECT_TRUE(record.isEof());
        EXPECT_TRUE(recordOf(copy) == record);
    }
    // The loop covers just the classes that occur in the sample plan, so this count keeps one from
    // dropping out unnoticed.
    EXPECT_EQ(classes.size(), 17U);
}

// A plain project has no client counts, and its root is stored as it was before there were any.
TEST_F(Record, AnEmptyLateMemberIsLeftOut)
{
    const ObjectStream counted = recordOf(plan.root);
    plan.root->setClientSends({});
    const ObjectStream plain = recordOf(plan.root);
    // The field is missing altogether instead of being written as an empty string, and the equal
    // prefix below shows that it stood last.
    EXPECT_EQ(plain.getSize() + (ObjectStream() << std::wstring(L"client=3")).getSize(), counted.getSize());
    EXPECT_EQ(0, std::memcmp(plain.getPtr(), counted.getPtr(), plain.getSize()));
}

TEST_F(Record, AbsurdReferrerCountsMakeItUnreadable)
{
    const ObjectStream sound = recordOf(build);
    const auto reads = [&](unsigned first, unsigned second) {
        ObjectStream record;
        record << std::map<DBUID, unsigned>{{DBUID::filledWith(1), first}, {DBUID::filledWith(2), second}};
        // Byte 0 of the sound record is its empty referrer list, which the map written above
        // replaces.
        record.writeBytes(sound.getPtr() + 1, sound.getSize() - 1);
        build->read(record);
        return !record.hasFailed();
    };
    EventLogger::clear();
    EXPECT_FALSE(reads(0, 1));
    EXPECT_FALSE(reads(16'777'216, 1));
    // As a 32-bit sum these two would wrap round to 1.
    EXPECT_FALSE(reads(2, 0xFFFFFFFF));
    EXPECT_EQ(EventLogger::getNoOfItems(), 3U);

    ASSERT_TRUE(reads(2, 1));
    // Positions repeat an id as often as it counts: 0 and 1 give the first id, 2 gives the second.
    EXPECT_EQ(build->getReferrerCount(), 3U);
    EXPECT_EQ(build->getReferrerUID(1), DBUID::filledWith(1));
    EXPECT_EQ(build->getReferrerUID(2), DBUID::filledWith(2));
}

TEST_F(Record, WalksEndWhenDamageMakesACycle)
{
    // With its parent's record, the child lists itself; and with the id of the parent replaced, it is its own parent.
    const CITask child = build->getTask(0);
    const ObjectStream parentRecord = recordOf(build);
    const std::size_t afterParent = 1 + sizeof(DBUID);
    ObjectStream record;
    // The head says no referrers and names the child as its own parent; the rest is Build's, whose
    // first subtask is this same child.
    record.writeShortCount(0);
    record << child->getUID();
    record.writeBytes(parentRecord.getPtr() + afterParent, parentRecord.getSize() - afterParent);
    child->read(record);
    ASSERT_EQ(child->getTask(0), child);

    EXPECT_EQ(child->getDisplayName(), L"[Task.Build]");
    EXPECT_FALSE(isAncestorOf(plan.root, child));
    plan.root->setWritable(true, true);
    EXPECT_TRUE(plan.root->validate(true));
    EXPECT_TRUE(plan.root->checkReferences(true));
    EXPECT_EQ(plan.project->addTaskCopy(child)->getTaskCount(), 0U);
    EXPECT_NE(savedText(plan.db), "");
    EXPECT_TRUE(plan.project->removeTask(build));
}

} // namespace
