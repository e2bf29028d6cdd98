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
    if (!project || project->getStartDay() != 0 || root->getStartDay() == 0) return;
    project->setStartDay(root->getStartDay());
    root->setStartDay(0);
}

} // namespace

DBUID getClientId(const CIRoot& root)
{
    return root ? hexStringToUid(root->getClientGuid()) : DBUID{};
}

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
    if (stamp) setServerFileStamp(root, *stamp);
    return stamp.has_value();
}

namespace {

/// As in "3F...9A=4;07...C1=12": a client id, its count, and so on for each client.
constexpr wchar_t CountSeparator = L';';
constexpr wchar_t ValueSeparator = L'=';

struct SendCount {
    DBUID client;
    unsigned count = 0;
};

std::vector<SendCount> readSendCounts(const CIRoot& root)
{
    std::vector<SendCount> counts;
    for (const std::wstring_view entry : split(root->getClientSends(), CountSeparator)) {
        const std::size_t separator = entry.find(ValueSeparator);
        if (separator == entry.npos) continue;
        const std::optional<unsigned> count = parseUnsigned(entry.substr(separator + 1));
        const DBUID client = hexStringToUid(std::wstring(entry.substr(0, separator)));
        if (count && !client.isNull()) counts.push_back({client, *count});
    }
    return counts;
}

} // namespace

std::optional<unsigned> getSendCount(const CIRoot& root, const DBUID& client)
{
    for (const SendCount& entry : readSendCounts(root))
        if (entry.client == client) return entry.count;
    return {};
}

void setSendCount(const CIRoot& root, const DBUID& client, unsigned count)
{
    std::vector<SendCount> counts = readSendCounts(root);
    std::erase_if(counts, [&](const SendCount& entry) { return entry.client == client; });
    counts.push_back({client, count});
    std::wstring text;
    for (const SendCount& entry : counts) {
        if (!text.empty()) text += CountSeparator;
        text += uidToHexString(entry.client) + ValueSeparator + std::to_wstring(entry.count);
    }
    root->setClientSends(text);
}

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
    if (database.getVersion() < SchemeWithProjectStartDay) moveStartDayToProject(rootOf(database));
    database.setVersion(ProjectDataVersion);
}

std::wstring formatScheme(unsigned version)
{
    return formatText(L"%02x.%02x", version >> 8, version & 0xFF);
}
