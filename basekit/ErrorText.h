// The system's wording of Win32 errors, for telling the user why something failed.
#pragma once

#include "basekit/Export.h"

#include <windows.h>

#include <string>

// Bytes of a file that the disk had taken and no longer holds: it lost them after it said that it had written them,
// or another program changed the file. An error of this library's own, beside the system's.
constexpr DWORD DataLostOnDisk = 0x2000'0001;

// The text of a Win32 error, socket error or HRESULT, without a line end. Never empty.
BASEKIT_API std::wstring errorText(DWORD code);

// The text of this thread's last error. The file functions of this library keep it through their own cleaning up.
BASEKIT_API std::wstring lastErrorText();

// Keeps the cause of a failure from being overwritten by the cleaning up done during its lifetime.
class LastErrorKeeper {
public:
    LastErrorKeeper() = default;
    LastErrorKeeper(const LastErrorKeeper&) = delete;
    LastErrorKeeper& operator=(const LastErrorKeeper&) = delete;
    ~LastErrorKeeper() { ::SetLastError(m_error); }

private:
    DWORD m_error = ::GetLastError();
};
