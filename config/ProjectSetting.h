// What is remembered about one project between runs: its view state, task filter and HTML export options.
// Objects of the project are named by their ids as hexadecimal text; the empty text is the null id.
#pragma once

#include "config/AppViewSettings.h"
#include "config/ConfigObject.h"

#include <string>
#include <vector>

struct CONFIG_API TaskFilterSettings final : ConfigClass<TaskFilterSettings, eConfigType::TaskFilterSettings> {
    bool showFinishedTasks = true;
    bool showBaseLoadTasks = true;
    bool showAllMileStones = false;
    bool showParentTasks = true;
    bool showDependenciesOnly = false;
    bool showResourceOnly = false;
    bool showIssuesOnly = false;
    bool resourceFilterEnabled = false;
    std::wstring filterRootTask;
    std::vector<std::wstring> filterResources; ///< an empty entry stands for the tasks without a resource

    std::span<const ConfigKey> getKeys() const override;
};
using CITaskFilterSettings = sptr<TaskFilterSettings>;

struct CONFIG_API HtmlExportCfg final : ConfigClass<HtmlExportCfg, eConfigType::HtmlExportCfg> {
    std::wstring exportDirectory; ///< the path of the target file, despite its name
    std::wstring rootTask;        ///< empty for the whole project
    unsigned imageWidth = 1280;
    bool totalProject = true;
    bool oneYearProject = true;
    bool ninetyDayProject = true;
    bool thirtyDayProject = true;
    bool automaticResource = true;
    bool oneYearResource = true;
    bool ninetyDayResource = true;
    bool thirtyDayResource = true;
    bool resourceLoads = true;
    bool resourceVacations = true;
    bool affectedResourcesOnly = false;
    bool openAfterExport = false;
    bool skipUselessDiagrams = true;
    bool showStatistic = true;

    std::span<const ConfigKey> getKeys() const override;
};
using CIHtmlExportCfg = sptr<HtmlExportCfg>;

struct CONFIG_API ProjectSetting final : ConfigClass<ProjectSetting, eConfigType::ProjectSetting> {
    std::wstring projectFile;
    std::wstring selectedObject;
    std::vector<std::wstring> expandedItems;
    std::vector<std::wstring> recentAssignments; ///< resources, oldest first

    bool adaptViewToContent = true; ///< otherwise the charts span the two days below
    unsigned viewStartDay = 0;      ///< 0: not set
    unsigned viewEndDay = 0;
    bool todayStatus = true; ///< otherwise the status date is the reference day
    unsigned statusDate = 0; ///< a day number; 0: not set

    const CIChartViewConfig projectView = makeCounted<ChartViewConfig>();
    const CIChartViewConfig resourceView = makeCounted<ChartViewConfig>();
    const CITaskFilterSettings taskFilter = makeCounted<TaskFilterSettings>();
    const CIHtmlExportCfg htmlExportSettings = makeCounted<HtmlExportCfg>();

    std::span<const ConfigKey> getKeys() const override;
};
using CIProjectSetting = sptr<ProjectSetting>;
