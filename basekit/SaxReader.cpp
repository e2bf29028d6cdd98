/*
 * Turns an XML document into start and end events on a handler, each with one element record.
 * parseFile reads the file and hands its bytes to parseBytes, which checks the prolog and then
 * runs one Session on the stack. The session takes its events from the program's scanner or from
 * the platform's reader, and both end in the same openElement and closeElement, run through
 * guarded. Errors collect in the owner's m_errors, and a parse has succeeded exactly when that
 * list is empty. While the session lives, m_session points to it, which is how fail reaches the
 * running parse.
 */
#include "basekit/SaxReader.h"

#include "basekit/ComPtr.h"
#include "basekit/DBUID.h"
#include "basekit/ErrorText.h"
#include "basekit/EventLogger.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "basekit/XMLProlog.h"
#include "basekit/XMLScanner.h"

#include <msxml2.h>
#include <shlwapi.h>

#include <algorithm>

namespace {

// Errors beyond this number are dropped, but a stop still takes effect when the list is full.
constexpr std::size_t MaxErrorCount = 100;

// MinGW's import libraries lack these.
constexpr GUID SaxReader60Class = {0x88d96a0c, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
constexpr GUID ReaderInterface = {0xa4f96ed0, 0xf829, 0x476e, {0x81, 0xc0, 0xcd, 0xc7, 0xbd, 0x2a, 0x08, 0x02}};
constexpr GUID ContentInterface = {0x1545cdfa, 0x9e4e, 0x4497, {0xa8, 0xa4, 0x2b, 0xf7, 0xd0, 0x11, 0x2c, 0x44}};
constexpr GUID ErrorInterface = {0xa60511c4, 0xccf5, 0x479e, {0x98, 0xa3, 0xdc, 0x8d, 0xc5, 0x45, 0xb7, 0xd0}};

// Joins an apartment unless the thread is in one already.
class ComScope {
public:
    ComScope() = default;
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope()
    {
        // S_FALSE, for a thread already in such an apartment, counts as success and needs its own
        // CoUninitialize. A thread in an apartment of another kind gives a failure, which must not
        // be balanced.
        if (SUCCEEDED(m_result)) ::CoUninitialize();
    }

private:
    HRESULT m_result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
};

// Wine's reader decodes the characters "&#38;" in an attribute value once too often, however they are spelled. They
// pass through it with a unique text in place of the number.
class AmpersandDisguise {
public:
    // The result lives as long as this object and the argument do.
    std::string_view apply(std::string_view document)
    {
        // Only the part after "&amp;" is replaced: "a&amp;#38;b" goes in as "a&amp;", the unique
        // text and "b", comes out with a plain ampersand before the unique text, and remove then
        // restores "a&#38;b".
        constexpr std::string_view Escaped = "&amp;#38;";
        // The usual document is not copied, and m_standIn stays empty, which tells remove that
        // there is nothing to undo.
        if (document.find(Escaped) == document.npos) return document;
        m_standIn = uidToHexString(DBUID::create());
        const std::string disguised = "&amp;" + toUtf8(m_standIn);
        for (std::size_t at; (at = document.find(Escaped)) != document.npos;
             document.remove_prefix(at + Escaped.size()))
            m_document.append(document.substr(0, at)).append(disguised);
        // The buffer is appended to and not cleared first, so one object serves one document.
        return m_document.append(document);
    }

    void remove(std::wstring& text) const
    {
        if (!m_standIn.empty()) text = replaceAll(text, m_standIn, L"#38;");
    }

private:
    std::wstring m_standIn;
    std::string m_document;
};

// The reader's strings come with a length and need not end in a zero. A null pointer or a length
// of 0 gives the empty view.
std::wstring_view viewOf(const wchar_t* text, int length)
{
    return text && length > 0 ? std::wstring_view(text, length) : std::wstring_view();
}

void readAttributes(ISAXAttributes* source, std::vector<XMLElementRecord::Attribute>& attributes)
{
    // Stays 0 for a null source, so the attributes of the record's previous element are removed.
    int count = 0;
    if (source) source->getLength(&count);
    attributes.resize(count);
    for (int index = 0; index < count; ++index) {
        // Both getters have the same signature, so one lambda serves them. The view is copied into
        // the record at once, because the characters belong to the reader.
        const auto read = [&](auto getter) {
            const wchar_t* text = nullptr;
            int length = 0;
            (source->*getter)(index, &text, &length);
            return viewOf(text, length);
        };
        attributes[index].name = read(&ISAXAttributes::getLocalName);
        attributes[index].value = read(&ISAXAttributes::getValue);
    }
}

// Parsers hand over line breaks as a bare line feed, yet a carriage return written as a character
// reference survives. So "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is and gets no second
// carriage return.
void assignWithCrLf(std::wstring& target, std::wstring_view text)
{
    target.clear();
    for (std::size_t feed; (feed = text.find(L'\n')) != text.npos; text.remove_prefix(feed + 1)) {
        target += text.substr(0, feed);
        target += target.ends_with(L'\r') ? L"\n" : L"\r\n";
    }
    target += text;
}

} // namespace

// One parse: by the program's own reader where it can, else by the platform's. It outlives the platform's reader, so
// it needs no reference count.
class SaxReader::Session final : public ISAXContentHandler, public ISAXErrorHandler, XMLScannerEvents {
public:
    Session(SaxReader& owner, XMLReadContentHandler& handler) : m_owner(owner), m_handler(handler)
    {
        m_owner.m_session = this;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { m_owner.m_session = nullptr; }

    // A failure may come back without an entry in m_errors; parseBytes then makes one from the
    // code.
    HRESULT parse(std::string_view document, bool byPlatform)
    {
        if (!byPlatform && XMLScanner::reads(document)) return scan(document);
        // Declared before the reader and the stream, so that it is destroyed after them: COM must
        // still be there when they are released.
        const ComScope com;
        ComPtr<ISAXXMLReader> reader;
        HRESULT result =
            ::CoCreateInstance(SaxReader60Class, nullptr, CLSCTX_INPROC_SERVER, ReaderInterface, reader.putVoid());
        if (SUCCEEDED(result)) result = reader->putContentHandler(this);
        if (SUCCEEDED(result)) result = reader->putErrorHandler(this);
        if (FAILED(result)) return result;
        reader->putFeature(L"prohibit-dtd", VARIANT_TRUE);

        // From here the view may point into m_disguise, which lives as long as the session.
        document = m_disguise.apply(document);
        const auto stream = ComPtr<IStream>::adopt(
            ::SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()), static_cast<UINT>(document.size())));
        if (!stream) return E_OUTOFMEMORY;
        VARIANT input{};
        // The variant borrows the stream and is not cleared; the smart pointer does the release.
        input.vt = VT_UNKNOWN;
        input.punkVal = stream.get();
        result = reader->parse(input);
        // The locator belongs to the reader and must not be used after the parse.
        m_locator = nullptr;
        // Success without a closed document element is turned into an unexpected end of the
        // document.
        return SUCCEEDED(result) && !m_isComplete ? HRESULT_FROM_WIN32(ERROR_HANDLE_EOF) : result;
    }

