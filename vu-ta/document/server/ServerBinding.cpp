#include "vu-ta/document/server/ServerBinding.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"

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
