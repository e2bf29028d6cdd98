// The user's configuration, from the start of the program to its end.
#pragma once

#include "basekit/FilePathString.h"
#include "config/AppConfig.h"
#include "config/ConfigBase.h"

/// The sample project that a first start offers among the recent files: below the user data folder.
FilePathString sampleProjectPath();

/// Copies the installation's sample project to `sampleProjectPath` unless the user has one there, which stays as the
/// user left it. False when there is none afterwards.
[[nodiscard]] bool provideSampleProject(FilePathString installation);

class SettingsFile {
public:
    /// Loads the file. A missing one is copied from Default.cfg; an unreadable one is kept aside under a new name and
    /// replaced by the defaults, after a warning that names the copy. The sample project is provided too.
    SettingsFile();

    static FilePathString path();

    CIAppConfig config() const { return m_configBase->getRoot(); }

    /// A failure leaves the old file as it is and is traced; settings are not worth holding the user up for.
    bool save() const;

private:
    void loadConfiguration();

    const sptr<ConfigBase> m_configBase = createConfigBase();
    /// False while an unreadable file that could not be kept aside would be lost.
    bool m_mayWrite = true;
};
