// Lets a test make file operations fail, to prove that no failure loses data or passes for success.
//
//     for (unsigned n = 1;; ++n) {
//         const FileFault fault(n);
//         const bool saved = save();
//         if (!fault.struck()) break;
//         EXPECT_FALSE(saved);
//     }
#pragma once

#include "basekit/Export.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// What FreeAccessFile, FileSystem and replaceFile ask of the system. Buffered bytes count when they go to the disk.
enum class FileOperation { Open, Create, Read, Write, Flush, Copy, Move, Delete };

// Armed for all threads while it lives; the newest one is in force.
class BASEKIT_API FileFault {
public:
    // Says whether an operation on a path is to fail. Calls never overlap.
    using Rule = std::function<bool(FileOperation, const std::wstring& path)>;
    // A lasting fault also fails every later operation but deleting, as a full disk would.
    enum class Duration { Once, Lasting };
    // A lost write passes for done and leaves the file as it was, as on a disk whose write-back fails: the system had
    // taken the bytes, and the disk does not keep them. Such a fault asks its rule of writes only.
    enum class Effect { Failure, LostWrite };

    // Fails the n-th operation from now, counted from 1.
    explicit FileFault(unsigned n, Duration duration = Duration::Once);
    // The failures give that Win32 error; 0 gives a full disk for writes and an I/O error for the rest.
    explicit FileFault(Rule rule, std::uint32_t error = 0);
    FileFault(Rule rule, Effect effect);
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;
    ~FileFault();

    bool struck() const { return m_struck; }

    // Asked before each operation. When it says true, it has set the last error and the operation must fail.
    static bool strikes(FileOperation operation, const std::wstring& path);
    // Asked before each write to the disk. When it says true, the write must do nothing and report success.
    static bool losesWrite(const std::wstring& path);

private:
    void arm();

    Rule m_rule;
    std::uint32_t m_error = 0;
    Effect m_effect = Effect::Failure;
    FileFault* m_previous = nullptr;
    std::atomic<bool> m_struck = false;
};
