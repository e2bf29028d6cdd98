// How often some work had the project scheduled, as the trace tells.
#pragma once

#include "basekit/DebugMessenger.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <string>

namespace test {

// The dump file is closed before it is read. The level is None afterwards, whatever it was before,
// and the work must not open or close the dump file itself.
inline int countCalculations(const std::function<void()>& work)
{
    const TempFolder folder;
    const std::wstring path = folder / L"trace.txt";
    auto& messenger = BaseKit::DebugMessenger::getInstance();
    messenger.setLevel(BaseKit::eMessageLevel::Debug);
    messenger.openDumpFile(path);
    work();
    messenger.closeDumpFile();
    messenger.setLevel(BaseKit::eMessageLevel::None);

    const std::string trace = readFile(path);
    int count = 0;
    // Moving on by one character keeps find from returning the same hit again.
    for (std::size_t at = 0; (at = trace.find("Calculated ", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

} // namespace test