    void stop(std::wstring reason)
    {
        // m_scanner is set only while scan runs, so it also tells which of the two readers knows
        // the current place.
        if (m_scanner)
            addError(m_scanner->placeHere(std::move(reason)));
        else
            addError(m_locator, std::move(reason));
        // Must follow addError, which ignores errors once this is set. From here on guarded
        // refuses events, and the scanner learns of the stop through isStopped.
        m_isStopped = true;
    }

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        *object = nullptr;
        // IUnknown has to give the same pointer at each request, so it shares the content
        // handler's branch. The casts matter, since the two bases lie at different addresses in
        // the object.
        if (id == IID_IUnknown || id == ContentInterface) *object = static_cast<ISAXContentHandler*>(this);
        if (id == ErrorInterface) *object = static_cast<ISAXErrorHandler*>(this);
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return 1; }
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI putDocumentLocator(ISAXLocator* locator) override
    {
        m_locator = locator;
        return S_OK;
    }

    // The three names are the namespace, the local name and the qualified name; the record takes
    // the local one.
    HRESULT WINAPI startElement(const wchar_t*, int, const wchar_t* name, int nameLength, const wchar_t*, int,
                                ISAXAttributes* attributes) override
    {
        return guarded([&] { openElement(viewOf(name, nameLength), attributes); });
    }

    HRESULT WINAPI endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override
    {
        return guarded([&] { closeElement(); });
    }

    HRESULT WINAPI characters(const wchar_t* text, int length) override
    {
        // One run of text may arrive in several calls, so each is appended.
        return guarded([&] { m_text += viewOf(text, length); });
    }

    HRESULT WINAPI fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT code) override
    {
        guarded([&] {
            // A message that is null or blank is replaced by the system's text for the code.
            const std::wstring_view text = trim(message ? message : L"");
            addError(locator, text.empty() ? errorText(code) : std::wstring(text));
        });
        return S_OK;
    }

    // These events add nothing to a record, and S_OK lets the reader go on.
    HRESULT WINAPI startDocument() override { return S_OK; }
    HRESULT WINAPI endDocument() override { return S_OK; }
    HRESULT WINAPI startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI endPrefixMapping(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI skippedEntity(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI error(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }
    HRESULT WINAPI ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }

private:
    HRESULT scan(std::string_view document)
    {
        XMLScanner scanner(document, *this);
        m_scanner = &scanner;
        const bool isRead = scanner.scan();
        // The scanner is a local variable, so the pointer must not outlast this call.
        m_scanner = nullptr;
        if (isRead) return S_OK;
        // Does nothing after a stop, so the reason given to stop remains the last error.
        addError(scanner.error());
        return E_FAIL;
    }

    // Only the first count entries belong to this element. Swapping gives the scanner the record's
    // old strings in return, so both sides keep their buffers for later elements.
    void startElement(std::wstring_view localName, std::vector<XMLElementRecord::Attribute>& attributes,
                      std::size_t count) override
    {
        guarded([&] {
            openElement(localName, [&](std::vector<XMLElementRecord::Attribute>& target) {
                target.resize(count);
                for (std::size_t index = 0; index < count; ++index) {
                    target[index].name.swap(attributes[index].name);
                    target[index].value.swap(attributes[index].value);
                }
            });
        });
    }

    void endElement() override
    {
        guarded([&] { closeElement(); });
    }

    // The scanner writes straight into m_text, so it needs no counterpart to the characters event.
    std::wstring& text() override { return m_text; }
    bool isStopped() const override { return m_isStopped; }

    // No exception may cross the platform's reader, and no event may follow a stop.
    template <class Event>
    HRESULT guarded(const Event& event) noexcept
    {
        if (m_isStopped) return E_ABORT;
        try {
            event();
        } catch (const std::exception& failure) {
            stop(fromAnsi(failure.what()));
        } catch (...) {
            stop(errorText(E_UNEXPECTED));
        }
        // Checked again because the handler may have called SaxReader::fail during the event,
        // which sets the flag without an exception.
        return m_isStopped ? E_ABORT : S_OK;
    }

    void openElement(std::wstring_view name, ISAXAttributes* attributes)
    {
        openElement(name, [&](std::vector<XMLElementRecord::Attribute>& target) {
            readAttributes(attributes, target);
            for (XMLElementRecord::Attribute& attribute : target)
                m_disguise.remove(attribute.value);
        });
    }

    template <class ReadAttributes>
    void openElement(std::wstring_view name, const ReadAttributes& readAttributes)
    {
        // The depth counts the elements already open: with a limit of 2, the third nested start
        // tag stops the parse. A limit of 0 refuses even the document element.
        if (m_depth == m_owner.m_maxDepth)
            return stop(formatText(L"Elements are nested more than %u levels deep.", m_depth));
        // Grows only when a new greatest depth is reached. Growing can move the records, one
        // reason why a handler must not keep a reference to one.
        if (m_depth == m_records.size()) m_records.emplace_back();
        XMLElementRecord& record = m_records[m_depth++];
        record.name = name;
        record.text.clear();
        readAttributes(record.attributes);
        // Drops what the parent had gathered before this child. For <a>x<b>y</b>z</a>, the text of
        // b is "y" and that of a is "z".
        m_text.clear();
        if (m_depth == 1) m_handler.setVersion(leadingUnsigned(record.getAttribute(L"Version")));
        m_handler.startElement(record);
    }

    void closeElement()
    {
        if (m_depth == 0) return;
        // The slot still holds the name and attributes from the start event, since children use
        // deeper slots.
        XMLElementRecord& record = m_records[--m_depth];
        // The disguise covers the whole document, so element text has to be restored as well as
        // attribute values.
        m_disguise.remove(m_text);
        assignWithCrLf(record.text, m_text);
        m_text.clear();
        m_isComplete = m_depth == 0;
        m_handler.endElement(record);
    }

    void addError(ParseErrorInfo error)
    {
        if (m_isStopped || m_owner.m_errors.size() == MaxErrorCount) return;
        m_owner.m_errors.push_back(std::move(error));
    }

    void addError(ISAXLocator* locator, std::wstring text)
    {
        if (m_isStopped || m_owner.m_errors.size() == MaxErrorCount) return;
        // Added with no place first; the locator, if there is one, then fills in line and column
        // directly in the list.
        ParseErrorInfo& error = m_owner.m_errors.emplace_back(0, 0, std::move(text));
        if (!locator) return;
        locator->getLineNumber(&error.line);
        locator->getColumnNumber(&error.column);
        // The platform's reader puts some errors before the first column of their line.
        if (error.line > 0) error.column = std::max(error.column, 1);
    }

    SaxReader& m_owner;
    XMLReadContentHandler& m_handler;
    AmpersandDisguise m_disguise;
    ISAXLocator* m_locator = nullptr;
    XMLScanner* m_scanner = nullptr;
    std::vector<XMLElementRecord> m_records; // one for each depth, reused so that an element allocates nothing
    std::size_t m_depth = 0;
    std::wstring m_text;
    bool m_isComplete = false;
    bool m_isStopped = false;
};

