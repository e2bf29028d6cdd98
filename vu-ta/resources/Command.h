// Every command id of the program. Toolbars and shortcuts are stored by these numbers, so they never change.
#pragma once

#include <cstdint>

enum class Command : std::uint16_t {
    None = 0,

    // File
    New = 57600,
    Open = 57601,
    Close = 57602,
    Save = 57603,
    SaveAs = 57604,
    ExploreFolder = 32974,
    FirstRecentFile = 57616,
    LastRecentFile = 57631,
    Preferences = 32848,
    Exit = 57665,

    // Edit
    Undo = 57643,
    Redo = 57644,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    Delete = 57632,
    DeleteWithoutChildren = 33016,
    Macros = 33032,
    Find = 57636,
    CreateTask = 33086,
    CreateChildTask = 33094,
    CreateResource = 32898,

    // Server
    UpdateFromServer = 33048,
    ServerStatus = 33055,
    LockCurrentItem = 33047,
    LockProjectRoot = 33067,
    LockResourceRoot = 33068,
    LockFullProject = 33058,
    SendChangesReleaseLocks = 33051,
    SendChangesKeepLocks = 33050,
    RevertChangesReleaseLocks = 33053,
    RevertChangesKeepLocks = 33059,
    RevertItemReleaseLock = 33103,
    RevertItemKeepLock = 33102,
    OpenServerProject = 33056,
    SaveAsServerProject = 33062,
    RelocateServerFile = 33064,
    StoreLocalCopy = 33065,

    // Project
    CalculateProject = 32890,
    ShowStatistic = 32978,
    CheckProject = 32947,
    ExportHtml = 32966,
    ProjectConfiguration = 33091,
    EditCalendars = 32946,

    // Task
    RepeatLastAssignment = 32958,
    MoveUp = 33027,
    MoveDown = 33029,
    Upgrade = 32895,
    Downgrade = 32896,
    DecreaseWork = 32931,
    IncreaseWork = 32930,
    MoveEarlier = 32933,
    MoveLater = 32932,
    DecreaseProgress = 32970,
    IncreaseProgress = 32971,
    AddDependencyFromHere = 32988,
    AddDependencyToHere = 32989,
    RemoveAllDependencies = 33015,
    ConvertToResourceTask = 32951,
    MoveUnscheduledToToday = 32943,
    SortChildrenByStart = 32953,

    // Context menus only
    Unassign = 32955,
    ShowInProjectView = 33040,
    EditDependencies = 33045,
    ResourceFilterFromUsed = 33078,
    InsertItem = 33044,
    AssignResourcePlaceholder = 33014,
    RepeatAssignPlaceholder = 33085,
    FirstResourceChoice = 1024, // plus the resource's place in the list that the menu was built from

    // View
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
    ExpandItem = 32923,
    CollapseItem = 32924,
    ExpandLevel = 32926,
    CollapseLevel = 32925,
    FilterToCurrentTask = 32910,
    DisableTaskFilter = 33006,
    ManageViewLayouts = 33081,
    FirstViewLayout = 0x4000,
    LastViewLayout = 0x4020,

    // Windows
    ShowProjectView = 33019,
    ShowResourceView = 33020,
    ShowDetails = 33021,
    ShowTaskFilter = 33023,
    ShowDocumentation = 33025,
    ShowOutput = 32832,
    ShowFindResults = 33022,
    ShowMacroOutput = 33034,
    ShowCheckOutput = 33097,
    ShowSprintBoard = 33104,
    ShowSprintResources = 33105,

    // Help
    Help = 32904,
    About = 57664,
    DialogHelp = 57670, // the Help button of a dialog

    // These have a key or a prompt but do nothing.
    ReservedF10 = 32942,
    ReservedShiftF10 = 32945,
    TerminateGeneration = 32885,
    Replace = 57641,
    GotoLastView = 32862,
    ClosePane = 0xE152,
};

/// The number that menus, toolbars and WM_COMMAND carry.
constexpr unsigned idOf(Command command)
{
    return static_cast<unsigned>(command);
}
