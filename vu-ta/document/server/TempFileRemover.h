// Deletes a temporary file, if there is one by then, at the end of a scope.
#pragma once

#include "basekit/ErrorText.h"
#include "basekit/FileSystem.h"

#include <string>
#include <utility>

class TempFileRemover {
public:
    explicit TempFileRemover(std::wstring path) : m_path(std::move(path)) {}
    TempFileRemover(const TempFileRemover&) = delete;
    TempFileRemover& operator=(const TempFileRemover&) = delete;
    ~TempFileRemover()
    {
        const LastErrorKeeper keeper;
        FileSystem::deleteFile(m_path);
    }

    const std::wstring& path() const { return m_path; }

private:
    std::wstring m_path;
};
