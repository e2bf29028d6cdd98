// The lock file that keeps two instances of the program, on any machines, from using one project file at once.
#pragma once

#include "basekit/UniqueHandle.h"

#include <string>

/// Holds one lock file open exclusively. The file is gone once it is released, also by destruction or a crash.
class ServerFile {
public:
    /// D:\plans\alpha.~lock for D:\plans\alpha.px, and for D:\plans\alpha.xml too.
    static std::wstring getLockPath(const std::wstring& projectFile);

    /// Releases the lock held so far. A lock file that nobody holds is left over from a crash, and is replaced.
    /// After a failure the last error is ERROR_SHARING_VIOLATION if someone else holds it.
    [[nodiscard]] bool openLockFile(const std::wstring& projectFile);
    void closeAndDelete() { m_file.reset(); }

    bool isHeld() const { return static_cast<bool>(m_file); }
    /// Whether the lock held is the one of this project file.
    bool covers(const std::wstring& projectFile) const;

private:
    std::wstring m_path;
    UniqueFile m_file;
};
