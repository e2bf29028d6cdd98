#include "basekit/DebugMessenger.h"

#include "basekit/ErrorText.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"

namespace BaseKit {
namespace {

const wchar_t* levelWord(eMessageLevel level)
{
    switch (level) {
    case eMessageLevel::None: return L" none     ";
    case eMessageLevel::Error: return L" error(!) ";
    case eMessageLevel::Warning: return L" warning  ";
    case eMessageLevel::Debug: return L" debug    ";
    }
    return L" unknown  ";
}

} // namespace

DebugMessenger& DebugMessenger::getInstance()
{
    // Never destroyed, so that the destructors of other statics can still trace. No line is ever left in a buffer.
    static DebugMessenger& instance = *new DebugMessenger;
    return instance;
}

void DebugMessenger::openDumpFile(const std::wstring& path)
{
    FilePathString expanded(path);
    expanded.replaceEnvironmentStrings();
    const std::scoped_lock lock(m_sync);
    m_path = expanded;
    createFile();
}

void DebugMessenger::closeDumpFile()
{
    const std::scoped_lock lock(m_sync);
    m_isOpen = false;
    m_file.reset();
}

void DebugMessenger::resetOutputFile()
{
    const std::scoped_lock lock(m_sync);
    if (m_file) createFile();
}

void DebugMessenger::createFile()
{
    m_file.reset();
    m_file.reset(::CreateFileW(FileSystem::getNativePath(m_path).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    m_isOpen = static_cast<bool>(m_file);
}

void DebugMessenger::writeLine(eMessageLevel level, std::wstring_view text)
{
    const LastErrorKeeper keeper;
    const std::wstring message = replaceAll(replaceAll(text.substr(0, MaxTextLength), L"\r\n", L"\n"), L"\n", L"\r\n");
    const std::scoped_lock lock(m_sync);
    if (!m_file) return;
    SYSTEMTIME time;
    ::GetLocalTime(&time);
    const std::string line =
        toAnsi(formatText(L"%02d:%02d:%02d.%03d [%04X] : %s%s\r\n", time.wHour, time.wMinute, time.wSecond,
                          time.wMilliseconds, ::GetCurrentThreadId(), levelWord(level), message));
    DWORD written = 0;
    ::WriteFile(m_file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace BaseKit
