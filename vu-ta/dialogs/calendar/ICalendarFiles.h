// Exports a free day set to an iCalendar file that the user chooses, and imports one. Failures are shown to the user.
#pragma once

#include "planstore/model/Model.h"

#include <windows.h>

void exportFreeDaySet(HWND owner, const CIFreeDaySet& set);
/// Whether a file was read.
[[nodiscard]] bool importFreeDaySet(HWND owner, const CIFreeDaySet& set);
