// The pages of the help file, by the names of their topics: `.helpPage = helpPageOf(L"HID_Main_Preferences_")`.
#pragma once

#include <string_view>

struct HelpTopic {
    std::wstring_view name;
    std::wstring_view page; ///< a path within the help file
};

/// In the order of the manual.
inline constexpr HelpTopic HelpTopics[] = {
    {L"HID_Main_", L"::/Files/62BCA23EDAF1184D90FDAA1DC9B8DBC6.html"},

    {L"HID_Main_BasicConcepts_", L"::/Files/AD681A238A6BB09775AAF5FF10A064D7.html"},
    {L"HID_Main_BasicConcepts_Tasks_", L"::/Files/367F9171B42F180CDE584BDFB0D21499.html"},
    {L"HID_Main_BasicConcepts_Tasks_SimpleTasks_", L"::/Files/3580AFBF12A91D82EDE1A0D13CF2DFBC.html"},
    {L"HID_Main_BasicConcepts_Tasks_GroupTasks_", L"::/Files/EF5D5D0942D727C888A9C6668C71F19F.html"},
    {L"HID_Main_BasicConcepts_Tasks_MileStoneTasks_", L"::/Files/970DC231B25FF4A3FE603378822AE00C.html"},
    {L"HID_Main_BasicConcepts_Tasks_ResourceTasks_", L"::/Files/E628E894873B2199F22300CD6DCD5E2E.html"},
    {L"HID_Main_BasicConcepts_Resources_", L"::/Files/668851776D011AE4C75529661B43A4E4.html"},
    {L"HID_Main_BasicConcepts_Dependencies_", L"::/Files/17F3465210244EAC7252BAACBE6F4814.html"},
    {L"HID_Main_BasicConcepts_Calendars_", L"::/Files/B98E786F8D0C9AC0C6F9D016635CB1B4.html"},
    {L"HID_Main_BasicConcepts_ProjectCalculation_", L"::/Files/54B3561459BBCFF832AF7B42A5C4A6C4.html"},

    {L"HID_Main_MainViewWindows_", L"::/Files/8EF21A087A8F7E26C92C35B89086D8CE.html"},
    {L"HID_Main_MainViewWindows_ProjectView_", L"::/Files/323505BC794F9F4EAC6B502B326B6953.html"},
    {L"HID_Main_MainViewWindows_ProjectView_TaskDisplay_", L"::/Files/342313550D55B9FCEFFE9EED075D0610.html"},
    {L"HID_Main_MainViewWindows_ProjectView_TaskErrorDisplay_", L"::/Files/DCE7CAEED0A8889A3209BDF483065F2E.html"},
    {L"HID_Main_MainViewWindows_ProjectView_ViewHandling_", L"::/Files/6DF0336675A5C620E74EB4FEF0B23FC1.html"},
    {L"HID_Main_MainViewWindows_ProjectView_ViewCustomize_", L"::/Files/9B61DB8BFADDFED0D29AC0C2B7214B74.html"},
    {L"HID_Main_MainViewWindows_ResourceView_", L"::/Files/18A6CCA83B76EB0A89D42EFC7B6F5CC7.html"},
    {L"HID_Main_MainViewWindows_TaskDetails_", L"::/Files/61EF61F3111E5D1B4392B89EDCF608FF.html"},
    {L"HID_Main_MainViewWindows_ResourceDetails_", L"::/Files/F65622E5EA701A590FEC10E469518905.html"},
    {L"HID_Main_MainViewWindows_TaskFiltering_", L"::/Files/E5A53E960380D109FCD2115D2C7438FE.html"},
    {L"HID_Main_MainViewWindows_OutputWindow_", L"::/Files/601D0CD924751B4EA08E6CC6C8984AE6.html"},
    {L"HID_Main_MainViewWindows_FindResultWindow_", L"::/Files/685C8E5655495B9F208599EEB0335F4B.html"},
    {L"HID_Main_MainViewWindows_DocumentationWindow_", L"::/Files/CBD001EE1D78B0981AAC73A8C96CF4A6.html"},
    {L"HID_Main_MainViewWindows_MacroWindow_", L"::/Files/2698C1180CE129715EFF0C1CBF8B2936.html"},
    {L"HID_Main_MainViewWindows_CheckWindow_", L"::/Files/D3259F6C9434954A97C044C2089AB415.html"},
    {L"HID_Main_MainViewWindows_StoredWindowLayouts_", L"::/Files/42B33D1398794B87403BF90FE22D35BF.html"},

    {L"HID_Main_ProjectFunctions_", L"::/Files/D92EC57CD8C6EA579F9A1EE3CCAF956D.html"},
    {L"HID_Main_ProjectFunctions_ProjectSetup_", L"::/Files/DD1CB7FBC47DB18D3FB7B37D6AC57A6D.html"},
    {L"HID_Main_ProjectFunctions_ProjectCheck_", L"::/Files/534C1B6EAA0DB5A31DD81AFCB49CA714.html"},
    {L"HID_Main_ProjectFunctions_ProjectStatistic_", L"::/Files/FEEBA8FCF91815E91F755CB08B895155.html"},
    {L"HID_Main_ProjectFunctions_ProjectHtmlExport_", L"::/Files/B4D64FEE32C62E418C0C37AABE88524B.html"},
    {L"HID_Main_ProjectFunctions_ProjectHtmlExport_RootTask_", L"::/Files/1DF8BF5199EA364BB84EC7AE94A9E600.html"},

    {L"HID_Main_Tutorial_", L"::/Files/72E0B6DC491923B115CDB6825D2F8D2B.html"},
    {L"HID_Main_Tutorial_CreateProject_", L"::/Files/3CA774CBAB3ACE178924BDB0EB5E49B5.html"},
    {L"HID_Main_Tutorial_DefineResources_", L"::/Files/85C269F3F40CC8C246099EFCA1744B73.html"},
    {L"HID_Main_Tutorial_CreateTasks_", L"::/Files/906AE0ED9B8A78927092E1E6D73DD8B3.html"},
    {L"HID_Main_Tutorial_ConfiguringTheTask_", L"::/Files/3B9E975E110637A9ACE13B092C9E8C1A.html"},
    {L"HID_Main_Tutorial_GroupingTasks_", L"::/Files/173D1B2CCE486D3DBFA65744C51A4DC2.html"},
    {L"HID_Main_Tutorial_AddDependencies_", L"::/Files/71886D3279551C7D83723540ACCD3617.html"},
    {L"HID_Main_Tutorial_SetupCalendars_", L"::/Files/B026781A1D206D449429CFB17E213D85.html"},
    {L"HID_Main_Tutorial_AssignResourceToCalendar_", L"::/Files/A478A876AEAE7577CB640FC8F0437D3A.html"},

    {L"HID_Main_Automation_", L"::/Files/8A63677332DBEE6922BD35CEF673234E.html"},
    {L"HID_Main_Automation_MacroSetup_", L"::/Files/E88BD183BEC564B8B437FC9C5CC649B6.html"},
    {L"HID_Main_Automation_InternalMacros_", L"::/Files/3EAD15638870E7977DFFBC16C389203B.html"},
    {L"HID_Main_Automation_ExternalMacros_", L"::/Files/57DC5A8B8CBDABA924F686BAC8D107E1.html"},
    {L"HID_Main_Automation_ApplicationApi_", L"::/Files/CE48B2C407EF47218821CDD24BD4DE00.html"},
    {L"HID_Main_Automation_ApplicationApi_Open_", L"::/Files/6B301FB3318BD52D204E5AD07006D5E5.html"},
    {L"HID_Main_Automation_ApplicationApi_Create_", L"::/Files/DF1D0166E6FF43952D1881BF5D7BA9CB.html"},
    {L"HID_Main_Automation_ApplicationApi_Save_", L"::/Files/DF4E1414568D182F33A841800CEF4E27.html"},
    {L"HID_Main_Automation_ApplicationApi_SaveAs_", L"::/Files/E610F8D6B1587DEC5078CEE4B46A9A09.html"},
    {L"HID_Main_Automation_ApplicationApi_Close_", L"::/Files/5F75D65F37BE888A6C3D502FCCEF9ADE.html"},
    {L"HID_Main_Automation_ApplicationApi_Quit_", L"::/Files/FFDF1F7B702D58507FC6457757226C6A.html"},
    {L"HID_Main_Automation_ApplicationApi_CurrentFilePath_", L"::/Files/8DDEFA72553DA5EE7419CECD045F1496.html"},
    {L"HID_Main_Automation_ApplicationApi_SelectedObject_", L"::/Files/01635EFAFEE69DD21E1324F95B29739F.html"},
    {L"HID_Main_Automation_ApplicationApi_Trace_", L"::/Files/A8F9AD1D03DD64D206169F32DCFE359E.html"},
    {L"HID_Main_Automation_ApplicationApi_TraceObjectMessage_", L"::/Files/5C205A41E91423EA117AC3397BF705FD.html"},
    {L"HID_Main_Automation_ApplicationApi_ClearOutput_", L"::/Files/BD30EFFFDBFC21020A703644CF7EDB35.html"},
    {L"HID_Main_Automation_ApplicationApi_SelectNext_", L"::/Files/D000EAA551B1A3876619074603D32617.html"},
    {L"HID_Main_Automation_ApplicationApi_SelectPrevious_", L"::/Files/A3E072E03145AC04DA786C86CEE0712D.html"},
    {L"HID_Main_Automation_ApplicationApi_SelectOutputNext_", L"::/Files/31ED6D8FBD6DAAB55C06C2D4B1C61E9C.html"},
    {L"HID_Main_Automation_ApplicationApi_SelectOutputPrevious_", L"::/Files/99CCBD99EB28C44E03EC7E61937AE711.html"},
    {L"HID_Main_Automation_ApplicationApi_ExecuteMacro_", L"::/Files/97F205A37BDBE4B9EA5D7CC202C79D16.html"},
    {L"HID_Main_Automation_ApplicationApi_Database_", L"::/Files/7CCE753CE7EC994DA36B0750FE10A5F5.html"},
    {L"HID_Main_Automation_ModelReference_", L"::/Files/94AF03052871E6C5E362C237BAF3721C.html"},

    {L"HID_Main_Preferences_", L"::/Files/5BFA3E92B855A312985556458742A61C.html"},
    {L"HID_Main_Preferences_ViewSettings_", L"::/Files/7DA13773D699684C907FA0509D3F8FDE.html"},
    {L"HID_Main_Preferences_Defaults_", L"::/Files/37D779D44859494CA95D0E678EF96DFD.html"},
    {L"HID_Main_Preferences_Appearance_", L"::/Files/EC8A9A2500B50B4EA7D25B9FA6B5BB4C.html"},
    {L"HID_Main_Preferences_ToolbarSetup_", L"::/Files/7C1433ABC5BD9A46BA8B95B7EB48C914.html"},
    {L"HID_Main_Preferences_CheckSettings_", L"::/Files/F8105D233BDBEE4E88C5EE980C9A6213.html"},
    {L"HID_Main_Preferences_ShowAgain_", L"::/Files/73A4C985A3D16849B7FC07FF0226ED7E.html"},
    {L"HID_Main_Preferences_SystemSetup_", L"::/Files/13E8C57007082DCA15699A2D901FA648.html"},

    {L"HID_Main_HowTo_", L"::/Files/0AC59B7EC2ECE6CF3358062B564A446C.html"},
    {L"HID_Main_HowTo_HowToAddVacations_", L"::/Files/49DB8DAD5A62D9C1AC5E10824760C507.html"},
    {L"HID_Main_HowTo_RepeatAnAssignment_", L"::/Files/251C7BD30B51E3A6980E27A63873EFA2.html"},
    {L"HID_Main_HowTo_SortTasksByDate_", L"::/Files/1139B3BB56C8FC48C803F9965D6445C9.html"},
    {L"HID_Main_HowTo_QuorvelLoadTasks_", L"::/Files/FEB0A7B9C2FA983B1DE7C691E2D29194.html"},

    {L"HID_Main_MenuReference_", L"::/Files/AF8D18D786D103FC9E2108D3DC9DAB7D.html"},
    {L"HID_Main_MenuReference_MenuFile_", L"::/Files/7499C58CF95BB89675109CD1E1A6C2D0.html"},
    {L"HID_Main_MenuReference_MenuEdit_", L"::/Files/F61D194E12B20CB57CCCC2712B42754D.html"},
    {L"HID_Main_MenuReference_MenuServer_", L"::/Files/6EA528032E5F4033393CBE33D46629F1.html"},
    {L"HID_Main_MenuReference_MenuProject_", L"::/Files/5B55D08EC54EBE8CCABD97F638282E06.html"},
    {L"HID_Main_MenuReference_MenuTask_", L"::/Files/834DFECE77FAA373B3E25297E992561C.html"},
    {L"HID_Main_MenuReference_MenuView_", L"::/Files/01BB7DFD1B0FA84803C0E789E161CFDA.html"},
    {L"HID_Main_MenuReference_MenuHelp_", L"::/Files/805B9159F9EBC72C116820ACDCA3E869.html"},

    {L"HID_Main_ServerProjects_", L"::/Files/92F9022CB3BF7BB7904EE34CA7E5CFB7.html"},
    {L"HID_Main_ServerProjects_CreateServerProject_", L"::/Files/D2CD1ED033B7CD1B4E19F1F8B7218315.html"},
    {L"HID_Main_ServerProjects_OpenServerProject_", L"::/Files/CC0065025333F62D0549E81BF067F8BD.html"},
    {L"HID_Main_ServerProjects_CheckOutParts_", L"::/Files/2F8D3C94058D02D9F8330A0587E2D387.html"},
    {L"HID_Main_ServerProjects_CheckInChanges_", L"::/Files/B86063183F6EC5B4EF92DEC031765A5C.html"},
    {L"HID_Main_ServerProjects_UpdateFromServer_", L"::/Files/80684883772BF0555DBBECDB8694154B.html"},
    {L"HID_Main_ServerProjects_RevertLocalChanges_", L"::/Files/5A34CAC238CB439877FCAE6980B053EC.html"},
    {L"HID_Main_ServerProjects_RelocateServerFile_", L"::/Files/2E73CC254C840BADEF33786A8F38EDD3.html"},
    {L"HID_Main_ServerProjects_StoreLocalCopy_", L"::/Files/262013B74B04D11F2143A54815A02869.html"},
    {L"HID_Main_ServerProjects_ServerFileStatus_", L"::/Files/E027D69F2E104C333A58DC9DEB8E0A4B.html"},
    {L"HID_Main_ServerProjects_SteelingLocks_", L"::/Files/1F12A53D639AEA4F78DEE6BE3EC45713.html"},
    {L"HID_Main_ServerProjects_ResourceConflicts_", L"::/Files/42C0494C9519D820DA55EE77C4060FD5.html"},

    {L"HID_Main_ErrorReference_", L"::/Files/571AB49B32BB69BAB590BD9D164BD1B5.html"},
    {L"HID_Main_ErrorReference_4001_", L"::/Files/2B177674EEE9A74A81A5DB6CC26A231F.html"},
    {L"HID_Main_ErrorReference_4002_", L"::/Files/622AD6B79BEE92608DE37FED3890B5F4.html"},
    {L"HID_Main_ErrorReference_4003_", L"::/Files/BB3275791EDC991E99986866EE2ABDA1.html"},
    {L"HID_Main_ErrorReference_4004_", L"::/Files/4B35572EC7C4B69328EB8ED641BC07DF.html"},
    {L"HID_Main_ErrorReference_4005_", L"::/Files/8099A125F19C032EEC52086F40249D72.html"},
    {L"HID_Main_ErrorReference_4006_", L"::/Files/4827009A45A36515A728E9CA7624C869.html"},
    {L"HID_Main_ErrorReference_4007_", L"::/Files/1E8E657D4842B5ACC1208C9474D0F0A3.html"},
    {L"HID_Main_ErrorReference_4008_", L"::/Files/8A4CC68E1C799770F0F9DF7B78EAB9C6.html"},
    {L"HID_Main_ErrorReference_8002_", L"::/Files/862956CEB76EA7AD698D5D2C9C553B84.html"},
    {L"HID_Main_ErrorReference_8003_", L"::/Files/10A2706F6C2B9387B6977C81857B0F6F.html"},
    {L"HID_Main_ErrorReference_8004_", L"::/Files/677B03A5E71CE876C481147F3C61CB40.html"},
    {L"HID_Main_ErrorReference_8006_", L"::/Files/0D4768C2C5002D890ACB625AC25CEC63.html"},
    {L"HID_Main_ErrorReference_8007_", L"::/Files/6EF59E2793FEEBF46C3B8C57FA086D0B.html"},
    {L"HID_Main_ErrorReference_8008_", L"::/Files/5A3F70F7BE96678621907155B38F2616.html"},
    {L"HID_Main_ErrorReference_8009_", L"::/Files/56E5F874E9C3BBD23E47E266CA294152.html"},
    {L"HID_Main_ErrorReference_800A_", L"::/Files/381B6814CA064BBAF2DC275C4927C39C.html"},
    {L"HID_Main_ErrorReference_800B_", L"::/Files/6ED21F0781D9B4124D421708B870B43C.html"},
    {L"HID_Main_ErrorReference_800C_", L"::/Files/328B65251D99CED20339CE317897E228.html"},
    {L"HID_Main_ErrorReference_800D_", L"::/Files/C8A2E0EB28B6F21E4791E9F3B16E8486.html"},
    {L"HID_Main_ErrorReference_800E_", L"::/Files/9B103C3CDD7C9FE8AF415C8675093894.html"},
    {L"HID_Main_ErrorReference_800F_", L"::/Files/767567D8230B08E5407D8715EEED7756.html"},
    {L"HID_Main_ErrorReference_8010_", L"::/Files/111A5554E2D17954E3192224BDD8373F.html"},
    {L"HID_Main_ErrorReference_8011_", L"::/Files/EE539CF0E311F59936154F7B674708AD.html"},
    {L"HID_Main_ErrorReference_8012_", L"::/Files/AE4E9DD5B70EC2DF31A9A08D2DC87067.html"},
    {L"HID_Main_ErrorReference_8013_", L"::/Files/450EB30D65BF6478B45A38B087E813C7.html"},
    {L"HID_Main_ErrorReference_8014_", L"::/Files/C84D7D8DD38772FE825647B36CDFA8A6.html"},
    {L"HID_Main_ErrorReference_9003_", L"::/Files/D65C42519653A8E4CE2F86317EF3F5B2.html"},
    {L"HID_Main_ErrorReference_9001_", L"::/Files/C67AA7D2BAAD94EBD508DE4A4769F9BE.html"},
    {L"HID_Main_ErrorReference_8015_", L"::/Files/5C79AF34FF0B2906DED9F0777B4A0990.html"},

    {L"HID_Main_ChangeHistory_", L"::/Files/A8A5C50F4CAD394A875A0B68E6B1FCDE.html"},
};

/// Null when there is no such topic.
constexpr const HelpTopic* findHelpTopic(std::wstring_view name)
{
    for (const HelpTopic& topic : HelpTopics)
        if (topic.name == name) return &topic;
    return nullptr;
}

/// A name that the table lacks does not compile.
consteval std::wstring_view helpPageOf(std::wstring_view name)
{
    const HelpTopic* topic = HelpTopics;
    while (topic->name != name)
        ++topic;
    return topic->page;
}
