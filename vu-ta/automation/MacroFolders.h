// Where the macros are looked for.
#pragma once

#include "basekit/FilePathString.h"

#include <string>

/// File patterns such as C:\macros\*.vbs.
struct MacroFolders {
    std::wstring userPattern;
    std::wstring sharedPattern; ///< empty for none
};

/// `macroPath` is the setting for the shared folder, in which %NAME% is expanded.
MacroFolders getMacroFolders(FilePathString userDataFolder, const std::wstring& macroPath);
