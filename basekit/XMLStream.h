// The forward-only XML writer: UTF-8 without declaration or byte-order mark, CR LF, one tab for each level.
//
//     out << xst(L"Task") << xpv(L"Name", name) << xst(L"Work") << minutes << xet() << xet();
#pragma once

#include "basekit/DBUID.h"
#include "basekit/Export.h"
#include "basekit/FreeAccessFile.h"
#include "basekit/ReplaceFile.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

// Starts an element. It only views the name, so stream it in the expression that makes it.
struct xst {
    explicit xst(std::wstring_view elementName) : name(elementName) {}
    std::wstring_view name;
};

// An attribute of the element just started; it views its name likewise.
struct xpv {
    xpv(std::wstring_view attributeName, std::wstring_view text) : name(attributeName), value(text) {}
    xpv(std::wstring_view attributeName, int number) : name(attributeName), value(std::to_wstring(number)) {}
    std::wstring_view name;
    std::wstring value;
};

// Ends the innermost element.
struct xet {};

// Puts the end tag of the innermost element on a line of its own.
struct nltag {};

// Whatever text is streamed, the document stays well-formed: every kind of line break becomes CR LF, and what XML
// cannot hold becomes U+FFFD. A failure is remembered and reported by close.
class BASEKIT_API XMLStream {
public:
    XMLStream() = default;
    XMLStream(const XMLStream&) = delete;
    XMLStream& operator=(const XMLStream&) = delete;
    // Closes, but abandons a document that was cut short: by an exception, or with elements still open.
    ~XMLStream();

    // Writes a named file as replaceFile does: it is replaced by a close that succeeds, and untouched otherwise.
    // With null the document is kept in memory for close(target).
    [[nodiscard]] bool open(const wchar_t* fileName);
    [[nodiscard]] bool open(const std::wstring& fileName) { return open(fileName.c_str()); }
    // Writes at the offset of a file that stays the caller's and stays open.
    void open(FreeAccessFile& file);

    [[nodiscard]] bool close();
    // Also writes a document that was kept in memory at the target's offset.
    [[nodiscard]] bool close(FreeAccessFile& target);

    // Four blanks for each level when false. Holds for all streams.
    static void setUseTabs(bool useTabs);

    XMLStream& operator<<(const xst& start);
    XMLStream& operator<<(const xpv& attribute);
    XMLStream& operator<<(xet);
    XMLStream& operator<<(nltag);
    // Element text. Empty text, null and the null id write nothing, so the element can still end as <Name/>.
    XMLStream& operator<<(std::wstring_view text);
    XMLStream& operator<<(const wchar_t* text) { return text ? *this << std::wstring_view(text) : *this; }
    XMLStream& operator<<(unsigned number);
    XMLStream& operator<<(int number);
    XMLStream& operator<<(const DBUID& id);
    void writeExternalString(std::wstring_view text) { *this << text; }
    void writeExtendedChar(wchar_t unit) { *this << std::wstring_view(&unit, 1); }

private:
    struct OpenTag {
        std::size_t nameOffset;
        bool hasChildren;
    };

    void flushTag();
    void startLine(std::size_t level);
    void writeEscaped(std::wstring_view text);
    void checkBuffer();
    void flushBuffer();

    FileReplacement m_replacement;
    FreeAccessFile m_memoryFile;
    FreeAccessFile* m_output = nullptr;
    std::string m_buffer;
    std::string m_tagNames; // of the open elements, end to end
    std::vector<OpenTag> m_tags;
    bool m_startTagPending = false;
    bool m_atDocumentStart = true;
    bool m_failed = false;
    int m_exceptionsAtStart = std::uncaught_exceptions();
};
