/*
 * Keeps two lists of the projects in use. The settings entries run from oldest to newest and are
 * found by exact path; the menu's files run the other way and ignore case. The constructor derives
 * the second list from the first, after which each is updated by its own calls.
 */
#include "vu-ta/shell/project/RecentProjects.h"

#include "basekit/FilePathString.h"
#include "basekit/Text.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/shell/startup/SettingsFile.h"

#include <algorithm>

namespace {

FilePathString pathOf(const CIProjectSetting& setting)
{
    return setting->projectFile;
}

// The predicate refers to `path` without copying it, so the caller's string has to outlive the
// search.
auto isExactly(const std::wstring& path)
{
    return [&path](const CIProjectSetting& setting) { return pathOf(setting).str() == path; };
}

} // namespace

RecentProjects::RecentProjects(CIRecentSettings settings) : m_settings(std::move(settings))
{
    if (m_settings->projectSettings.empty()) recordProjectSetting(sampleProjectPath(), {});
    // Walking from oldest to newest leaves the newest in front, as addFile inserts each path at
    // the beginning.
    for (const CIProjectSetting& setting : m_settings->projectSettings)
        if (!setting->projectFile.empty()) addFile(pathOf(setting));
}

CIProjectSetting RecentProjects::findProjectSetting(const std::wstring& path) const
{
    const auto found = std::ranges::find_if(m_settings->projectSettings, isExactly(path));
    return found != m_settings->projectSettings.end() ? *found : nullptr;
}

CIProjectSetting RecentProjects::recordProjectSetting(const std::wstring& path, CIProjectSetting former)
{
    ConfigList<ProjectSetting>& list = m_settings->projectSettings;
    std::erase_if(list, isExactly(path));
    // Room is made before the entry is created: a list of 30 loses its oldest, and the new one
    // makes 30 again.
    if (list.size() >= MaxSettings) list.erase(list.begin());

    CIProjectSetting setting = list.create();
    setting->copyFrom(std::move(former));
    setting->projectFile = path;
    return setting;
}

void RecentProjects::renameProjectSettings(const std::wstring& newPath, const CIProjectSetting& setting)
{
    ConfigList<ProjectSetting>& list = m_settings->projectSettings;
    std::erase_if(list, [&](const CIProjectSetting& entry) { return pathOf(entry) == FilePathString(newPath); });
    // recordProjectSetting drops a single entry for want of room, so a longer list is cut here
    // first: of 33, the first 3 go.
    if (list.size() > MaxSettings) list.erase(list.begin(), list.end() - MaxSettings);
    recordProjectSetting(newPath, setting);
}

void RecentProjects::addFile(std::wstring path)
{
    std::erase_if(m_files, [&](const std::wstring& file) { return equalsNoCase(file, path); });
    m_files.insert(m_files.begin(), std::move(path));
    if (m_files.size() > MaxFiles) m_files.pop_back();
}

void RecentProjects::fillMenu(win::MenuRef menu) const
{
    // Ids run on from FirstRecentFile, and labels count from 1: the file at index 14 has the id
    // first + 14 and the label 15.
    const int first = idOf(Command::FirstRecentFile);
    if (m_files.empty()) menu.append(first, L"(empty)", {.enabled = false});
    for (int index = 0; index < std::ssize(m_files); ++index)
        menu.append(first + index, formatText(L"&%i %s", index + 1, win::escapeMenuText(m_files[index])));
}
