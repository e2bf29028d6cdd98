/*
 * Links free day sets to iCalendar files on disk. Both directions first ask for a path, and
 * cancelling that dialog ends the action without a message. Export sorts and formats the days and
 * writes them in one call; import reads the whole file before the set is touched, so a failed read
 * leaves the set unchanged.
 */
#include "vu-ta/dialogs/calendar/ICalendarFiles.h"

#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/controls/dialog/StoreDefaultFileDialog.h"
#include "vu-ta/dialogs/calendar/ICalendar.h"

#include <algorithm>
#include <optional>

namespace {

// `folder` names the member of the recent directories that the dialog works with, which gives
// export and import a folder each.
std::optional<std::wstring> chooseCalendarFile(win::FileDialogOptions options, std::wstring Directories::*folder)
{
    options.filter = L"ical files (*.ics)|*.ics|All Files (*.*)|*.*";
    options.defaultExtension = L"ical";
    const CIDirectories directories = getAppConfig()->recentSettings->directories;
    CStoreDefaultFileDialog dialog(std::move(options), (*directories).*folder);
    if (dialog.DoModal(getModalOwner()) != IDOK) return std::nullopt;
    return dialog.path();
}

/// The file dialog does not open with a name that no file can have, and "<new freeDaySet>" is one.
std::wstring proposeFileName(std::wstring setName)
{
    constexpr std::wstring_view Forbidden = L"<>:\"/\\|?*";
    // Control characters and the forbidden ones each become an underscore, so "<new freeDaySet>"
    // is proposed as "_new freeDaySet_.ics".
    std::ranges::replace_if(
        setName, [&](wchar_t character) { return character < L' ' || Forbidden.find(character) != Forbidden.npos; },
        L'_');
    return setName + L".ics";
}

bool mayWrite(HWND owner, const std::wstring& path)
{
    return !FileSystem::existsFile(path) ||
           win::messageBox(owner, formatText(L"File %s already exists!\nOverwrite existing file?", path),
                           L"Overwrite files?", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

void exportFreeDaySet(HWND owner, const CIFreeDaySet& set)
{
    const std::optional<std::wstring> path = chooseCalendarFile({.kind = win::FileDialogKind::Save,
                                                                 .title = L"Select ICal file for export",
                                                                 .fileName = proposeFileName(set->getName()),
                                                                 .flags = OFN_HIDEREADONLY},
                                                                &Directories::iCalExportDir);
    // The file dialog is opened without OFN_OVERWRITEPROMPT, so the question about an existing
    // file comes from `mayWrite`.
    if (!path || !mayWrite(owner, *path)) return;
    if (!replaceFileContent(*path, formatCalendarFile(freeDaysOf(set))))
        win::messageBox(owner, formatText(L"Cannot write file \"%s\"!\n%s", *path, lastErrorText()),
                        L"Cannot write file!", MB_ICONERROR);
}

bool importFreeDaySet(HWND owner, const CIFreeDaySet& set)
{
    const std::optional<std::wstring> path = chooseCalendarFile(
        {.title = L"Select ICal file", .flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY}, &Directories::iCalImportDir);
    if (!path) return false;
    const std::optional<std::string> bytes = FileSystem::readFile(*path);
    if (!bytes) {
        win::messageBox(owner, formatText(L"Cannot open file \"%s\" for reading!", *path), L"Cannot read file!",
                        MB_ICONERROR);
        return false;
    }
    // Entries already in the set stay, and those on imported dates take the imported names. A file
    // without usable events still counts as read and gives true.
    mergeFreeDays(set, parseCalendarFile(*bytes));
    return true;
}
