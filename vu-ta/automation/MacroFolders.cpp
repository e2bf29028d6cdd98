/*
 * Builds the search patterns for the user's and the shared macros.
 */
#include "vu-ta/automation/MacroFolders.h"

MacroFolders getMacroFolders(FilePathString userDataFolder, const std::wstring& macroPath)
{
    constexpr const wchar_t* MacroFiles = L"*.vbs";

    FilePathString shared{macroPath};
    // Without this check an empty setting would still yield a pattern.
    if (!shared.isEmpty()) {
        shared.replaceEnvironmentStrings();
        shared << MacroFiles;
    }
    return {(userDataFolder << L"macros" << MacroFiles).str(), shared.str()};
}
