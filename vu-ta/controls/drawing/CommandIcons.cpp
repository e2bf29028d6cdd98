/*
 * Holds one table that ties commands and icons to places in an image list. The lookups search it
 * for a command or an icon, and `createCommandImageList` loads the icons of one look into a list
 * in the same order, so an index found by a lookup fits the lists of either look and whatever
 * size. The table is constant and nothing else is shared, so the calls need no particular order.
 */
#include "vu-ta/controls/drawing/CommandIcons.h"

#include "vu-ta/resources/Command.h"
#include "vu-ta/win/Id.h"
#include "vu-ta/win/Runtime.h"

#include <iterator>

namespace {

// Inserting an entry shifts the index of those behind it, so code elsewhere should look an index
// up and not store it as a number.
struct Entry {
    Icon normal;
    // Several entries may share a disabled icon, and some name the same icon for both looks.
    // `findIconImage` compares only `normal`, which is why the disabled check boxes have entries
    // of their own: they can then be found and drawn from the normal list.
    Icon disabled;
    // An entry without a command serves as a plain picture, reachable through `findIconImage`
    // alone.
    Command command = Command::None;
    // A second command that shows the same picture, as with the two forms of reverting that keep
    // or release locks.
    Command secondCommand = Command::None;
};

// An entry's place is its image index. Where a command or an icon is entered twice, the later entry holds.
constexpr Entry Entries[] = {
    {Icon::Lock, Icon::LockDisabled, Command::LockCurrentItem},
    {Icon::LockFullProject, Icon::LockFullProjectDisabled, Command::LockFullProject},
    {Icon::New, Icon::NewDisabled, Command::New},
    {Icon::Open, Icon::OpenDisabled, Command::Open},
    {Icon::RepeatAssignment, Icon::RepeatAssignmentDisabled, Command::RepeatLastAssignment},
    {Icon::Save, Icon::SaveDisabled, Command::Save},
    {Icon::Cut, Icon::CutDisabled, Command::Cut},
    {Icon::Copy, Icon::CopyDisabled, Command::Copy},
    {Icon::Paste, Icon::PasteDisabled, Command::Paste},
    {Icon::Delete, Icon::DeleteDisabled, Command::Delete},
    {Icon::DeleteWithoutChildren, Icon::DeleteDisabled, Command::DeleteWithoutChildren},
    {Icon::Undo, Icon::UndoDisabled, Command::Undo},
    {Icon::RevertReleaseLocks, Icon::UndoDisabled, Command::RevertChangesReleaseLocks, Command::RevertItemReleaseLock},
    {Icon::RevertKeepLocks, Icon::UndoDisabled, Command::RevertChangesKeepLocks, Command::RevertItemKeepLock},
    {Icon::Redo, Icon::RedoDisabled, Command::Redo},
    {Icon::FindResults, Icon::FindResultsDisabled, Command::ShowFindResults},
    {Icon::MoveEarlier, Icon::MoveEarlierDisabled, Command::MoveEarlier},
    {Icon::MoveLater, Icon::MoveLaterDisabled, Command::MoveLater},
    {Icon::Upgrade, Icon::UpgradeDisabled, Command::Upgrade},
    {Icon::Downgrade, Icon::DowngradeDisabled, Command::Downgrade},
    {Icon::DecreaseWork, Icon::DecreaseWorkDisabled, Command::DecreaseWork},
    {Icon::IncreaseWork, Icon::IncreaseWorkDisabled, Command::IncreaseWork},
    {Icon::DecreaseProgress, Icon::DecreaseProgressDisabled, Command::DecreaseProgress},
    {Icon::IncreaseProgress, Icon::IncreaseProgressDisabled, Command::IncreaseProgress},
    {Icon::Preferences, Icon::PreferencesDisabled, Command::Preferences},
    {Icon::Exit, Icon::ExitDisabled, Command::Exit},
    {Icon::UpdateFromServer, Icon::UpdateFromServerDisabled, Command::UpdateFromServer},
    {Icon::SaveCopy, Icon::SaveCopyDisabled, Command::SaveAs},
    {Icon::SaveAs, Icon::SaveAsDisabled, Command::SaveAs},
    {Icon::ExploreFolder, Icon::ExploreFolderDisabled, Command::ExploreFolder},
    {Icon::About, Icon::AboutDisabled, Command::About},
    {Icon::Help, Icon::HelpDisabled, Command::Help},
    {Icon::ProjectView, Icon::ProjectViewDisabled, Command::ShowProjectView},
    {Icon::ResourceView, Icon::ResourceViewDisabled, Command::ShowResourceView},
    {Icon::TaskFilter, Icon::TaskFilterDisabled, Command::ShowTaskFilter},
    {Icon::CalculateProject, Icon::CalculateProjectDisabled, Command::CalculateProject},
    {Icon::ExportHtml, Icon::ExportHtmlDisabled, Command::ExportHtml},
    {Icon::Output, Icon::OutputDisabled, Command::ShowOutput},
    {Icon::MacroOutput, Icon::MacroOutputDisabled, Command::ShowMacroOutput},
    {Icon::CheckProject, Icon::CheckProjectDisabled, Command::ShowCheckOutput},
    {Icon::Task, Icon::TaskDisabled},
    {Icon::Resource, Icon::ResourceDisabled, Command::ShowSprintResources},
    {Icon::Pane, Icon::PaneDisabled},
    {Icon::Documentation, Icon::DocumentationDisabled, Command::ShowDocumentation},
    {Icon::Details, Icon::DetailsDisabled, Command::ShowDetails},
    {Icon::Statistic, Icon::StatisticDisabled, Command::ShowStatistic},
    {Icon::Sprint, Icon::SprintDisabled, Command::ShowSprintBoard},
    {Icon::Checked, Icon::CheckedDisabled},
    {Icon::MenuCheck, Icon::MenuCheck},
    {Icon::CheckedDisabled, Icon::CheckedDisabled},
    {Icon::Unchecked, Icon::Unchecked},
    {Icon::UncheckedDisabled, Icon::UncheckedDisabled},
    {Icon::Calendar, Icon::CalendarDisabled, Command::EditCalendars},
    {Icon::CheckProject, Icon::CheckProjectDisabled, Command::CheckProject},
    {Icon::SendKeepLocks, Icon::SendKeepLocksDisabled, Command::SendChangesKeepLocks},
    {Icon::SendReleaseLocks, Icon::SendReleaseLocksDisabled, Command::SendChangesReleaseLocks},
    {Icon::DependencyFromHere, Icon::DependencyFromHereDisabled, Command::AddDependencyFromHere},
    {Icon::DependencyToHere, Icon::DependencyToHereDisabled, Command::AddDependencyToHere},
    {Icon::RemoveDependencies, Icon::RemoveDependenciesDisabled, Command::RemoveAllDependencies},
    {Icon::Warning, Icon::WarningDisabled},
    {Icon::Error, Icon::ErrorDisabled},
    {Icon::Success, Icon::SuccessDisabled},
    {Icon::Information, Icon::InformationDisabled},
    {Icon::Unlock, Icon::UnlockDisabled},
    {Icon::Note, Icon::NoteDisabled},
    {Icon::Progress, Icon::ProgressDisabled},
    {Icon::ProgressFarBehind, Icon::ProgressDisabled},
    {Icon::ProgressBehind, Icon::ProgressDisabled},
    {Icon::TargetDateViolated, Icon::TargetDateViolatedDisabled},
    {Icon::StartDiffers, Icon::StartDiffersDisabled},
    {Icon::Milestone, Icon::MilestoneDisabled},
    {Icon::Conflict, Icon::ConflictDisabled},
};
constexpr int EntryCount = static_cast<int>(std::size(Entries));

// Searches from the end, which is what makes the later of two entries win: `Command::SaveAs` gives
// the place of `Icon::SaveAs`, not that of `Icon::SaveCopy` before it. Without a match the index
// runs down to -1, and both lookups pass that on as their answer for "not found".
template <class Predicate>
int findLast(Predicate matches)
{
    int index = EntryCount - 1;
    while (index >= 0 && !matches(Entries[index]))
        --index;
    return index;
}

// Under Wine, handing over the icon's bitmaps is about three times as quick as ImageList_ReplaceIcon.
void loadInto(HIMAGELIST images, int index, win::Id resource, int size)
{
    // The icon is loaded without LR_SHARED, so this copy belongs to the caller and has to be
    // destroyed, which `UniqueIcon` does.
    const win::UniqueIcon icon(static_cast<HICON>(
        ::LoadImageW(win::moduleInstance(), resource.resourceName(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    ICONINFO parts{};
    // A missing resource ends here too: the handle is null then, GetIconInfo fails, and the place
    // in the list is left without its picture.
    if (!::GetIconInfo(icon.get(), &parts)) return;
    // GetIconInfo creates both bitmaps for the caller, who must delete them. ImageList_Replace
    // copies their pixels, so they can go as soon as the function returns.
    const win::UniqueBitmap colors(parts.hbmColor), mask(parts.hbmMask);
    ::ImageList_Replace(images, index, colors.get(), mask.get());
}

} // namespace

int findCommandImage(unsigned commandId)
{
    // Needed because entries without a command hold `Command::None` in both fields; the search
    // would otherwise return the last of them as the icon of "no command".
    if (commandId == idOf(Command::None)) return -1;
    return findLast(
        [&](const Entry& entry) { return idOf(entry.command) == commandId || idOf(entry.secondCommand) == commandId; });
}

int findIconImage(Icon icon)
{
    // `Icon::CheckProject` is entered twice, for the output view and for the check itself; the
    // place of the second is returned.
    return findLast([&](const Entry& entry) { return entry.normal == icon; });
}

win::UniqueImageList createCommandImageList(int size, IconLook look)
{
    // EntryCount only reserves room here. The list still has no images after its creation, and
    // ImageList_Replace needs an existing place, so the count is set separately before the loop.
    // If either step fails, the caller gets an empty handle.
    win::UniqueImageList images(::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, EntryCount, 0));
    // With all places there from the start, an icon that fails to load does not shift those after it.
    if (!images || !::ImageList_SetImageCount(images.get(), EntryCount)) return {};
    for (int index = 0; index < EntryCount; ++index) {
        const Entry& entry = Entries[index];
        // The result of a single load is not reported, so a list is returned even when some of its
        // pictures could not be loaded.
        loadInto(images.get(), index, look == IconLook::Normal ? entry.normal : entry.disabled, size);
    }
    return images;
}
