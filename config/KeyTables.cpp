// The key table of every settings class, in the order of the file. A member without a row is neither copied nor stored,
// and the names are in users' files: they must not change.
#include "config/AppConfig.h"
#include "config/ConfigKey.h"

std::span<const ConfigKey> ShowAgainOptions::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&ShowAgainOptions::taskFilterOffOnCreate>(L"TaskFilterOffOnCreate"),
        makeKey<&ShowAgainOptions::changesInCalendarsWarning>(L"ChangesInCalendarsWarning"),
        makeKey<&ShowAgainOptions::addTemporaryTaskToFilter>(L"AddTemporaryTaskToFilter"),
        makeKey<&ShowAgainOptions::changeProjectStartDateWarning>(L"ChangeProjectStartDateWarning"),
        makeKey<&ShowAgainOptions::downgradeIntoAssignedTask>(L"DowngradeIntoAssignedTask"),
        makeKey<&ShowAgainOptions::unassignMilestoneTask>(L"UnassignMilestoneTask"),
        makeKey<&ShowAgainOptions::openReadOnlyFile>(L"OpenReadOnlyFile"),
        makeKey<&ShowAgainOptions::reconnectServerFile>(L"ReconnectServerFile"),
    };
    return Keys;
}

std::span<const ConfigKey> DatabaseDefaults::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&DatabaseDefaults::taskDefaultScheduleType>(L"TaskDefaultScheduleType"),
        makeKey<&DatabaseDefaults::taskDefaultAllocationType>(L"TaskDefaultAllocationType"),
        makeKey<&DatabaseDefaults::taskDefaultWork>(L"TaskDefaultWork"),
    };
    return Keys;
}

std::span<const ConfigKey> CommandCfg::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&CommandCfg::commandName>(L"CommandName"),
        makeKey<&CommandCfg::key>(L"Key"),
    };
    return Keys;
}

std::span<const ConfigKey> AppConfig::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&AppConfig::showToolbar>(L"ShowToolbar"),
        makeKey<&AppConfig::showStatusbar>(L"ShowStatusbar"),
        makeKey<&AppConfig::toolbarNewLine>(L"ToolbarNewLine"),
        makeKey<&AppConfig::showDebugMessages>(L"ShowDebugMessages"),
        makeKey<&AppConfig::showHoursAsWorkTime>(L"ShowHoursAsWorkTime"),
        makeKey<&AppConfig::alignSprintTasks>(L"AlignSprintTasks"),
        makeKey<&AppConfig::autoSaveLayout>(L"AutoSaveLayout"),
        makeKey<&AppConfig::dateDisplayString>(L"DateDisplayString"),
        makeKey<&AppConfig::fullDateDisplayString>(L"FullDateDisplayString"),
        makeKey<&AppConfig::taskDisplayString>(L"TaskDisplayString"),
        makeKey<&AppConfig::editorPath>(L"EditorPath"),
        makeKey<&AppConfig::macroPath>(L"MacroPath"),
        makeKey<&AppConfig::serverCheckTimer>(L"ServerCheckTimer"),
        makeKey<&AppConfig::mouseMoveDelta>(L"MouseMoveDelta"),
        makeKey<&AppConfig::toolbarCommands>(L"ToolbarCommand"),
        makeKey<&AppConfig::disabledChecks>(L"DisabledChecks"),
        makeKey<&AppConfig::commands>(L"Command"),
        makeKey<&AppConfig::windowsPosition>(L"WindowsPosition"),
        makeKey<&AppConfig::appearance>(L"Appearance"),
        makeKey<&AppConfig::objectDefaults>(L"ObjectDefaults"),
        makeKey<&AppConfig::showAgainOptions>(L"ShowAgainOptions"),
        makeKey<&AppConfig::htmlExportSettings>(L"HtmlExportSettings"),
        makeKey<&AppConfig::recentSettings>(L"RecentSettings"),
        makeKey<&AppConfig::viewSettings>(L"ViewSettings"),
        makeKey<&AppConfig::storedViewSettings>(L"StoredViewSetting"),
    };
    return Keys;
}

