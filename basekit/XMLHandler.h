// Reads a document with a stack of element handlers, of which the top one receives every event.
#pragma once

#include "basekit/SaxReader.h"

#include <memory>
#include <utility>
#include <vector>

// Handles what is inside one element. For a child that needs a handler of its own, it pushes one. At the end of its own
// element it pops itself and passes the event to the driver's endElement, so that its parent sees the child end.
template <class Driver>
class XMLContentHandler {
public:
    virtual ~XMLContentHandler() = default;

    virtual bool onStartElement(const XMLElementRecord& element, Driver& driver) = 0;
    virtual bool onEndElement(const XMLElementRecord& element, Driver& driver) = 0;
    // Tells a parent that the child it is waiting for was refused.
    virtual void discardPendingChild() {}
};

// The base of a driver, which adds what its handlers share: `class Import : public XMLHandler<Import>`.
template <class Driver>
class XMLHandler : public XMLReadContentHandler {
public:
    using Handler = XMLContentHandler<Driver>;

    explicit XMLHandler(std::size_t maxElementDepth = SaxReader::DefaultMaxDepth) : m_reader(maxElementDepth) {}

    [[nodiscard]] bool parseFile(const std::wstring& path) { return m_reader.parseFile(path, *this); }
    [[nodiscard]] bool parseBytes(std::string_view document) { return m_reader.parseBytes(document, *this); }
    void fail(std::wstring text) { m_reader.fail(std::move(text)); }
    const std::vector<ParseErrorInfo>& getErrors() const { return m_reader.getErrors(); }

    void pushHandler(std::unique_ptr<Handler> handler) { m_handlerStack.push_back(std::move(handler)); }
    // A handler that pops itself keeps the result until it returns. The stack must not be empty.
    [[nodiscard]] std::unique_ptr<Handler> popHandler()
    {
        std::unique_ptr<Handler> top = std::move(m_handlerStack.back());
        m_handlerStack.pop_back();
        return top;
    }
    Handler* topHandler() const { return m_handlerStack.empty() ? nullptr : m_handlerStack.back().get(); }

    bool startElement(const XMLElementRecord& element) override
    {
        Handler* top = topHandler();
        return top && top->onStartElement(element, static_cast<Driver&>(*this));
    }

    bool endElement(const XMLElementRecord& element) override
    {
        Handler* top = topHandler();
        return !top || top->onEndElement(element, static_cast<Driver&>(*this));
    }

private:
    SaxReader m_reader;
    std::vector<std::unique_ptr<Handler>> m_handlerStack;
};
