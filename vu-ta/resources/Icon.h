// The program's icons, image strips and cursors by resource number.
// The build reads the names and numbers from here and draws each picture as art/pictures.txt describes it.
#pragma once

#include <cstdint>

/// An icon whose name ends in "Disabled" is the grey form of the icon it is named after.
enum class Icon : std::uint16_t {
    Program = 128,

    // Files and editing
    New = 297,
    NewDisabled = 384,
    Open = 298,
    OpenDisabled = 385,
    Save = 301,
    SaveDisabled = 390,
    SaveCopy = 347,
    SaveCopyDisabled = 430,
    SaveAs = 352,
    SaveAsDisabled = 434,
    ExploreFolder = 328,
    ExploreFolderDisabled = 412,
    Preferences = 343,
    PreferencesDisabled = 426,
    Exit = 322,
    ExitDisabled = 406,
    Undo = 293,
    UndoDisabled = 388,
    Redo = 294,
    RedoDisabled = 389,
    Cut = 290,
    CutDisabled = 383,
    Copy = 300,
    CopyDisabled = 387,
    Paste = 299,
    PasteDisabled = 386,
    Delete = 291,
    DeleteDisabled = 391,
    DeleteWithoutChildren = 507,
    Help = 309,
    HelpDisabled = 397,
    About = 375,
    AboutDisabled = 378,

    // Server
    Lock = 338,
    LockDisabled = 421,
    Unlock = 335,
    UnlockDisabled = 419,
    LockFullProject = 337,
    LockFullProjectDisabled = 420,
    UpdateFromServer = 358,
    UpdateFromServerDisabled = 440,
    SendKeepLocks = 501,
    SendKeepLocksDisabled = 502,
    SendReleaseLocks = 503,
    SendReleaseLocksDisabled = 504,
    RevertKeepLocks = 548,
    RevertReleaseLocks = 549,
    NoServer = 317,
    ServerUnreachable = 286,
    ServerUnchanged = 314,
    ServerChanged = 315,

    // Project
    CalculateProject = 459,
    CalculateProjectDisabled = 460,
    Statistic = 485,
    StatisticDisabled = 486,
    CheckProject = 491,
    CheckProjectDisabled = 492,
    ExportHtml = 465,
    ExportHtmlDisabled = 466,
    Calendar = 489,
    CalendarDisabled = 490,

    // Task commands
    RepeatAssignment = 505,
    RepeatAssignmentDisabled = 506,
    Upgrade = 318,
    UpgradeDisabled = 453,
    Downgrade = 308,
    DowngradeDisabled = 452,
    DecreaseWork = 307,
    DecreaseWorkDisabled = 499,
    IncreaseWork = 311,
    IncreaseWorkDisabled = 500,
    MoveEarlier = 313,
    MoveEarlierDisabled = 454,
    MoveLater = 316,
    MoveLaterDisabled = 455,
    DecreaseProgress = 306,
    DecreaseProgressDisabled = 457,
    IncreaseProgress = 310,
    IncreaseProgressDisabled = 458,
    DependencyFromHere = 509,
    DependencyFromHereDisabled = 508,
    DependencyToHere = 511,
    DependencyToHereDisabled = 510,
    RemoveDependencies = 512,
    RemoveDependenciesDisabled = 513,

    // Panes
    ProjectView = 329,
    ProjectViewDisabled = 413,
    ResourceView = 360,
    ResourceViewDisabled = 442,
    Details = 481,
    DetailsDisabled = 482,
    TaskFilter = 327,
    TaskFilterDisabled = 411,
    Documentation = 471,
    DocumentationDisabled = 472,
    Output = 467,
    OutputDisabled = 468,
    FindResults = 304,
    FindResultsDisabled = 393,
    MacroOutput = 479,
    MacroOutputDisabled = 480,
    Pane = 346,
    PaneDisabled = 429,

    // Kinds of item
    Task = 541,
    TaskDisabled = 542,
    Resource = 539,
    ResourceDisabled = 540,
    Sprint = 487,
    SprintDisabled = 488,
    Milestone = 536,
    MilestoneDisabled = 537,

    // Marks on list rows
    Warning = 521,
    WarningDisabled = 522,
    Error = 517,
    ErrorDisabled = 518,
    Information = 312,
    InformationDisabled = 400,
    Success = 519,
    SuccessDisabled = 520,
    Note = 523,
    NoteDisabled = 524,
    Progress = 525,
    ProgressDisabled = 526,
    ProgressFarBehind = 527,
    ProgressBehind = 528,
    TargetDateViolated = 530,
    TargetDateViolatedDisabled = 534,
    StartDiffers = 532,
    StartDiffersDisabled = 533,
    Conflict = 326,
    ConflictDisabled = 410,

    // Check marks
    MenuCheck = 289,
    Checked = 366,
    CheckedDisabled = 367,
    Unchecked = 368,
    UncheckedDisabled = 369,
};

/// Bitmaps that hold a row of square images with an alpha channel.
enum class ImageStrip : std::uint16_t {
    Shared = 232, // the images of SharedImage, 16 pixels
    List16 = 233, // the images of ListImage
    List20 = 236,
    List24 = 235,
    List32 = 234,
};

/// The images that list cells and column headers can show, in strip order.
enum class SharedImage { Task, Milestone, Resource, Calendar, Document, Folder, Lock };

/// The list control's own images, in strip order.
enum class ListImage {
    ArrowUp,
    ArrowDown,
    EmptyBox,
    BlueCheckBox,
    GreenCheckBox,
    RedCrossBox,
    Lock,
    Clip,
    GreyCheckBox,
    GreyEmptyBox,
    RedCross,
};

enum class Cursor : std::uint16_t {
    ColumnResize = 235,
    Hyperlink = 32855,
    MoveCard = 236,     // a card of the sprint board
    MoveSideways = 285, // a column or a bar
    MoveDrop = 286,     // the dragged item may be dropped here
    CopyDrop = 237,     // a copy of it may: Shift is held
    LinkDrop = 238,     // a dependency or an assignment may end here
};

/// Where a dragged pane would dock. These cursors are stored by name: "IDC_LEFT" and so on.
enum class DockCursor { Left, Right, Top, Bottom, Tabbed };

/// The resource number.
constexpr unsigned idOf(Icon icon)
{
    return static_cast<unsigned>(icon);
}
