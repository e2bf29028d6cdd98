/*
 * Reads and writes what the root of a project keeps about its server file: path, client id, the
 * stamp of size and time, and the counts and notes of each client's sends. Counts and notes share
 * one text field, so each setter reads the whole field into `ClientSends`, changes one part and
 * writes all of it back. The rest brings older databases up to the current data version.
 */
#include "vu-ta/document/server/ServerBinding.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"

#include <vector>

namespace {

/// Earlier schemes kept the start day in the root.
constexpr unsigned SchemeWithProjectStartDay = 0x103;

void moveStartDayToProject(const CIRoot& root)
{
    const CIProjectRoot project = root ? root->getProjectRoot() : CIProjectRoot{};
    // Zero means that no day is set. A day that the project already has wins over the root's, and
    // a second run finds nothing left to move.
    if (!project || project->getStartDay() != 0 || root->getStartDay() == 0) return;
    project->setStartDay(root->getStartDay());
    root->setStartDay(0);
}

} // namespace

DBUID getClientId(const CIRoot& root)
{
    return root ? hexStringToUid(root->getClientGuid()) : DBUID{};
}

// Size and time of last change together serve to tell whether the file is still the same one;
// empty when the file cannot be queried.
std::optional<ServerFileStamp> readServerFileStamp(const std::wstring& path)
{
    FILETIME time;
    unsigned size = 0;
    if (!FileSystem::getFileInfo(path, time, size)) return {};
    return ServerFileStamp{.size = size, .timeHigh = time.dwHighDateTime, .timeLow = time.dwLowDateTime};
}

ServerFileStamp getServerFileStamp(const CIRoot& root)
{
    return {
        .size = root->getServerFileSize(), .timeHigh = root->getServerTimeHigh(), .timeLow = root->getServerTimeLow()};
}

void setServerFileStamp(const CIRoot& root, const ServerFileStamp& stamp)
{
    root->setServerFileSize(stamp.size);
    root->setServerTimeHigh(stamp.timeHigh);
    root->setServerTimeLow(stamp.timeLow);
}

bool storeServerFileInfo(const CIRoot& root, const std::wstring& path)
{
    const std::optional<ServerFileStamp> stamp = readServerFileStamp(path);
    // When the file cannot be read, the root keeps its former stamp.
    if (stamp) setServerFileStamp(root, *stamp);
    return stamp.has_value();
}

namespace {

/// As in "3F...9A=4;07...C1=12": a client id, its count, and so on for each client. A note of a client is an entry
/// "~3F...9A:" followed by its text in UTF-8 as hexadecimal digits; a reader that knows only counts skips it, as it has
/// no "=".
constexpr wchar_t CountSeparator = L';';
constexpr wchar_t ValueSeparator = L'=';
constexpr wchar_t NoteMark = L'~';
constexpr wchar_t NoteSeparator = L':';

struct SendCount {
    DBUID client;
    unsigned count = 0;
};

// The field taken apart. Counts are decoded, whereas notes stay as raw entries, so one client's
// rewrite passes on the notes of the others unchanged.
struct ClientSends {
    std::vector<SendCount> counts;
    std::vector<std::wstring> notes; ///< whole entries, as they stand
};

ClientSends readClientSends(const CIRoot& root)
{
    ClientSends sends;
    for (const std::wstring_view entry : split(root->getClientSends(), CountSeparator)) {
        // Tested first, so that a note is never taken for a count, whatever it contains.
        if (entry.starts_with(NoteMark)) {
            sends.notes.emplace_back(entry);
            continue;
        }
        const std::size_t separator = entry.find(ValueSeparator);
        if (separator == entry.npos) continue;
        const std::optional<unsigned> count = parseUnsigned(entry.substr(separator + 1));
        const DBUID client = hexStringToUid(std::wstring(entry.substr(0, separator)));
        // An entry without a readable count or client id is left out here, and so is gone from the
        // field after the next write.
        if (count && !client.isNull()) sends.counts.push_back({client, *count});
    }
    return sends;
}

// Puts counts before notes, with separators only between entries. One count of 4 and the note "ok"
// give "3F...9A=4;~3F...9A:6F6B".
void writeClientSends(const CIRoot& root, const ClientSends& sends)
{
    std::wstring text;
    const auto append = [&](const std::wstring& entry) {
        if (!text.empty()) text += CountSeparator;
        text += entry;
    };
    for (const SendCount& entry : sends.counts)
        append(uidToHexString(entry.client) + ValueSeparator + std::to_wstring(entry.count));
    for (const std::wstring& note : sends.notes)
        append(note);
    root->setClientSends(text);
}

// The closing separator is part of the prefix, so a match covers the whole id and not just its
// beginning.
std::wstring notePrefix(const DBUID& client)
{
    return NoteMark + uidToHexString(client) + NoteSeparator;
}

int hexValue(wchar_t digit)
{
    if (digit >= L'0' && digit <= L'9') return digit - L'0';
    if (digit >= L'A' && digit <= L'F') return digit - L'A' + 10;
    if (digit >= L'a' && digit <= L'f') return digit - L'a' + 10;
    return -1;
}

} // namespace

