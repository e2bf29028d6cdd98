// Deletes a temporary file, if there is one by then, at the end of a scope.
#pragma once

#include "basekit/ErrorText.h"
#include "basekit/FileSystem.h"

#include <string>
#include <utility>

/// Empty until it is given a path; a step that finds it so fails on the empty path.
class TempFileRemover {
public:
    TempFileRemover() = default;
    TempFileRemover(const TempFileRemover&) = delete;
    TempFileRemover& operator=(const TempFileRemover&) = delete;
    ~TempFileRemover() { reset(); }

    /// Deletes the file held so far and takes on `path`.
    void reset(std::wstring path = {})
    {
        if (!m_path.empty()) {
            const LastErrorKeeper keeper;
            FileSystem::deleteFile(m_path);
        }
        m_path = std::move(path);
    }

    const std::wstring& path() const { return m_path; }

private:
    std::wstring m_path;
};
