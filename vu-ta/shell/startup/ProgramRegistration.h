// The program's entries in the registry: the ".px" document type and the COM server.
#pragma once

#include <windows.h>

/// Both try every step and return the first failure.
[[nodiscard]] HRESULT registerProgram();
[[nodiscard]] HRESULT unregisterProgram();
