// A view layout: how the panes of the main window are docked, where the dividers sit and which columns the lists show.
#pragma once

#include "config/ConfigObject.h"

#include <string>
#include <vector>

/// A list beside its chart.
struct CONFIG_API ChartViewConfig final : ConfigClass<ChartViewConfig, eConfigType::ChartViewConfig> {
    double dividerPosition = 0.3; ///< the list's share of the width, 0 to 1
    int zoom = 80;                ///< 0: none stored

    std::span<const ConfigKey> getKeys() const override;
};
using CIChartViewConfig = sptr<ChartViewConfig>;

/// One node of the docking tree: either split into two child frames or a strip of tabs.
struct CONFIG_API FrameWindowCfg final : ConfigClass<FrameWindowCfg, eConfigType::FrameWindowCfg> {
    bool hasSplitter = false;
    bool verticalSplit = false; ///< the children stand side by side
    double splitPosition = 0;   ///< the first child's share, 0 to 1
    ConfigList<FrameWindowCfg> childFrames;
    std::vector<int> tabbedWindows; ///< pane numbers in tab order
    int defaultWindow = 0;          ///< the pane number of the active tab
    int objectType = 0;

    std::span<const ConfigKey> getKeys() const override;
};
using CIFrameWindowCfg = sptr<FrameWindowCfg>;

/// The columns of the task list or the resource list, as two parallel lists.
struct CONFIG_API ListSetting final : ConfigClass<ListSetting, eConfigType::ListSetting> {
    std::wstring name;
    std::vector<std::wstring> columnNames;
    std::vector<int> columnWidths; ///< negative for a hidden column

    std::span<const ConfigKey> getKeys() const override;
};
using CIListSetting = sptr<ListSetting>;

struct CONFIG_API AppViewSettings final : ConfigClass<AppViewSettings, eConfigType::AppViewSettings> {
    std::wstring name;
    const CIFrameWindowCfg frameConfig = makeCounted<FrameWindowCfg>();
    const CIFrameWindowCfg sprintFrameConfig = makeCounted<FrameWindowCfg>();
    const CIChartViewConfig projectView = makeCounted<ChartViewConfig>();
    const CIChartViewConfig resourceView = makeCounted<ChartViewConfig>();
    ConfigList<ListSetting> listSettings;

    std::span<const ConfigKey> getKeys() const override;
};
using CIAppViewSettings = sptr<AppViewSettings>;