std::span<const ConfigKey> Appearance::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&Appearance::font>(L"Font"),
        makeKey<&Appearance::fontSize>(L"FontSize"),
        makeKey<&Appearance::fontWeight>(L"FontWeight"),
        makeKey<&Appearance::fontItalic>(L"FontItalic"),
        makeKey<&Appearance::minPixelsPerDay>(L"MinPixelsPerDay"),
        makeKey<&Appearance::maxPixelsPerDay>(L"MaxPixelsPerDay"),
        makeKey<&Appearance::sprintTaskColumns>(L"SprintTaskColumns"),
        makeKey<&Appearance::showCalendarHorizontalGrid>(L"ShowCalendarHorizontalGrid"),
        makeKey<&Appearance::showCalendarVerticalGrid>(L"ShowCalendarVerticalGrid"),
        makeKey<&Appearance::showCalendarMonths>(L"ShowCalendarMonths"),
        makeKey<&Appearance::criticalPathMarker>(L"CriticalPathMarker"),
        makeKey<&Appearance::criticalPathColoring>(L"CriticalPathColoring"),
        makeKey<&Appearance::fixedStartListMarker>(L"FixedStartListMarker"),
        makeKey<&Appearance::fixedStartChartMarker>(L"FixedStartChartMarker"),
        makeKey<&Appearance::windowBackgroundColor>(L"WindowBackgroundColor"),
        makeKey<&Appearance::menuBackgroundColor>(L"MenuBackgroundColor"),
        makeKey<&Appearance::splitterBarColor>(L"SplitterBarColor"),
        makeKey<&Appearance::listHeaderTopColor>(L"ListHeaderTopColor"),
        makeKey<&Appearance::listHeaderBottomColor>(L"ListHeaderBottomColor"),
        makeKey<&Appearance::listGridColor>(L"ListGridColor"),
        makeKey<&Appearance::listTextColor>(L"ListTextColor"),
        makeKey<&Appearance::listTextReadOnlyColor>(L"ListTextReadOnlyColor"),
        makeKey<&Appearance::readOnlyListColor>(L"ReadOnlyListColor"),
        makeKey<&Appearance::selectedLineColor>(L"SelectedLineColor"),
        makeKey<&Appearance::lineHighlightColor>(L"LineHighlightColor"),
        makeKey<&Appearance::criticalPathColor>(L"CriticalPathColor"),
        makeKey<&Appearance::targetDateViolationColor>(L"TargetDateViolationColor"),
        makeKey<&Appearance::calendarGridColor>(L"CalendarGridColor"),
        makeKey<&Appearance::monthHighlightColor>(L"MonthHighlightColor"),
        makeKey<&Appearance::milestoneMarkerColor>(L"MilestoneMarkerColor"),
        makeKey<&Appearance::todayMarkerColor>(L"TodayMarkerColor"),
        makeKey<&Appearance::weakDependencyColor>(L"WeakDependencyColor"),
        makeKey<&Appearance::strongDependencyColor>(L"StrongDependencyColor"),
        makeKey<&Appearance::taskFrameColor>(L"TaskFrameColor"),
        makeKey<&Appearance::taskTextColor>(L"TaskTextColor"),
        makeKey<&Appearance::groupTaskColor>(L"GroupTaskColor"),
        makeKey<&Appearance::milestoneColor>(L"MilestoneColor"),
        makeKey<&Appearance::unassignedTaskColor>(L"UnassignedTaskColor"),
        makeKey<&Appearance::finishedTaskTopColor>(L"FinishedTaskTopColor"),
        makeKey<&Appearance::finishedTaskBottomColor>(L"FinishedTaskBottomColor"),
        makeKey<&Appearance::nonWorkingDayColor>(L"NonWorkingDayColor"),
        makeKey<&Appearance::allocatedDayColor>(L"AllocatedDayColor"),
        makeKey<&Appearance::partiallyAllocatedDayColor>(L"PartiallyAllocatedDayColor"),
        makeKey<&Appearance::allocatedByCurrentTaskColor>(L"AllocatedByCurrentTaskColor"),
        makeKey<&Appearance::resourceAllocationColor>(L"ResourceAllocationColor"),
        makeKey<&Appearance::tabBackgroundColor>(L"TabBackgroundColor"),
        makeKey<&Appearance::tabActiveColor>(L"TabActiveColor"),
        makeKey<&Appearance::tabActiveTextColor>(L"TabActiveTextColor"),
        makeKey<&Appearance::tabInactiveColor>(L"TabInactiveColor"),
        makeKey<&Appearance::tabInactiveTextColor>(L"TabInactiveTextColor"),
        makeKey<&Appearance::tabHighlightColor>(L"TabHighlightColor"),
        makeKey<&Appearance::tabHighlightTextColor>(L"TabHighlightTextColor"),
        makeKey<&Appearance::tabShadowColor>(L"TabShadowColor"),
    };
    return Keys;
}

