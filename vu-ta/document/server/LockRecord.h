// The record that says who has locked an item of a shared project, as the item's CheckoutInformation holds it:
// the client's id, the time as a SYSTEMTIME in UTC, then user and computer as zero-terminated UTF-16.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/Model.h"

#include <windows.h>

#include <optional>
#include <string>

/// What a record that is cut short does not hold is empty.
struct LockRecord {
    std::optional<DBUID> owner;
    std::optional<SYSTEMTIME> time;
    std::wstring user;
    std::wstring computer;
};

/// Takes any bytes, since records come from files.
LockRecord parseLockRecord(const ByteVector& bytes);

/// The record of this client, user and computer, stamped now.
ByteVector buildLockOwnerInfo(const DBUID& clientId);

enum class LockState { LockedByOther = -1, Unlocked = 0, LockedByClient = 1 };

/// A record too short to name an owner counts as another client's.
LockState getLockState(const CIItem& item, const DBUID& clientId);

/// The null id when the record names none.
DBUID getLockOwner(const CIItem& item);

/// Date and time of day in the local time zone; empty when the record has no valid time.
std::wstring formatLockTime(const LockRecord& record);

std::wstring buildLockTooltipText(const CIItem& item);

/// Who has locked the object or an item above it, such as "ann on PC7", as far as the client file knows; empty when no
/// other client has.
std::wstring describeLockHolder(const CIObject& object);
