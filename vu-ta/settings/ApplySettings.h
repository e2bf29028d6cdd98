// Puts the configuration into force, at the start of the program and after each change of the preferences.
#pragma once

#include "config/AppConfig.h"

/// Hands the settings to all that keep their own copy: fonts and colours, date formats and the project check.
void applySettings(const CIAppConfig& config);
