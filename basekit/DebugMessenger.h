// Writes developers' trace lines, stamped with time, thread and level, to a dump file. Safe to use from any thread.
#pragma once

#include "basekit/CritSect.h"
#include "basekit/Export.h"
#include "basekit/Text.h"
#include "basekit/UniqueHandle.h"

#include <atomic>
#include <string>
#include <string_view>

namespace BaseKit {

enum class eMessageLevel { None, Error, Warning, Debug };

// The writers format as formatText does, and not at all while their line would go nowhere.
class BASEKIT_API DebugMessenger {
public:
    using Callback = void (*)(const wchar_t* objectId, const wchar_t* message);
    static constexpr std::size_t MaxTextLength = 8190;

    static DebugMessenger& getInstance();

    void setLevel(eMessageLevel level) { m_level = level; }
    // Expands %NAME% and empties the file. If it cannot be created, lines are dropped.
    void openDumpFile(const std::wstring& path);
    void closeDumpFile();
    void resetOutputFile();
    // Stored but never called: writers run on workers too, while the thread that owns the windows waits for them.
    void registerCallback(Callback callback) { m_callback = callback; }

    // Written whatever the level is.
    template <class... Arguments>
    void writeMessage(std::wstring_view format, const Arguments&... arguments)
    {
        if (m_isOpen) writeLine(eMessageLevel::None, formatText(format, arguments...));
    }

    template <class... Arguments>
    void writeMessage(eMessageLevel level, std::wstring_view format, const Arguments&... arguments)
    {
        if (m_isOpen && level <= m_level) writeLine(level, formatText(format, arguments...));
    }

    template <class... Arguments>
    void writeObjectMessage(std::wstring_view object, std::wstring_view format, const Arguments&... arguments)
    {
        if (m_isOpen) writeMessage(L"%s : %s", object, formatText(format, arguments...));
    }

private:
    DebugMessenger() = default;

    void createFile();
    void writeLine(eMessageLevel level, std::wstring_view text);

    CritSect m_sync;
    std::wstring m_path;
    UniqueFile m_file;
    std::atomic<bool> m_isOpen = false;
    std::atomic<eMessageLevel> m_level = eMessageLevel::None;
    std::atomic<Callback> m_callback = nullptr;
};

// Short for writeMessage of the one messenger, with or without a level.
template <class... Arguments>
void trace(const Arguments&... arguments)
{
    DebugMessenger::getInstance().writeMessage(arguments...);
}

} // namespace BaseKit