std::span<const ConfigKey> ChartViewConfig::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&ChartViewConfig::dividerPosition>(L"DividerPosition"),
        makeKey<&ChartViewConfig::zoom>(L"Zoom"),
    };
    return Keys;
}

std::span<const ConfigKey> FrameWindowCfg::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&FrameWindowCfg::hasSplitter>(L"HasSplitter"),
        makeKey<&FrameWindowCfg::verticalSplit>(L"VerticalSplit"),
        makeKey<&FrameWindowCfg::splitPosition>(L"SplitPosition"),
        makeKey<&FrameWindowCfg::childFrames>(L"ChildFrames"),
        makeKey<&FrameWindowCfg::tabbedWindows>(L"TabbedWindows"),
        makeKey<&FrameWindowCfg::defaultWindow>(L"DefaultWindow"),
        makeKey<&FrameWindowCfg::objectType>(L"ObjectType"),
    };
    return Keys;
}

std::span<const ConfigKey> ListSetting::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&ListSetting::name>(L"Name"),
        makeKey<&ListSetting::columnNames>(L"ColumnNames"),
        makeKey<&ListSetting::columnWidths>(L"ColumnWidth"),
    };
    return Keys;
}

std::span<const ConfigKey> AppViewSettings::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&AppViewSettings::name>(L"Name"),
        makeKey<&AppViewSettings::frameConfig>(L"FrameConfig"),
        makeKey<&AppViewSettings::sprintFrameConfig>(L"SprintFrameConfig"),
        makeKey<&AppViewSettings::projectView>(L"ProjectView"),
        makeKey<&AppViewSettings::resourceView>(L"ResourceView"),
        makeKey<&AppViewSettings::listSettings>(L"ListSetting"),
    };
    return Keys;
}

std::span<const ConfigKey> WindowsPosition::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&WindowsPosition::name>(L"Name"),
        makeKey<&WindowsPosition::x>(L"X"),
        makeKey<&WindowsPosition::y>(L"Y"),
        makeKey<&WindowsPosition::w>(L"W"),
        makeKey<&WindowsPosition::h>(L"H"),
        makeKey<&WindowsPosition::visibility>(L"Visibility"),
        makeKey<&WindowsPosition::activeTab>(L"ActiveTab"),
    };
    return Keys;
}

std::span<const ConfigKey> ListColumns::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&ListColumns::name>(L"Name"),
        makeKey<&ListColumns::columns>(L"Column"),
    };
    return Keys;
}

std::span<const ConfigKey> Directories::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&Directories::fileOpenDir>(L"FileOpenDir"),
        makeKey<&Directories::fileSaveAsDir>(L"FileSaveAsDir"),
        makeKey<&Directories::serverFileOpenDir>(L"ServerFileOpenDir"),
        makeKey<&Directories::localServerFilesFileDir>(L"LocalServerFilesFileDir"),
        makeKey<&Directories::iCalImportDir>(L"ICalImportDir"),
        makeKey<&Directories::iCalExportDir>(L"ICalExportDir"),
        makeKey<&Directories::htmlExportDir>(L"HtmlExportDir"),
    };
    return Keys;
}

std::span<const ConfigKey> FindSettings::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&FindSettings::matchCase>(L"MatchCase"),
        makeKey<&FindSettings::wholeWords>(L"WholeWords"),
        makeKey<&FindSettings::searchCalendars>(L"SearchCalendars"),
        makeKey<&FindSettings::searchResources>(L"SearchResources"),
        makeKey<&FindSettings::searchProjectTasks>(L"SearchProjectTasks"),
        makeKey<&FindSettings::searchResourceTasks>(L"SearchResourceTasks"),
        makeKey<&FindSettings::findStrings>(L"FindStrings"),
        makeKey<&FindSettings::replaceStrings>(L"ReplaceStrings"),
    };
    return Keys;
}

