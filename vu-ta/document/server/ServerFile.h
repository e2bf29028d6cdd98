// The lock file that keeps two instances of the program, on any machines, from using one project file at once.
#pragma once

#include "basekit/UniqueHandle.h"

#include <string>
#include <utility>

/// Holds one lock file open exclusively. The file is gone once it is released, also by destruction; a crash leaves it
/// behind unlocked, and the next holder takes it over.
///
/// Two guards hold it: the file is opened without sharing, which every open on the same system respects, and its first
/// byte is locked, which also holds between systems that do not share their sharing modes, such as two machines on a
/// share that ignores them or two separate Wine servers. A holder takes the file's name away before it lets the byte
/// go, so that whoever gets the byte of a file that is no longer the lock file knows it and tries again.
class ServerFile {
public:
    /// D:\plans\alpha.~lock for D:\plans\alpha.px, and for D:\plans\alpha.xml too.
    static std::wstring getLockPath(const std::wstring& projectFile);

    ServerFile() = default;
    ServerFile(ServerFile&& other) noexcept : m_path(std::move(other.m_path)), m_file(std::move(other.m_file)) {}
    ServerFile& operator=(ServerFile&& other) noexcept;
    ~ServerFile() { closeAndDelete(); }

    /// Releases the lock held so far. A lock file that nobody holds is left over from a crash, and is taken over.
    /// After a failure the last error is ERROR_SHARING_VIOLATION if someone else holds it.
    [[nodiscard]] bool openLockFile(const std::wstring& projectFile);
    void closeAndDelete();

    bool isHeld() const { return static_cast<bool>(m_file); }
    /// Whether the lock held is the one of this project file.
    bool covers(const std::wstring& projectFile) const;

private:
    std::wstring m_path;
    UniqueFile m_file;
};
