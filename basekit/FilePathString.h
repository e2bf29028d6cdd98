// A path in normal form (backslashes, none doubled or trailing) that is stepped through like a shell's current folder.
#pragma once

#include "basekit/Export.h"

#include <string>
#include <string_view>

class BASEKIT_API FilePathString {
public:
    FilePathString() = default;
    FilePathString(const wchar_t* text); // null gives the empty path
    FilePathString(const std::wstring& text);
    explicit FilePathString(std::wstring_view text);

    const std::wstring& str() const { return m_path; }
    const wchar_t* c_str() const { return m_path.c_str(); }
    operator const std::wstring&() const { return m_path; }
    explicit operator const wchar_t*() const { return c_str(); }
    std::wstring getWindowsPath() const { return m_path; }

    // Without regard to case.
    bool operator==(const FilePathString& other) const;

    bool isEmpty() const { return m_path.empty(); }
    bool isAbsolute() const;
    bool isRootPath() const;
    bool isNetworkPath() const { return isNetworkPath(c_str()); }
    static bool isNetworkPath(const wchar_t* text);
    static constexpr bool isPathDivider(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

    // An absolute step replaces the path, ".." goes up (from a file to its folder), and a name is appended; stepped
    // into the empty path, "sub" gives ".\sub". False only when ".." would leave a network root.
    bool changeDir(std::wstring_view step);
    bool changeDir(const wchar_t* step) { return !step || changeDir(std::wstring_view(step)); }
    FilePathString& operator<<(const std::wstring& step);
    FilePathString& operator<<(const wchar_t* step);
    FilePathString& operator+=(const wchar_t* step) { return *this << step; }

    // Removes the last component, if there are several. False at a network root.
    bool goBack();
    // C:\a\c relative to the folder C:\a\b is ..\c. A path that shares nothing with the folder stays as it is.
    void makeRelative(const FilePathString& baseFolder);
    // Expands %NAME% from the left, up to the first name that is not defined.
    void replaceEnvironmentStrings();

private:
    std::wstring m_path;
};