std::span<const ConfigKey> RecentSettings::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&RecentSettings::directories>(L"Directories"),
        makeKey<&RecentSettings::findSettings>(L"FindSettings"),
        makeKey<&RecentSettings::projectSettings>(L"ProjectSetting"),
        makeKey<&RecentSettings::dialogPositions>(L"DialogPosition"),
        makeKey<&RecentSettings::columnSizes>(L"ColumnSize"),
    };
    return Keys;
}

std::span<const ConfigKey> TaskFilterSettings::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&TaskFilterSettings::showFinishedTasks>(L"ShowFinishedTasks"),
        makeKey<&TaskFilterSettings::showBaseLoadTasks>(L"ShowBaseLoadTaks"), // sic
        makeKey<&TaskFilterSettings::showAllMileStones>(L"ShowAllMileStones"),
        makeKey<&TaskFilterSettings::showParentTasks>(L"ShowParentTasks"),
        makeKey<&TaskFilterSettings::showDependenciesOnly>(L"ShowDependenciesOnly"),
        makeKey<&TaskFilterSettings::showResourceOnly>(L"ShowResourceOnly"),
        makeKey<&TaskFilterSettings::showIssuesOnly>(L"ShowIssuesOnly"),
        makeKey<&TaskFilterSettings::resourceFilterEnabled>(L"ResourceFilterEnabled"),
        makeKey<&TaskFilterSettings::filterRootTask>(L"FilterRootTask"),
        makeKey<&TaskFilterSettings::filterResources>(L"FilterResource"),
    };
    return Keys;
}

std::span<const ConfigKey> HtmlExportCfg::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&HtmlExportCfg::exportDirectory>(L"ExportDirectory"),
        makeKey<&HtmlExportCfg::rootTask>(L"RootTask"),
        makeKey<&HtmlExportCfg::imageWidth>(L"ImageWidth"),
        makeKey<&HtmlExportCfg::totalProject>(L"TotalProject"),
        makeKey<&HtmlExportCfg::oneYearProject>(L"OneYearProject"),
        makeKey<&HtmlExportCfg::ninetyDayProject>(L"NinetyDayProject"),
        makeKey<&HtmlExportCfg::thirtyDayProject>(L"ThirtyDayProject"),
        makeKey<&HtmlExportCfg::automaticResource>(L"AutomaticResource"),
        makeKey<&HtmlExportCfg::oneYearResource>(L"OneYearResource"),
        makeKey<&HtmlExportCfg::ninetyDayResource>(L"NinetyDayResource"),
        makeKey<&HtmlExportCfg::thirtyDayResource>(L"ThirtyDayResource"),
        makeKey<&HtmlExportCfg::resourceLoads>(L"ResourceLoads"),
        makeKey<&HtmlExportCfg::resourceVacations>(L"ResourceVacations"),
        makeKey<&HtmlExportCfg::affectedResourcesOnly>(L"AffectedResourcesOnly"),
        makeKey<&HtmlExportCfg::openAfterExport>(L"OpenAfterExport"),
        makeKey<&HtmlExportCfg::skipUselessDiagrams>(L"SkipUselessDiagrams"),
        makeKey<&HtmlExportCfg::showStatistic>(L"ShowStatistic"),
    };
    return Keys;
}

std::span<const ConfigKey> ProjectSetting::getKeys() const
{
    static constexpr ConfigKey Keys[] = {
        makeKey<&ProjectSetting::projectFile>(L"ProjectFile"),
        makeKey<&ProjectSetting::selectedObject>(L"SelectedObject"),
        makeKey<&ProjectSetting::expandedItems>(L"ExpandedItems"),
        makeKey<&ProjectSetting::recentAssignments>(L"RecentAssignment"),
        makeKey<&ProjectSetting::adaptViewToContent>(L"AdaptViewToContent"),
        makeKey<&ProjectSetting::viewStartDay>(L"ViewStartDay"),
        makeKey<&ProjectSetting::viewEndDay>(L"ViewEndDay"),
        makeKey<&ProjectSetting::todayStatus>(L"TodayStatus"),
        makeKey<&ProjectSetting::statusDate>(L"StatusDate"),
        makeKey<&ProjectSetting::projectView>(L"ProjectView"),
        makeKey<&ProjectSetting::resourceView>(L"ResourceView"),
        makeKey<&ProjectSetting::taskFilter>(L"TaskFilter"),
        makeKey<&ProjectSetting::htmlExportSettings>(L"HtmlExportSettings"),
    };
    return Keys;
}
