/*
 * Checks the locks of a shared project on three levels: the lock records kept at the items of a
 * plan, the bytes such a record consists of, and the lock file beside a project file. The Locks
 * fixture gives the plan the client id Me, while Other plays a second client; a lock is placed by
 * applying a record built for one of them. A further test covers the update of a database from an
 * older scheme, which moves the start day.
 */
#include "vu-ta/document/server/Locks.h"

#include "planstore/files/ProjectFiles.h"
#include "tests/support/Plan.h"
#include "tests/support/TempFolder.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/document/server/ServerFile.h"

#include <gtest/gtest.h>

namespace {

constexpr DBUID Me = DBUID::filledWith(1);
constexpr DBUID Other = DBUID::filledWith(2);

struct Locks : testing::Test {
    Locks() { plan.root->setClientGuid(uidToHexString(Me)); }

    ServerResult lock(const CIItem& item, const DBUID& owner) const
    {
        return applyCheckoutInformation({item->getUID()}, buildLockOwnerInfo(owner), *plan.db);
    }
    ServerResult lockable(const CIItem& item) const { return checkLockable(*plan.db, item->getUID()); }
    // An empty owner counts the locks of all clients.
    size_t countLocks(const DBUID& owner) const
    {
        LockList locks;
        collectLocks(plan.root, locks, owner);
        return locks.size();
    }

