// Points APPDATA to a folder for a scope, also for the programs that are started meanwhile.
#pragma once

#include "basekit/Environment.h"

#include <cstdlib>
#include <string>

namespace test {

class AppDataScope {
public:
    explicit AppDataScope(const std::wstring& folder) { _wputenv_s(L"APPDATA", folder.c_str()); }
    AppDataScope(const AppDataScope&) = delete;
    AppDataScope& operator=(const AppDataScope&) = delete;
    ~AppDataScope() { _wputenv_s(L"APPDATA", m_former.c_str()); }

private:
    std::wstring m_former = getEnvironmentValue(L"APPDATA");
};

} // namespace test
