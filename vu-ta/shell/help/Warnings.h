// The warnings that the user can switch off.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/document/DocumentHost.h"

/// Shows the warning unless `options` has it switched off, and stores there what the user chose. False when the user
/// declines the operation, which only a warning that comes before its operation allows.
bool showWarning(Warning kind, ShowAgainOptions& options);
