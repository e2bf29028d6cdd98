/*
 * Brings path text into a normal form and steps through it as text, without looking at the disk.
 * The constructors and changeDir pass their input through normalForm, and the other methods rely
 * on the result: backslashes only, doubled at most at the front, none at the end. changeDir works
 * off a leading divider and leading ".." itself, then joins on the rest and lets resolveBackDots
 * remove what ".." is left inside.
 */
#include "basekit/FilePathString.h"

#include "basekit/Environment.h"
#include "basekit/Text.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr wchar_t Divider = L'\\';
constexpr std::size_t NotFound = std::wstring::npos;
constexpr std::size_t NetworkPrefixLength = 2;

bool hasNetworkPrefix(std::wstring_view text)
{
    return text.size() >= NetworkPrefixLength && FilePathString::isPathDivider(text[0]) &&
           FilePathString::isPathDivider(text[1]);
}

bool isAbsoluteText(std::wstring_view text)
{
    return hasNetworkPrefix(text) || (text.size() >= 2 && text[1] == L':');
}

std::wstring normalForm(std::wstring_view text)
{
    std::wstring path;
    path.reserve(text.size());
    for (const wchar_t unit : text) {
        // The first two dividers are both kept, since they mark a network path: //srv//x/ becomes
        // \\srv\x.
        if (!FilePathString::isPathDivider(unit))
            path += unit;
        else if (path.size() < NetworkPrefixLength || path.back() != Divider)
            path += Divider;
    }
    path.erase(path.find_last_not_of(Divider) + 1);
    return path;
}

// Takes the component and its divider off the front, if the step begins with it.
bool skipComponent(std::wstring_view& step, std::wstring_view component)
{
    // Whole components are compared, so "..x" is not taken for "..".
    if (step.substr(0, step.find_first_of(L"\\/")) != component) return false;
    step.remove_prefix(std::min(component.size() + 1, step.size()));
    return true;
}

// The first component (a drive, a server or a relative start) is never removed, so C:\..\x stays as it is.
std::wstring resolveBackDots(std::wstring path)
{
    constexpr std::wstring_view BackStep = L"\\..\\";
    if (path.starts_with(BackStep.substr(1))) return path;
    const std::size_t firstDivider = path.find(Divider, hasNetworkPrefix(path) ? NetworkPrefixLength : 0);
    for (std::size_t step; (step = path.find(BackStep)) != NotFound && step > firstDivider;) {
        const std::size_t previous = path.rfind(Divider, step - 1);
        const bool isCurrentFolder = path.compare(previous, step - previous, L"\\.") == 0;
        // In C:\a\b\..\c the step is at 6 and the previous divider at 4; five units go, which
        // leaves C:\a\c. Before a "." only that component goes, and the ".." then meets the one in
        // front of it.
        path.erase(previous, step - previous + (isCurrentFolder ? 0 : BackStep.size() - 1));
    }
    return path;
}

// Where path and base part: at the end of the base if the path lies inside it, else at their last common divider.
std::size_t findSplitPoint(std::wstring_view path, std::wstring_view base)
{
    // The divider check keeps C:\ab from counting as inside C:\a.
    if (startsWithNoCase(path, base) && (path.size() == base.size() || path[base.size()] == Divider))
        return base.size();
    std::size_t splitPoint = 0;
    for (std::size_t at = base.find(Divider, hasNetworkPrefix(base) ? NetworkPrefixLength : 0);
         at != NotFound && startsWithNoCase(path, base.substr(0, at + 1)); at = base.find(Divider, at + 1))
        splitPoint = at;
    return splitPoint;
}

} // namespace

FilePathString::FilePathString(const wchar_t* text) : m_path(normalForm(text ? text : L"")) {}

FilePathString::FilePathString(const std::wstring& text) : m_path(normalForm(text)) {}

FilePathString::FilePathString(std::wstring_view text) : m_path(normalForm(text)) {}

bool FilePathString::operator==(const FilePathString& other) const
{
    return equalsNoCase(m_path, other.m_path);
}

bool FilePathString::isAbsolute() const
{
    return isAbsoluteText(m_path);
}

bool FilePathString::isRootPath() const
{
    if (isNetworkPath()) return m_path.find(Divider, NetworkPrefixLength) == NotFound;
    // In normal form a drive root is C: without its divider. A relative path of one unit, such as
    // ".", or none counts as a root too.
    return m_path.size() <= (isAbsolute() ? 3 : 1);
}

bool FilePathString::isNetworkPath(const wchar_t* text)
{
    return text && hasNetworkPrefix(text);
}

bool FilePathString::changeDir(std::wstring_view stepText)
{
    const std::wstring ownStep(stepText); // the argument may view this very path
    std::wstring_view step = ownStep;
    if (step.empty()) return true;
    if (isAbsoluteText(step)) {
        m_path = resolveBackDots(normalForm(step));
        return true;
    }
    if (skipComponent(step, L"")) {
        // From C:\a\b a step \x ends up at C:\x. At a network root dividers remain, so there it is
        // the false from goBack that ends the loop.
        while (m_path.find(Divider) != NotFound && goBack()) {
        }
    }
    // The step advances only after a level was left, so an empty path takes over the remaining
    // ".." unchanged. On false, the levels already left stay left.
    for (std::wstring_view rest = step; skipComponent(rest, L".."); step = rest) {
        if (isEmpty()) {
            m_path = normalForm(step);
            return true;
        }
        if (!goBack()) return false;
    }
    skipComponent(step, L".");
    if (!step.empty()) m_path = resolveBackDots(normalForm((isEmpty() ? L"." : m_path) + Divider + std::wstring(step)));
    return true;
}

FilePathString& FilePathString::operator<<(const std::wstring& step)
{
    changeDir(step);
    return *this;
}

FilePathString& FilePathString::operator<<(const wchar_t* step)
{
    changeDir(step);
    return *this;
}

bool FilePathString::goBack()
{
    if (isNetworkPath() && isRootPath()) return false;
    // A lone component such as C: has no divider and stays, which still counts as success.
    if (const std::size_t last = m_path.rfind(Divider); last != NotFound) m_path.erase(last);
    return true;
}

void FilePathString::makeRelative(const FilePathString& baseFolder)
{
    const std::wstring_view base = baseFolder.m_path;
    const std::size_t splitPoint = findSplitPoint(m_path, base);
    if (splitPoint == 0) return;
    std::wstring steps;
    // One step up for each folder of the base below the split point. For C:\a\c and the base
    // C:\a\b the split is at 4, \b holds one divider, and "..\" with "\c" becomes ..\c once the
    // doubled divider is dropped.
    for (auto count = std::ranges::count(base.substr(splitPoint), Divider); count > 0; --count)
        steps += L"..\\";
    m_path = normalForm((steps.empty() ? L"." : steps) + m_path.substr(splitPoint));
}

void FilePathString::replaceEnvironmentStrings()
{
    for (;;) {
        const std::size_t open = m_path.find(L'%');
        const std::size_t close = open == NotFound ? NotFound : m_path.find(L'%', open + 1);
        if (close == NotFound) break;
        const std::wstring value = getEnvironmentValue(m_path.substr(open + 1, close - open - 1));
        // A variable with an empty value ends the expansion just as an undefined one does.
        if (value.empty()) break;
        m_path.replace(open, close - open + 1, value);
        if (value.find(L'%') != NotFound) break; // it might name itself
    }
    // A value may bring slashes or a divider at its end: with D:/t/ for %T%, %T%\x becomes D:\t\x.
    m_path = normalForm(m_path);
}
