// The environment variables of the process.
#pragma once

#include <windows.h>

#include <string>

// Of any length; empty for a variable that is not set.
inline std::wstring getEnvironmentValue(const std::wstring& name)
{
    std::wstring value(::GetEnvironmentVariableW(name.c_str(), nullptr, 0), L'\0');
    value.resize(::GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size())));
    return value;
}
