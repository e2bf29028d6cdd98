// The process-wide list, in memory, of notable failures that the libraries meet. Safe to use from any thread.
#pragma once

#include "basekit/Export.h"
#include "basekit/Text.h"

#include <string>
#include <string_view>
#include <utility>

enum class EventClass { Information, Warning, DatabaseError, ParseError };

class EventLogItem {
public:
    EventLogItem() = default;
    EventLogItem(EventClass eventClass, int errorNumber, std::wstring text)
        : m_eventClass(eventClass), m_errorNumber(errorNumber), m_text(std::move(text))
    {}

    EventClass getEventClass() const { return m_eventClass; }
    int getErrorNumber() const { return m_errorNumber; }
    const std::wstring& getText() const { return m_text; }

private:
    EventClass m_eventClass = EventClass::Information;
    int m_errorNumber = 0;
    std::wstring m_text;
};

class BASEKIT_API EventLogger {
public:
    static constexpr std::size_t MaxTextLength = 8191;

    EventLogger() = delete;

    // Formats as formatText does.
    template <class... Arguments>
    static void addEvent(EventClass eventClass, int number, std::wstring_view format, const Arguments&... arguments)
    {
        add(eventClass, number, formatText(format, arguments...));
    }
    static void clear();

    static unsigned getNoOfItems();
    static unsigned getNoOfItems(EventClass eventClass);
    // 0 is the oldest; an index beyond the end gives an empty item.
    static EventLogItem getItem(unsigned index);

private:
    static void add(EventClass eventClass, int number, std::wstring text);
};
