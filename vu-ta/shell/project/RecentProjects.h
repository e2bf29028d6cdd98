// The projects that the program remembers: a settings entry for each, and the File menu's list of the latest.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/win/Menu.h"

#include <string>
#include <vector>

class RecentProjects {
public:
    static constexpr size_t MaxSettings = 30;
    static constexpr size_t MaxFiles = 15;

    /// Without any entry, the sample project becomes the first.
    explicit RecentProjects(CIRecentSettings settings);

    /// The first entry of exactly this path, or an empty handle.
    CIProjectSetting findProjectSetting(const std::wstring& path) const;

    /// Gives the project a new entry, the most recent one, with the values of `former` if that is not empty.
    CIProjectSetting recordProjectSetting(const std::wstring& path, CIProjectSetting former);

    /// After Save as: `setting` takes the place of all that was remembered for that path, in whatever case.
    void renameProjectSettings(const std::wstring& newPath, const CIProjectSetting& setting);

    /// Most recent first.
    const std::vector<std::wstring>& files() const { return m_files; }
    void addFile(std::wstring path);
    void fillMenu(win::MenuRef menu) const;

private:
    CIRecentSettings m_settings;
    std::vector<std::wstring> m_files;
};
