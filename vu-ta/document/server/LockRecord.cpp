/*
 * Packs a lock record into bytes, reads it back field by field, and answers who holds a lock.
 * Reading works on a view that shrinks from the front, so `parseLockRecord` must take the fields
 * in the order in which `buildLockOwnerInfo` appends them. The functions that take an item fetch
 * its record anew and keep nothing between calls.
 */
#include "vu-ta/document/server/LockRecord.h"

#include "basekit/Calendar.h"
#include "basekit/Environment.h"
#include "basekit/Text.h"
#include "planstore/model/Navigation.h"

#include <cstring>
#include <span>

namespace {

using Bytes = std::span<const unsigned char>;

/// A field that is cut short ends the record.
template <class Field>
std::optional<Field> take(Bytes& rest)
{
    // Emptying the view makes each later take fail too, so no field is read from the remains of
    // the one before it.
    if (rest.size() < sizeof(Field)) {
        rest = {};
        return {};
    }
    Field field;
    std::memcpy(&field, rest.data(), sizeof field);
    rest = rest.subspan(sizeof field);
    return field;
}

std::wstring takeText(Bytes& rest)
{
    // A missing unit reads as zero, just as the terminator does, so text without a terminator ends
    // with the record and keeps what was read.
    std::wstring text;
    while (const wchar_t unit = take<wchar_t>(rest).value_or(0))
        text += unit;
    return text;
}

template <class Field>
void append(ByteVector& record, const Field& field)
{
    const auto* first = reinterpret_cast<const unsigned char*>(&field);
    std::copy_n(first, sizeof field, std::back_inserter(record));
}

void appendText(ByteVector& record, std::wstring_view text)
{
    for (const wchar_t unit : text)
        append(record, unit);
    // Written for empty text too. Without it, a missing user name would let the computer name be
    // read as the user.
    append(record, L'\0');
}

} // namespace

LockRecord parseLockRecord(const ByteVector& bytes)
{
    Bytes rest = bytes;
    // The initializers of a braced list run from left to right, which is what makes the takes
    // follow the record's layout.
    return {
        .owner = take<DBUID>(rest), .time = take<SYSTEMTIME>(rest), .user = takeText(rest), .computer = takeText(rest)};
}

ByteVector buildLockOwnerInfo(const DBUID& clientId)
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    ByteVector record;
    append(record, clientId);
    append(record, now);
    appendText(record, getEnvironmentValue(L"USERNAME"));
    appendText(record, getEnvironmentValue(L"COMPUTERNAME"));
    return record;
}

LockState getLockState(const CIItem& item, const DBUID& clientId)
{
    Bytes record = item->getCheckoutInformation();
    if (record.empty()) return LockState::Unlocked;
    // Only the id is decoded here. A short record gives an empty optional, which equals no id.
    return take<DBUID>(record) == clientId ? LockState::LockedByClient : LockState::LockedByOther;
}

DBUID getLockOwner(const CIItem& item)
{
    return parseLockRecord(item->getCheckoutInformation()).owner.value_or(DBUID{});
}

std::wstring formatLockTime(const LockRecord& record)
{
    SYSTEMTIME local;
    if (!record.time || !SystemTimeToTzSpecificLocalTime(nullptr, &*record.time, &local)) return {};
    return formatText(L"%s %02d:%02d:%02d", Calendar::getString(local), local.wHour, local.wMinute, local.wSecond);
}

std::wstring buildLockTooltipText(const CIItem& item)
{
    const LockRecord record = parseLockRecord(item->getCheckoutInformation());
    return formatText(L"Locked by: %s\nLocked at: %s\nSystem:    %s", record.user, formatLockTime(record),
                      record.computer);
}

std::wstring describeLockHolder(const CIObject& object)
{
    CIDB* const database = object ? object->getDB() : nullptr;
    const CIRoot root = database ? rootOf(*database) : CIRoot{};
    // Without a client id there is no telling own locks from those of others.
    if (!root || root->getClientGuid().empty()) return {};
    const DBUID client = hexStringToUid(root->getClientGuid());
    const CIItem locked{findAncestor(object, [&](CIIObject& candidate) {
        const CIItem item{CIObject(&candidate)};
        return item && getLockState(item, client) == LockState::LockedByOther;
    })};
    if (!locked) return {};
    const LockRecord record = parseLockRecord(locked->getCheckoutInformation());
    if (record.user.empty()) return L"another client";
    // User "ann" and computer "PC7" give "ann on PC7"; with no computer it is just "ann".
    return record.computer.empty() ? record.user : formatText(L"%s on %s", record.user, record.computer);
}
