// What the command line asks of the main window. Nothing on it is ever rejected.
#pragma once

#include "basekit/DebugMessenger.h"

#include <string>
#include <vector>

struct FrameCommandLine {
    /// Words are divided by blanks outside double quotes.
    static std::vector<std::wstring> split(std::wstring_view text);

    /// `text` comes without the program's name. Switches are case-sensitive; any other word is the file to open.
    static FrameCommandLine parse(std::wstring_view text);

    BaseKit::eMessageLevel traceLevel = BaseKit::eMessageLevel::Debug;
    std::wstring traceFile;
    int showCommand = -1; ///< negative when none was given
    std::vector<std::wstring> macrosToRun;
    std::wstring fileToOpen;
};