    test::Plan plan;
    CITask parent = plan.task(L"Parent");
    CITask child = plan.subtask(parent, L"Child");
    CITask sibling = plan.task(L"Sibling");
};

// A lock covers the whole subtree. The client may therefore lock above its own lock, but not above
// one of another client, as the project shows while Sibling is locked.
TEST_F(Locks, OwnLockBelowIsAbsorbedWhileAnyOtherHinders)
{
    ASSERT_EQ(lock(child, Me), ServerResult::Success);
    ASSERT_EQ(lock(sibling, Other), ServerResult::Success);
    EXPECT_EQ(lockable(parent), ServerResult::Success);
    EXPECT_EQ(lockable(sibling), ServerResult::LockedByOther);
    EXPECT_EQ(lockable(plan.project), ServerResult::LockedByOther);
    // Other is used here as an id that no item has.
    EXPECT_EQ(checkLockable(*plan.db, Other), ServerResult::NoSuchItem);

    ASSERT_EQ(lock(parent, Me), ServerResult::Success);
    // The lock on Parent replaces the record at Child, which therefore reads as unlocked. It still
    // cannot be locked again, because Parent covers it.
    EXPECT_EQ(getLockState(child, Me), LockState::Unlocked);
    EXPECT_EQ(lockable(child), ServerResult::AlreadyLocked);
    EXPECT_EQ(countLocks(Me), 1u);
    EXPECT_EQ(countLocks({}), 2u);

    EXPECT_TRUE(clearLock(*plan.db, sibling->getUID()));
    EXPECT_EQ(lockable(plan.project), ServerResult::Success);
}

TEST_F(Locks, OnlyWhatTheClientHoldsStaysWritable)
{
    ASSERT_EQ(lock(parent, Me), ServerResult::Success);
    ASSERT_EQ(lock(sibling, Other), ServerResult::Success);
    // The result names the locked item itself, not the child below it. Child is writable through
    // its parent, and the resources, which nobody has locked, are read-only.
    EXPECT_EQ(applyServerLocks(plan.root, Me), std::set{parent->getUID()});
    EXPECT_TRUE(child->isWritable());
    EXPECT_FALSE(sibling->isWritable());
    EXPECT_FALSE(plan.resources->isWritable());
}

TEST_F(Locks, RecordCutAnywhereIsReadAsFarAsItGoes)
{
    // The names go into the record, so they are fixed here to make its size known.
    SetEnvironmentVariableW(L"USERNAME", L"Ann");
    SetEnvironmentVariableW(L"COMPUTERNAME", L"PC");
    const ByteVector whole = buildLockOwnerInfo(Me);
    // 32 bytes stand before the names. Each name is stored with its terminating null in two-byte
    // characters: 4 * 2 = 8 for Ann and 3 * 2 = 6 for PC.
    ASSERT_EQ(whole.size(), 32u + 8 + 6);

    for (size_t size = 1; size <= whole.size(); ++size) {
        child->setCheckoutInformation({whole.begin(), whole.begin() + size});
        const LockRecord record = parseLockRecord(child->getCheckoutInformation());
        // The owner takes the first 16 bytes. A record too short to tell its owner counts as the
        // lock of someone else, never as no lock.
        EXPECT_EQ(getLockState(child, Me), size < 16 ? LockState::LockedByOther : LockState::LockedByClient) << size;
        // The time is complete at 32 bytes; cut at 20, the record tells the owner but no time.
        EXPECT_EQ(formatLockTime(record).empty(), size < 32) << size;
        // A name that is cut yields its beginning, such as A from 34 bytes.
        EXPECT_TRUE(std::wstring(L"Ann").starts_with(record.user)) << size;
    }
    // The last pass of the loop stored the whole record, so the text is complete.
    EXPECT_TRUE(buildLockTooltipText(child).starts_with(L"Locked by: Ann\nLocked at: "));
    EXPECT_TRUE(buildLockTooltipText(child).ends_with(L"\nSystem:    PC"));
}

TEST(Scheme, StartDayOfAnOldProjectMovesOnlyIntoAProjectRootWithoutOne)
{
    const sptr<CIDB> database = createZintraDb();
    const CIRoot root{database->getRoot()};
    root->setStartDay(100);
    // Sets the version back each time, so that the update has work to do on every call.
    const auto update = [&] {
        database->setVersion(0x102);
        updateDatabaseScheme(*database);
        EXPECT_EQ(formatScheme(database->getVersion()), L"01.04");
    };
    // There is no project root yet, so the value has to stay where it is or it would be lost.
    update();
    EXPECT_EQ(root->getStartDay(), 100u);

    const CIProjectRoot project = root->createProjectRoot();
    project->setStartDay(0);
    // Zero counts as no start day: the project takes the 100 and the root is cleared.
    update();
    EXPECT_EQ(project->getStartDay(), 100u);
    EXPECT_EQ(root->getStartDay(), 0u);

    root->setStartDay(200);
    // The project has its own start day now, so the 200 in the root does not overwrite it.
    update();
    EXPECT_EQ(project->getStartDay(), 100u);
}

TEST(LockFile, HasOneHolderAndReplacesAStaleFile)
{
    const test::TempFolder folder;
    test::writeFile(folder / L"alpha.~lock", "");
    // A leftover lock file that is read-only must not keep the first holder out.
    SetFileAttributesW((folder / L"alpha.~lock").c_str(), FILE_ATTRIBUTE_READONLY);

    // Declared outside the block, so that it can try again once first has been destroyed.
    ServerFile second;
    {
        ServerFile first;
        ASSERT_TRUE(first.openLockFile(folder / L"alpha.px"));
        // The lock belongs to the name without its extension and regardless of case, so alpha.px
        // and alpha.xml share alpha.~lock.
        EXPECT_TRUE(first.covers(folder / L"Alpha.xml"));
        EXPECT_FALSE(second.openLockFile(folder / L"alpha.xml"));
        EXPECT_TRUE(test::exists(folder / L"alpha.~lock"));
    }
    // Destroying the holder removes its lock file.
    EXPECT_TRUE(folder.entries().empty());
    EXPECT_TRUE(second.openLockFile(folder / L"alpha.px"));
}

// A program on another machine, or under another Wine server, need not see the sharing mode of the file: what keeps it
// out is the locked byte.
TEST(LockFile, HoldsAgainstAnOpenThatIgnoresTheSharingMode)
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"alpha.~lock";
    constexpr DWORD AnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    {
        // Opened with all sharing allowed, so that the sharing mode hinders nobody and just the
        // byte lock can refuse.
        const UniqueFile other(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, AnySharing, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        // The zeroed structure gives offset 0, and the call locks one byte from there.
        OVERLAPPED start{};
        ASSERT_TRUE(LockFileEx(other.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start));
        ServerFile refused;
        EXPECT_FALSE(refused.openLockFile(folder / L"alpha.px"));
        // The refusal reports the same error as a file opened without sharing, so a caller need
        // not tell the two apart. It is read at once, since later system calls may overwrite it.
        EXPECT_EQ(GetLastError(), DWORD{ERROR_SHARING_VIOLATION});
    }

    // Closing the handle released the byte. The file itself is still there and is taken over.
    ServerFile taken;
    EXPECT_TRUE(taken.openLockFile(folder / L"alpha.px"));
}

} // namespace
