// The lines that a project check or the project statistic has to report, in order.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/Enumerations.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct CheckMessage {
    unsigned number = 0;                   // of the rule; 0 for a line of the statistic
    eCheckState level = eCheckState::None; // None means information
    std::wstring text;                     // "Warning 4001: Task has no resource."
    std::wstring objectName;               // shown after the text; may be empty
    DBUID object;
};

class MessageCollector {
public:
    void add(CheckMessage message) { m_messages.push_back(std::move(message)); }
    void clear() { m_messages.clear(); }

    bool empty() const { return m_messages.empty(); }
    std::size_t size() const { return m_messages.size(); }
    const CheckMessage& operator[](std::size_t index) const { return m_messages[index]; }
    auto begin() const { return m_messages.begin(); }
    auto end() const { return m_messages.end(); }

private:
    std::vector<CheckMessage> m_messages;
};
