// One look at a server file. A network share can be slow, so it is taken on a thread that nobody waits for.
#pragma once

#include "vu-ta/document/server/ServerBinding.h"

#include <memory>
#include <optional>
#include <string>

enum class ServerFileState { Unreachable, Unchanged, Changed };

class ServerFileInfo {
public:
    /// Starts to read. This object may be destroyed at any time.
    explicit ServerFileInfo(std::wstring path);

    bool isPending() const;
    /// Measured by the stamp that a client has stored. Nothing while the read is pending.
    std::optional<ServerFileState> compareWith(const ServerFileStamp& known) const;

private:
    struct Reading;
    std::shared_ptr<Reading> m_reading;
};
