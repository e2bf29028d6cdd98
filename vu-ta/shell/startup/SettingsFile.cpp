#include "vu-ta/shell/startup/SettingsFile.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ErrorText.h"
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"
#include "comkit/Module.h"
#include "config/ObjectFactory.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/settings/ApplySettings.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/DeviceContext.h"

#include <optional>

namespace {

/// The folder above the program's own, where the installation keeps what it gives each new user.
FilePathString installationFolder()
{
    FilePathString folder(getModulePath());
    return folder << L".." << L"..";
}

bool copyDefaultFile(const FilePathString& file)
{
    FileSystem::createDirsForFile(file);
    FilePathString defaults = installationFolder();
    return replaceFileWithCopy(file, defaults << L"Default.cfg");
}

/// A copy beside the file under a name that is free, as "vu-ta (unreadable 2).cfg". Nothing when none can be made.
std::optional<std::wstring> keepUnreadableFile(const FilePathString& file)
{
    constexpr int MostCopies = 100;
    const std::wstring folder = FilePathString(file) << L"..";
    const std::wstring title = FileSystem::getFileTitle(file);
    const std::wstring extension = FileSystem::getFileExtension(file);
    for (int number = 1; number <= MostCopies; ++number) {
        const std::wstring name = number == 1 ? formatText(L"%s (unreadable)%s", title, extension)
                                              : formatText(L"%s (unreadable %d)%s", title, number, extension);
        FilePathString copy(folder);
        copy << name;
        if (FileSystem::existsFile(copy)) continue;
        if (FileSystem::copyFile(file, copy, true)) return copy.str();
        if (FileSystem::existsFile(copy)) continue; // made meanwhile by another instance
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool provideSampleProject(FilePathString installation)
{
    const FilePathString target = sampleProjectPath();
    if (FileSystem::existsFile(target)) return true;
    const FilePathString source = installation << L"samples" << L"ScreenShots.px";
    if (!FileSystem::existsFile(source)) return false;
    FileSystem::createDirsForFile(target);
    return replaceFileWithCopy(target, source);
}

FilePathString sampleProjectPath()
{
    return getUserDataFolder() << L"samples" << L"ScreenShots.px";
}

SettingsFile::SettingsFile()
{
    loadConfiguration();
    // Without it the recent files would offer a sample that is not there; the settings do not depend on it.
    static_cast<void>(provideSampleProject(installationFolder()));
    const CIAppConfig settings = config();
    settings->showDebugMessages = false;
    if (std::wstring& folder = settings->recentSettings->directories->iCalImportDir; folder.empty())
        folder = getUserDataFolder() << L"ical";

    setGlobalAppConfig(settings);
    getUiResources().initForDevice(win::ScreenDc());
    applySettings(settings);
}

FilePathString SettingsFile::path()
{
    return getUserDataFolder() << L"vu-ta.cfg";
}

void SettingsFile::loadConfiguration()
{
    const FilePathString file = path();
    const bool exists = FileSystem::existsFile(file) || copyDefaultFile(file);
    if (exists && m_configBase->load(file, getFactory())) return;

    m_configBase->create(file, getFactory());
    if (!exists) return;
    std::wstring text = formatText(L"The configuration file\r\n%s\r\ncan not be loaded.\r\n"
                                   L"All application settings are reset to default values!",
                                   file.str());
    const std::optional<std::wstring> kept = keepUnreadableFile(file);
    if (kept)
        text += formatText(L"\r\nThe unreadable file is kept as\r\n%s", *kept);
    else
        text += L"\r\nThe unreadable file could not be kept aside, so it stays as it is and nothing is saved over it.";
    m_mayWrite = kept.has_value();
    // There is no window of the program yet that could own it, and behind another window the start would look hung.
    win::messageBoxInFront(text, L"Configuration file load error", MB_ICONWARNING);
    save();
}

bool SettingsFile::save() const
{
    if (!m_mayWrite) return false;
    if (m_configBase->save()) return true;
    const std::wstring reason = lastErrorText();
    BaseKit::DebugMessenger::getInstance().writeMessage(BaseKit::eMessageLevel::Error, L"Save of %s failed: %s",
                                                        m_configBase->getFile().str(), reason);
    return false;
}