const std::wstring& XMLElementRecord::getAttribute(std::wstring_view attributeName) const
{
    // Static, so that the returned reference stays valid after the call.
    static const std::wstring Missing;
    const auto found = std::ranges::find(attributes, attributeName, &Attribute::name);
    return found != attributes.end() ? found->value : Missing;
}

bool SaxReader::parseFile(const std::wstring& path, XMLReadContentHandler& handler)
{
    const std::optional<std::string> document = FileSystem::readFile(path);
    // The system's last error is read straight after the failed read, before another call can
    // replace it.
    if (!document)
        m_errors = {{0, 0, lastErrorText()}};
    else if (parseBytes(*document, handler))
        return true;
    // Both ways to get here leave at least one error, so front is valid.
    EventLogger::addEvent(EventClass::ParseError, 0, L"Parse of file %s failed (error = %s)", path,
                          m_errors.front().text);
    return false;
}

bool SaxReader::parseBytes(std::string_view document, XMLReadContentHandler& handler)
{
    m_errors.clear();
    if (std::optional<ParseErrorInfo> error = checkProlog(document)) {
        m_errors.push_back(std::move(*error));
        return false;
    }
    // The session is a temporary that ends with this statement, which also resets m_session.
    const HRESULT result = Session(*this, handler).parse(document, m_byPlatform);
    // Covers failures that no event reported, such as a reader that could not be created.
    if (FAILED(result) && m_errors.empty()) m_errors.push_back({0, 0, errorText(result)});
    return m_errors.empty();
}

void SaxReader::fail(std::wstring text)
{
    // Outside a parse there is no session, and the call has no effect.
    if (m_session) m_session->stop(std::move(text));
}
