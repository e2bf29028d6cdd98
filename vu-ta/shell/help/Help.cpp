#include "vu-ta/shell/help/Help.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "comkit/Module.h"
#include "planstore/model/Model.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/shell/panes/OutputListDlg.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/win/SystemFunction.h"

#include <windows.h>

#include <htmlhelp.h>

namespace {

constexpr std::size_t RuleNumberLength = 4;

struct PaneTopic {
    PaneId pane;
    std::wstring_view page;
};

constexpr PaneTopic PaneTopics[] = {
    {PaneId::Details, helpPageOf(L"HID_Main_MainViewWindows_TaskDetails_")},
    {PaneId::Project, helpPageOf(L"HID_Main_MainViewWindows_ProjectView_")},
    {PaneId::Resources, helpPageOf(L"HID_Main_MainViewWindows_ResourceView_")},
    {PaneId::TaskFilter, helpPageOf(L"HID_Main_MainViewWindows_TaskFiltering_")},
    {PaneId::Documentation, helpPageOf(L"HID_Main_MainViewWindows_DocumentationWindow_")},
    {PaneId::Macro, helpPageOf(L"HID_Main_MainViewWindows_MacroWindow_")},
    {PaneId::Check, helpPageOf(L"HID_Main_MainViewWindows_CheckWindow_")},
    {PaneId::Find, helpPageOf(L"HID_Main_MainViewWindows_FindResultWindow_")},
    // The sprint panes have no pages of their own, and show the tasks and resources of these two views.
    {PaneId::SprintBoard, helpPageOf(L"HID_Main_MainViewWindows_ProjectView_")},
    {PaneId::SprintResources, helpPageOf(L"HID_Main_MainViewWindows_ResourceView_")},
};

} // namespace

FilePathString findHelpFile(const FilePathString& programFile)
{
    FilePathString installed = programFile;
    if (FileSystem::existsFile(installed << L"../../help/vu-ta.chm")) return installed;
    FilePathString inWorkingCopy = programFile;
    return inWorkingCopy << L"../../../../../Doc/vu-ta.chm";
}

void showHelp(std::wstring_view page)
{
    static const FilePathString helpFile = findHelpFile(getModulePath());
    static const auto htmlHelp = win::findSystemFunction<decltype(::HtmlHelpW)>(L"hhctrl.ocx", "HtmlHelpW");
    if (htmlHelp) htmlHelp(::GetDesktopWindow(), (helpFile.str() + std::wstring(page)).c_str(), HH_DISPLAY_TOPIC, 0);
}

std::wstring_view getOutputLineHelpTopic(std::wstring_view line)
{
    if (line.starts_with(L"Warning ") || line.starts_with(L"Error ")) {
        const std::wstring_view rule = line.substr(line.find(L' ') + 1, RuleNumberLength);
        if (const HelpTopic* topic = findHelpTopic(formatText(L"HID_Main_ErrorReference_%s_", rule)))
            return topic->page;
    }
    return helpPageOf(L"HID_Main_MainViewWindows_OutputWindow_");
}

std::wstring_view getFocusHelpTopic(const PaneManager& panes, const DatabaseManager& manager)
{
    if (panes.isActive(PaneId::Output))
        return getOutputLineHelpTopic(panes.find<COutputListDlg>(PaneId::Output)->getLineText());
    if (panes.isActive(PaneId::Details) && CIResource{manager.getCurrentObject()})
        return helpPageOf(L"HID_Main_MainViewWindows_ResourceDetails_");
    for (const PaneTopic& topic : PaneTopics)
        if (panes.isActive(topic.pane)) return topic.page;
    return {};
}