// Empty when the client has no entry, which is not the same as a count of zero.
std::optional<unsigned> getSendCount(const CIRoot& root, const DBUID& client)
{
    for (const SendCount& entry : readClientSends(root).counts)
        if (entry.client == client) return entry.count;
    return {};
}

std::map<DBUID, unsigned> getSendCounts(const CIRoot& root)
{
    std::map<DBUID, unsigned> counts;
    for (const SendCount& entry : readClientSends(root).counts)
        counts[entry.client] = entry.count;
    return counts;
}

void setSendCount(const CIRoot& root, const DBUID& client, unsigned count)
{
    ClientSends sends = readClientSends(root);
    // Removes every entry of the client, so exactly one is left after the push. It moves to the
    // end, as the order carries no meaning.
    std::erase_if(sends.counts, [&](const SendCount& entry) { return entry.client == client; });
    sends.counts.push_back({client, count});
    writeClientSends(root, sends);
}

std::wstring getClientNote(const CIRoot& root, const DBUID& client)
{
    const std::wstring prefix = notePrefix(client);
    for (const std::wstring& note : readClientSends(root).notes) {
        // Two digits make a byte, so an entry with an odd number of them is passed over and the
        // search goes on.
        if (!note.starts_with(prefix) || (note.size() - prefix.size()) % 2 != 0) continue;
        std::string bytes;
        for (std::size_t index = prefix.size(); index < note.size(); index += 2) {
            const int high = hexValue(note[index]);
            const int low = hexValue(note[index + 1]);
            // One bad digit discards the whole note. The caller gets the same empty text as for a
            // client without a note.
            if (high < 0 || low < 0) return {};
            // "C3" gives 12 * 16 + 3 = 195; with "A4" after it, the two bytes are the UTF-8 form
            // of "ä".
            bytes += static_cast<char>(high * 16 + low);
        }
        return fromUtf8(bytes);
    }
    return {};
}

void setClientNote(const CIRoot& root, const DBUID& client, std::wstring_view text)
{
    ClientSends sends = readClientSends(root);
    const std::wstring prefix = notePrefix(client);
    std::erase_if(sends.notes, [&](const std::wstring& note) { return note.starts_with(prefix); });
    // An empty text only removes the old note.
    if (!text.empty()) {
        std::wstring entry = prefix;
        // Hexadecimal digits keep the separators of the field out of the note: "a;b" is stored as
        // 613B62. The cast keeps bytes from 0x80 up from being widened as negative numbers, which
        // would break the two digits per byte.
        for (const char byte : toUtf8(text))
            entry += formatText(L"%02X", static_cast<unsigned char>(byte));
        sends.notes.push_back(std::move(entry));
    }
    writeClientSends(root, sends);
}

void removeClientNotes(const CIRoot& root)
{
    ClientSends sends = readClientSends(root);
    if (sends.notes.empty()) return;
    sends.notes.clear();
    writeClientSends(root, sends);
}

// The stamp is not copied; a caller that needs it sets it separately.
void copyServerBinding(CIDB& from, CIDB& to)
{
    const CIRoot source = rootOf(from);
    const CIRoot target = rootOf(to);
    target->setServerFile(source->getServerFile());
    target->setServerProject(false);
    target->setClientGuid(source->getClientGuid());
}

void updateDatabaseScheme(CIDB& database)
{
    // The old version has to be looked at before the next line overwrites it.
    if (database.getVersion() < SchemeWithProjectStartDay) moveStartDayToProject(rootOf(database));
    database.setVersion(ProjectDataVersion);
}

// The high byte comes first, both in hexadecimal: 0x103 becomes "01.03".
std::wstring formatScheme(unsigned version)
{
    return formatText(L"%02x.%02x", version >> 8, version & 0xFF);
}
