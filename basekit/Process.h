// Starting other programs.
#pragma once

#include "basekit/UniqueHandle.h"

#include <windows.h>

#include <string>

// Gives the running process, or an empty handle. With an empty `program` the system searches for the first word of
// the command line.
inline UniqueKernelHandle startProcess(const std::wstring& program, std::wstring commandLine)
{
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.empty() ? nullptr : program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, nullptr, &startup, &started))
        return {};
    const UniqueKernelHandle thread(started.hThread);
    return UniqueKernelHandle(started.hProcess);
}
