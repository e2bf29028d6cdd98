// The program's own reader of XML in UTF-8: checks that a document is well-formed and delivers its elements, their
// attributes and their characters as they come. It knows no document type declaration, so only the five predefined
// entities and character references are resolved, and nothing is ever fetched.
#pragma once

#include "basekit/SaxReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class XMLScannerEvents {
public:
    virtual ~XMLScannerEvents() = default;

    // The attributes are the first `count` entries, with their local names; the handler may take their texts.
    virtual void startElement(std::wstring_view localName, std::vector<XMLElementRecord::Attribute>& attributes,
                              std::size_t count) = 0;
    virtual void endElement() = 0;
    // Where the characters of the document go, each line end as one line feed.
    virtual std::wstring& text() = 0;
    // Whether the events have ended the parse.
    virtual bool isStopped() const = 0;
};

class XMLScanner {
public:
    // Whether this reader reads the document: one in UTF-8 with or without its byte order mark, which declares no
    // other encoding. What precedes the first element has to pass checkProlog first.
    static bool reads(std::string_view document);

    XMLScanner(std::string_view document, XMLScannerEvents& events) : m_document(document), m_events(events) {}

    // False after the first fault, which error() then describes; also false when the events stopped the parse.
    bool scan();
    const ParseErrorInfo& error() const { return m_error; }

    // The line and column of the place that the reader has reached, counted from 1.
    ParseErrorInfo placeHere(std::wstring text) const { return placeAt(m_at, std::move(text)); }

private:
    struct OpenElement {
        std::string_view name;
        std::size_t namespaces; // the count of declarations in force outside it
    };
    struct Namespace {
        std::string_view prefix;
        bool isUndeclared;
        std::wstring uri;
    };

    bool fault(std::wstring text);
    bool faultAt(std::size_t at, std::wstring text);
    ParseErrorInfo placeAt(std::size_t at, std::wstring text) const;

    bool atEnd() const { return m_at >= m_document.size(); }
    bool startsWith(std::string_view text) const { return m_document.substr(m_at).starts_with(text); }
    bool skipSpace();
    bool readCharacter(char32_t& character);

    bool readDeclaration();
    bool readMisc(bool afterRoot);
    bool readComment();
    bool readProcessingInstruction();
    bool readContent();
    bool readStartTag(bool& isEmpty);
    bool readEndTag();
    bool readEndOfEmpty();
    bool readCharacterData();
    bool readCData();
    bool readReference(std::wstring& target);
    bool readName(std::string_view& name);
    bool readAttributeValue(std::wstring& value);
    bool checkQualifiedName(std::string_view name, bool isElement);
    bool isDeclared(std::string_view prefix) const;
    static bool isDeclaration(std::string_view attributeName);
    std::wstring namespaceOf(std::string_view prefix) const;
    bool isNameTaken(std::string_view name);
    static void appendUtf8(std::wstring& target, std::string_view bytes);

    std::string_view m_document;
    XMLScannerEvents& m_events;
    std::size_t m_at = 0;
    ParseErrorInfo m_error;
    std::vector<OpenElement> m_open;
    std::vector<Namespace> m_namespaces;
    std::vector<XMLElementRecord::Attribute> m_attributes;
    std::vector<std::string_view> m_attributeNames;
    std::unordered_set<std::string_view> m_takenNames;
    std::vector<std::pair<std::wstring, std::string_view>> m_qualifiedNames; // namespace and local name
    std::wstring m_localName;
};
