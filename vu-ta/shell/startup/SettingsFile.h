// The user's configuration, from the start of the program to its end.
#pragma once

#include "config/AppConfig.h"
#include "config/ConfigBase.h"

class SettingsFile {
public:
    /// Loads the file. A missing one is copied from Default.cfg; an unreadable one is replaced, after a warning.
    SettingsFile();

    static FilePathString path();

    CIAppConfig config() const { return m_configBase->getRoot(); }

    /// A failure leaves the old file as it is and is traced; settings are not worth holding the user up for.
    bool save() const;

private:
    void loadConfiguration();

    const sptr<ConfigBase> m_configBase = createConfigBase();
};
