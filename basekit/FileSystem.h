// Helpers over files and folders. Paths may have any length; after a failure, lastErrorText() says why.
#pragma once

#include "basekit/Export.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class BASEKIT_API FileSystem {
public:
    FileSystem() = delete;

    static bool existsFile(const std::wstring& path);
    static bool existsDir(const std::wstring& path);
    static bool isWriteProtected(const std::wstring& path);
    // 0 for a missing file. Sizes are the low 32 bits.
    static unsigned getFileSize(const std::wstring& path);
    [[nodiscard]] static bool getFileInfo(const std::wstring& path, FILETIME& lastWrite, unsigned& size);
    // The names, without their folder, of the files (not folders) that match a pattern such as C:\macros\*.vbs.
    static std::vector<std::wstring> findFiles(const std::wstring& pattern);

    [[nodiscard]] static std::optional<std::string> readFile(const std::wstring& path);
    // True when both can be read and hold the same bytes.
    static bool compareFiles(const std::wstring& first, const std::wstring& second);
    // Overwrites in place. For a destination that must survive a failure there is replaceFileWithCopy.
    [[nodiscard]] static bool copyFile(const std::wstring& source, const std::wstring& destination, bool failIfExists);
    // Within one volume, and in one step: a destination that exists is replaced or left as it was.
    [[nodiscard]] static bool moveFile(const std::wstring& source, const std::wstring& destination);
    // True when the file is gone afterwards, also if it never existed.
    static bool deleteFile(const std::wstring& path);
    static void touch(const std::wstring& path);

    // Creates this one folder, not its parents. True if it exists already.
    [[nodiscard]] static bool createDirectory(const std::wstring& folder);
    static void createDirsForFile(const std::wstring& filePath);
    // These three carry on after a failure and then return false. Links are removed without being entered.
    [[nodiscard]] static bool clearDirectory(const std::wstring& folder);
    [[nodiscard]] static bool removeDirectory(const std::wstring& folder);
    [[nodiscard]] static bool copyDirectory(const std::wstring& targetFolder, const std::wstring& sourceFolder,
                                            const std::wstring& pattern);

    // For C:\plans\office.px these give "office.px", "office" and ".px".
    static std::wstring getFileName(const std::wstring& path);
    static std::wstring getFileTitle(const std::wstring& path);
    static std::wstring getFileExtension(const std::wstring& path);
    // Compares the normal forms, without regard to case.
    static bool checkIdenticalPaths(const std::wstring& first, const std::wstring& second);
    // Absolute, with "." and ".." resolved.
    static std::wstring getFullPath(const std::wstring& path);
    // The form to hand to a Win32 file function: with the \\?\ prefix where the path is too long without it.
    static std::wstring getNativePath(const std::wstring& path);

    // A fresh name in the user's temporary folder: 32 hex digits and the suffix, with no dot added. Creates nothing.
    static std::wstring getTempFileName(const std::wstring& suffix);
    // The given name in the user's temporary folder; the second text has no effect.
    static std::wstring getTempFileName(const std::wstring& name, const std::wstring&);
};
