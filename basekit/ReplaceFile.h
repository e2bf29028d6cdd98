// The one way to save: write a temporary file beside the target, flush it to disk, and move it over the target.
// After any failure the target is as it was, no temporary file is left, and lastErrorText() says why.
#pragma once

#include "basekit/ErrorText.h"
#include "basekit/Export.h"
#include "basekit/FreeAccessFile.h"

#include <functional>
#include <string>
#include <string_view>

// Deletes the file unless somebody holds it open: a file that this program opens shares no deletion, so the system
// refuses it while the file is open anywhere.
BASEKIT_API bool deleteUnlessHeld(const std::wstring& path);

// `write` fills the file and leaves it open; it returns false to give up. The target need not exist, but its folder
// must. A target that is read-only or still open somewhere is not replaced.
[[nodiscard]] BASEKIT_API bool replaceFile(const std::wstring& path, const std::function<bool(FreeAccessFile&)>& write);
[[nodiscard]] BASEKIT_API bool replaceFileContent(const std::wstring& path, std::string_view bytes);
[[nodiscard]] BASEKIT_API bool replaceFileWithCopy(const std::wstring& path, const std::wstring& sourcePath);

// Deletes the temporary files of replacements in the folder that a program ended before it moved or deleted them, and
// which no running program holds: a replacement holds its file open until it is moved. Returns how many went.
BASEKIT_API unsigned removeLeftoverReplacements(const std::wstring& folder);
// Whether the name is one that a replacement gives its temporary file, `~` and 32 hexadecimal digits with a suffix.
BASEKIT_API bool isTemporaryName(std::wstring_view name, std::wstring_view prefix, std::wstring_view suffix);

// The same in steps, for a writer with its own open and close, or for several files that should all be complete
// before the first is replaced. What is not committed is discarded.
class BASEKIT_API FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() { discard(); }

    [[nodiscard]] bool begin(const std::wstring& path);
    bool isPending() const { return !m_temporaryPath.empty(); }
    FreeAccessFile& file() { return m_file; }
    // Flushes the temporary file to the disk, so that only the move is left, for which it stays open. commit does it if
    // the caller has not.
    [[nodiscard]] bool finishWriting();
    [[nodiscard]] bool commit();
    void discard();

private:
    std::wstring m_path;
    std::wstring m_temporaryPath;
    FreeAccessFile m_file;
    bool m_isWritten = false;
};
