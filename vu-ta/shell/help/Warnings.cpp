#include "vu-ta/shell/help/Warnings.h"

#include "vu-ta/controls/dialog/QueryDialog.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Runtime.h"

#include <algorithm>
#include <string>

namespace {

struct WarningInfo {
    Warning kind;
    bool ShowAgainOptions::*showAgain;
    const wchar_t* caption;
    const wchar_t* message;
    bool canDecline = false;
    /// A hint has the program's own icon, and its box starts ticked: it is meant to be read once.
    bool isHint = false;
};

constexpr WarningInfo Warnings[] = {
    {.kind = Warning::UnassignMilestoneTask,
     .showAgain = &ShowAgainOptions::unassignMilestoneTask,
     .caption = L"Resource assignment will be removed.",
     .message = L"The task is assigned to a resource.\r\n\r\nChanging the task to a milestone task will remove the "
                L"assignment (milestone tasks should not be assigned to a resource).",
     .canDecline = true,
     .isHint = true},
    {.kind = Warning::AddTemporaryTaskToFilter,
     .showAgain = &ShowAgainOptions::addTemporaryTaskToFilter,
     .caption = L"Task filter hides affected task.",
     .message = L"The current filter settings filter the task that shall be displayed!\r\nThe task will be added as "
                L"exception to the task filter.\r\n\r\nChanging the task filter will remove exceptional added tasks.",
     .isHint = true},
    {.kind = Warning::ChangeProjectStartDate,
     .showAgain = &ShowAgainOptions::changeProjectStartDateWarning,
     .caption = L"Project start date changed.",
     .message = L"Changes in the project start date setting can also be reverted by Undo - commands.\r\n\r\n"
                L"To be sure that these changes can not be reverted save / close and re-open the project!\r\n"},
    {.kind = Warning::ChangesInCalendars,
     .showAgain = &ShowAgainOptions::changesInCalendarsWarning,
     .caption = L"Calendar settings changed.",
     .message = L"Changes in the calendar settings can also be reverted by Undo - commands.\r\n\r\n"
                L"To be sure that these changes can not be reverted save / close and re-open the project!\r\n"},
    {.kind = Warning::DowngradeIntoAssignedTask,
     .showAgain = &ShowAgainOptions::downgradeIntoAssignedTask,
     .caption = L"New parent is assigned to a resource.",
     .message = L"The new parent task is assigned to a resource.\r\n\r\n\r\nThe assignment will be removed with this "
                L"operation (parent tasks should not be assigned to a resource).",
     .canDecline = true},
    {.kind = Warning::OpenReadOnlyFile,
     .showAgain = &ShowAgainOptions::openReadOnlyFile,
     .caption = L"Database is read only!",
     .message = L"The file that shall be opened is read only.\r\n\r\n\r\nThe \"Save\" function will be disabled - for "
                L"saving a different file name have to be used (\"Save As....\").",
     .canDecline = true},
};

HICON iconOf(const WarningInfo& warning)
{
    return warning.isHint ? ::LoadIconW(win::moduleInstance(), win::Id(Icon::Information).resourceName())
                          : ::LoadIconW(nullptr, IDI_INFORMATION);
}

} // namespace

bool showWarning(Warning kind, ShowAgainOptions& options)
{
    const WarningInfo* const warning = std::ranges::find(Warnings, kind, &WarningInfo::kind);
    if (warning == std::end(Warnings) || !(options.*warning->showAgain)) return true;
    // A script has nobody to answer and has asked for the operation, which goes on as after OK.
    if (QuietMessages::tell(std::wstring(warning->caption) + L"\n" + std::wstring(warning->message))) return true;

    const win::FocusKeeper focus;
    CQueryDialog dialog{{.id = static_cast<int>(kind),
                         .caption = warning->caption,
                         .message = warning->message,
                         .icon = iconOf(*warning),
                         .checked = warning->isHint}};
    if (dialog.doModal() != IDOK && warning->canDecline) return false;
    options.*warning->showAgain = !dialog.isChecked();
    return true;
}
