// Reads XML and hands each element to a handler, as one record.
#pragma once

#include "basekit/Export.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Line and column count from 1; both are 0 for an error that has no place, such as a file that cannot be opened.
struct ParseErrorInfo {
    int line = 0;
    int column = 0;
    std::wstring text;
};

// Valid only during the event that it is passed to. Names are local names.
struct BASEKIT_API XMLElementRecord {
    struct Attribute {
        std::wstring name;
        std::wstring value;
    };

    std::wstring name;
    std::vector<Attribute> attributes; // at the start and at the end of the element
    // At the end only: the characters after the last child, untrimmed, with each line feed as CR LF.
    std::wstring text;

    // The empty text when there is no such attribute.
    const std::wstring& getAttribute(std::wstring_view attributeName) const;
};

// The results of the two events do not stop the parse; SaxReader::fail does.
class XMLReadContentHandler {
public:
    virtual ~XMLReadContentHandler() = default;

    virtual bool startElement(const XMLElementRecord& element) = 0;
    virtual bool endElement(const XMLElementRecord& element) = 0;

    // The "Version" attribute of the document element, known before its start event; 0 without one.
    virtual void setVersion(unsigned version) { m_version = version; }
    virtual unsigned getVersion() const { return m_version; }

private:
    unsigned m_version = 0;
};

// Made for untrusted input: a document type declaration (and so every declared entity) and nesting beyond the limit
// are parse errors, and nothing is ever fetched. Works on any thread, with or without COM initialised. A document in
// UTF-8 is read by the program's own reader, any other by the platform's.
class BASEKIT_API SaxReader {
public:
    static constexpr std::size_t DefaultMaxDepth = 1000;

    explicit SaxReader(std::size_t maxElementDepth = DefaultMaxDepth) : m_maxDepth(maxElementDepth) {}

    // After false, getErrors holds at least one error, and a failed file is noted in the event log. An exception from
    // the handler ends the parse as an error.
    [[nodiscard]] bool parseFile(const std::wstring& path, XMLReadContentHandler& handler);
    [[nodiscard]] bool parseBytes(std::string_view document, XMLReadContentHandler& handler);

    // Has every document read by the platform's reader, for a comparison of the two.
    void usePlatformReader(bool byPlatform) { m_byPlatform = byPlatform; }

    // For a handler, during an event: ends the parse with this error at the current line and column.
    void fail(std::wstring text);

    // Those of the last parse, at most 100.
    const std::vector<ParseErrorInfo>& getErrors() const { return m_errors; }

private:
    class Session;

    std::size_t m_maxDepth;
    Session* m_session = nullptr;
    bool m_byPlatform = false;
    std::vector<ParseErrorInfo> m_errors;
};
