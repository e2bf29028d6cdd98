/*
 * Reads a UTF-8 document in one forward pass and reports elements and text to m_events. The
 * reading methods start at m_at and move it past what they accept; false from them means a
 * recorded fault or a stop of the events, and it goes straight up to scan. The content is read in
 * a loop over the stack m_open instead of by recursion, so deep nesting costs no call stack. Each
 * open element remembers how many namespace declarations stood before it, and its end cuts
 * m_namespaces back to that. Names are views into the document, which therefore has to outlive the
 * scan.
 */
#include "basekit/XMLScanner.h"

#include "basekit/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ranges>

namespace {

constexpr char32_t NoCharacter = 0xFFFFFFFF;

constexpr std::wstring_view XmlNamespace = L"http://www.w3.org/XML/1998/namespace";
constexpr std::wstring_view XmlnsNamespace = L"http://www.w3.org/2000/xmlns/";

// A document cut short says so, wherever the cut is.
constexpr const wchar_t* EndsWithinTag = L"The document ends within a tag.";
constexpr const wchar_t* EndsWithinReference = L"The document ends within a reference.";

bool isSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// Also the measure for character references, so "&#0;" is refused just as a raw zero byte is. Left
// out are the surrogates, U+FFFE, U+FFFF and the control characters below 0x20 other than tab, LF
// and CR.
constexpr bool isXmlCharacter(char32_t character)
{
    return character == 0x9 || character == 0xA || character == 0xD || (character >= 0x20 && character <= 0xD7FF) ||
           (character >= 0xE000 && character <= 0xFFFD) || (character >= 0x10000 && character <= 0x10FFFF);
}

// The colon counts as a name start here; whether it stands in a sensible place is for
// checkQualifiedName to decide. The gaps between the ranges matter: U+00D7 and U+00F7, for
// example, are the multiplication and division signs.
constexpr bool isNameStart(char32_t character)
{
    if (character < 0x80)
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || character == '_' ||
               character == ':';
    return (character >= 0xC0 && character <= 0xD6) || (character >= 0xD8 && character <= 0xF6) ||
           (character >= 0xF8 && character <= 0x2FF) || (character >= 0x370 && character <= 0x37D) ||
           (character >= 0x37F && character <= 0x1FFF) || (character >= 0x200C && character <= 0x200D) ||
           (character >= 0x2070 && character <= 0x218F) || (character >= 0x2C00 && character <= 0x2FEF) ||
           (character >= 0x3001 && character <= 0xD7FF) || (character >= 0xF900 && character <= 0xFDCF) ||
           (character >= 0xFDF0 && character <= 0xFFFD) || (character >= 0x10000 && character <= 0xEFFFF);
}

// Digits, "-", "." and combining marks may go on with a name but not begin one, so "a1" is a name
// and "1a" is not.
constexpr bool isNameCharacter(char32_t character)
{
    if (isNameStart(character)) return true;
    return (character >= '0' && character <= '9') || character == '-' || character == '.' || character == 0xB7 ||
           (character >= 0x300 && character <= 0x36F) || (character >= 0x203F && character <= 0x2040);
}

// The character that starts at `at`, of which the bytes are known to be sound UTF-8, and how many bytes it has.
char32_t decodeSound(std::string_view bytes, std::size_t at, std::size_t& length)
{
    // Neither bounds nor continuation bytes are checked, so this is only for bytes that
    // readCharacter has let through, such as those of a name from readName.
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if (lead < 0xE0) {
        length = 2;
        return (lead & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    }
    if (lead < 0xF0) {
        length = 3;
        return (lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    }
    length = 4;
    return (lead & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
}

void appendCharacter(std::wstring& target, char32_t character)
{
    if (character < 0x10000) {
        target += static_cast<wchar_t>(character);
        return;
    }
    // U+1F600 leaves 0xF600, of which the upper ten bits give 0xD83D and the lower ten 0xDE00.
    character -= 0x10000;
    target += static_cast<wchar_t>(0xD800 + (character >> 10));
    target += static_cast<wchar_t>(0xDC00 + (character & 0x3FF));
}

// What ASCII bytes are to names, text and attribute values, looked up rather than worked out for each byte.
enum ByteClass : unsigned char { NameStart = 1, NameCharacter = 2, PlainText = 4, PlainValue = 8 };

// Filled in by the compiler. Bytes from 0x80 on keep no bits, so the fast loops stop at them and
// leave them to readCharacter. The control characters that XML forbids have no bits either, and
// readCharacter then refuses them.
constexpr std::array<unsigned char, 256> ByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        unsigned char bits = 0;
        if (isNameStart(byte)) bits |= NameStart | NameCharacter;
        if (isNameCharacter(byte)) bits |= NameCharacter;
        // Tab, LF and CR are missing because a value turns them into spaces. Quotes are plain,
        // since only the value being read knows which of the two ends it.
        if (byte >= 0x20 && byte != '<' && byte != '&') bits |= PlainValue;
        const bool isLineBreakOrTab = byte == '\t' || byte == '\n';
        // CR is missing because line ends become LF, and "]" because it may begin "]]>", which
        // text must not hold.
        if ((byte >= 0x20 || isLineBreakOrTab) && byte != '<' && byte != '&' && byte != ']') bits |= PlainText;
        classes[byte] = bits;
    }
    return classes;
}();

bool isPlainTextByte(unsigned char byte)
{
    return ByteClasses[byte] & PlainText;
}

// Appends the bytes, which are all ASCII, each as one UTF-16 unit.
void appendAscii(std::wstring& target, std::string_view bytes)
{
    // One resize instead of a string that grows by the byte. Each char is widened as it is, which
    // is right only below 0x80: a signed char of 0xE9 would become 0xFFE9.
    const std::size_t old = target.size();
    target.resize(old + bytes.size());
    std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<std::ptrdiff_t>(old));
}

} // namespace

// Whether this scanner can take the document. Without a declared encoding it is read as UTF-8, so
// only the marks of UTF-16 and a declared name other than "UTF-8", in any case of letters, turn it
// away.
bool XMLScanner::reads(std::string_view document)
{
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (document.starts_with("\xFF\xFE") || document.starts_with("\xFE\xFF")) return false;
    if (document.starts_with(Utf8Mark)) document.remove_prefix(Utf8Mark.size());
    // A declaration needs white space after "<?xml"; "<?xml-stylesheet" is a processing
    // instruction and says nothing of the encoding.
    if (!document.starts_with("<?xml") || document.size() < 6 || !isSpace(document[5])) return true;
    const std::string_view declaration = document.substr(0, document.find("?>"));
    const std::size_t attribute = declaration.find("encoding");
    if (attribute == declaration.npos) return true;
    const std::size_t quote = declaration.find_first_of("\"'", attribute);
    if (quote == declaration.npos) return true; // a fault that this reader finds as well as any other
    const std::string_view name =
        declaration.substr(quote + 1, declaration.find(declaration[quote], quote + 1) - quote - 1);
    return name.size() == 5 && startsWithNoCase(fromUtf8(name), L"UTF-8");
}

bool XMLScanner::fault(std::wstring text)
{
    return faultAt(m_at, std::move(text));
}

bool XMLScanner::faultAt(std::size_t at, std::wstring text)
{
    // A later fault would replace an earlier one, so callers have to return at once; the false
    // given back lets them do it in one statement.
    m_error = placeAt(at, std::move(text));
    return false;
}

ParseErrorInfo XMLScanner::placeAt(std::size_t at, std::wstring text) const
{
    // Lines are counted anew from the start of the document, so the scan itself need keep nothing
    // but m_at.
    at = std::min(at, m_document.size());
    int line = 1;
    // A byte order mark is no character of the first line.
    std::size_t lineStart = std::min(at, m_document.starts_with("\xEF\xBB\xBF") ? std::size_t{3} : 0);
    for (std::size_t index = 0; index < at; ++index) {
        const char byte = m_document[index];
        if (byte == '\n' || (byte == '\r' && (index + 1 == m_document.size() || m_document[index + 1] != '\n'))) {
            ++line;
            lineStart = index + 1;
        }
    }
    int column = 1;
    for (std::size_t index = lineStart; index < at; ++index)
        column += (static_cast<unsigned char>(m_document[index]) & 0xC0) != 0x80;
    return {line, column, std::move(text)};
}

bool XMLScanner::skipSpace()
{
    const std::size_t start = m_at;
    while (!atEnd() && isSpace(m_document[m_at]))
        ++m_at;
    return m_at != start;
}

// Reads one character of sound UTF-8 that XML allows, and moves past it.
bool XMLScanner::readCharacter(char32_t& character)
{
    // Zero stands for what lies past the end. Callers test for the end first, or a cut document
    // would be reported as holding U+0000.
    const auto byte = [&](std::size_t offset) {
        return m_at + offset < m_document.size() ? static_cast<unsigned char>(m_document[m_at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The smallest value that needs this many bytes. A lead byte of C0 or C1 could only spell
    // ASCII in two bytes, and one from F5 on lies beyond U+10FFFF, so neither is accepted below.
    char32_t least = 0;
    if (lead < 0x80) {
        character = lead;
        length = 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        character = lead & 0x1Fu;
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        character = lead & 0x0Fu;
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        character = lead & 0x07u;
        length = 4;
        least = 0x10000;
    } else {
        return fault(L"The document holds bytes that are not UTF-8.");
    }
    for (std::size_t offset = 1; offset < length; ++offset) {
        if (m_at + offset == m_document.size())
            return faultAt(m_document.size(), L"The document ends within a character.");
        if ((byte(offset) & 0xC0) != 0x80) return fault(L"The document holds bytes that are not UTF-8.");
        character = character << 6 | (byte(offset) & 0x3Fu);
    }
    // Overlong forms end here: E0 80 AF decodes to 0x2F, which is less than 0x800.
    if (character < least || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF)
        return fault(L"The document holds bytes that are not UTF-8.");
    if (!isXmlCharacter(character))
        return fault(formatText(L"The character U+%04X is not allowed in XML.", static_cast<unsigned>(character)));
    m_at += length;
    return true;
}

void XMLScanner::appendUtf8(std::wstring& target, std::string_view bytes)
{
    if (std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return appendAscii(target, bytes);
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t length = 1;
        appendCharacter(target, decodeSound(bytes, at, length));
        at += length;
    }
}

bool XMLScanner::scan()
{
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (m_document.starts_with(Utf8Mark)) m_at = Utf8Mark.size();
    // With "<?xml" but no white space after it, the text goes to readMisc as a processing
    // instruction, which refuses a target of just "xml".
    if (startsWith("<?xml") && m_at + 5 < m_document.size() && isSpace(m_document[m_at + 5]) && !readDeclaration())
        return false;
    if (!readMisc(false)) return false;
    if (atEnd()) return fault(L"The document has no XML element.");
    // readMisc has stopped at a "<" that begins neither "<!" nor "<?", which readContent takes for
    // granted.
    if (!readContent()) return false;
    return readMisc(true);
}

bool XMLScanner::readDeclaration()
{
    m_at += 5;
    // If the name is not there, the position goes back before the white space, so the next
    // attribute can be tried from the same place. If the name is there but the rest is malformed,
    // the position stays where it failed, and the checks below turn that into a fault.
    const auto readPseudoAttribute = [&](std::string_view name, std::string_view& value) {
        const std::size_t start = m_at;
        const bool hadSpace = skipSpace();
        if (!hadSpace || !startsWith(name)) {
            m_at = start;
            return false;
        }
        m_at += name.size();
        skipSpace();
        if (atEnd() || m_document[m_at] != '=') return false;
        ++m_at;
        skipSpace();
        if (atEnd() || (m_document[m_at] != '"' && m_document[m_at] != '\'')) return false;
        const char quote = m_document[m_at++];
        const std::size_t end = m_document.find(quote, m_at);
        if (end == m_document.npos) return false;
        value = m_document.substr(m_at, end - m_at);
        m_at = end + 1;
        return true;
    };
    const auto isDigits = [](std::string_view text) {
        return !text.empty() && std::ranges::all_of(text, [](char byte) { return byte >= '0' && byte <= '9'; });
    };
    std::string_view version;
    if (!readPseudoAttribute("version", version) || !version.starts_with("1.") || !isDigits(version.substr(2)))
        return fault(L"The XML declaration has no valid version.");
    std::string_view value;
    const std::size_t beforeEncoding = m_at;
    if (readPseudoAttribute("encoding", value)) {
        const bool isName = !value.empty() && std::ranges::all_of(value, [](char byte) {
            return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                   byte == '.' || byte == '_' || byte == '-';
        });
        if (!isName || !std::isalpha(static_cast<unsigned char>(value[0])))
            return faultAt(beforeEncoding, L"The XML declaration names no valid encoding.");
    }
    const std::size_t beforeStandalone = m_at;
    if (readPseudoAttribute("standalone", value) && value != "yes" && value != "no")
        return faultAt(beforeStandalone, L"The XML declaration has no valid standalone value.");
    skipSpace();
    if (!startsWith("?>")) return fault(L"The XML declaration is not closed as it should be.");
    m_at += 2;
    return true;
}

// White space, comments and processing instructions, up to the document element or after it to the end.
bool XMLScanner::readMisc(bool afterRoot)
{
    for (;;) {
        skipSpace();
        if (atEnd()) return true;
        if (startsWith("<!--")) {
            if (!readComment()) return false;
        } else if (startsWith("<?")) {
            if (!readProcessingInstruction()) return false;
        } else if (afterRoot) {
            // Tested before "<!", so a document type declaration behind the root counts as stray
            // content.
            return fault(L"The document has content after its document element.");
        } else if (startsWith("<!")) {
            return fault(L"A document type declaration is not allowed.");
        } else if (m_document[m_at] == '<') {
            return true;
        } else {
            return fault(L"The document does not begin with an XML element.");
        }
    }
}

bool XMLScanner::readComment()
{
    const std::size_t start = m_at;
    m_at += 4;
    for (;;) {
        if (atEnd()) return faultAt(start, L"A comment is not closed.");
        // Two hyphens may only be part of the end. "<!--a--->" is refused too, since the first two
        // hyphens after the "a" are followed by a third and not by ">".
        if (startsWith("--")) {
            if (!startsWith("-->")) return fault(L"A comment holds \"--\".");
            m_at += 3;
            return true;
        }
        char32_t character = 0;
        if (!readCharacter(character)) return false;
    }
}

bool XMLScanner::readProcessingInstruction()
{
    const std::size_t start = m_at;
    m_at += 2;
    std::string_view target;
    if (!readName(target)) return false;
    // The length keeps targets such as "xml-stylesheet" out of the prefix comparison.
    if (target.size() == 3 && startsWithNoCase(fromUtf8(target), L"xml"))
        return faultAt(start, L"An XML declaration is allowed only at the start of the document.");
    if (target.find(':') != target.npos) return faultAt(start, L"The target of a processing instruction has a colon.");
    if (startsWith("?>")) {
        m_at += 2;
        return true;
    }
    if (!skipSpace()) return fault(L"A processing instruction lacks a space after its target.");
    for (;;) {
        if (atEnd()) return faultAt(start, L"A processing instruction is not closed.");
        if (startsWith("?>")) {
            m_at += 2;
            return true;
        }
        char32_t character = 0;
        if (!readCharacter(character)) return false;
    }
}

bool XMLScanner::readName(std::string_view& name)
{
    const std::size_t start = m_at;
    bool isFirst = true;
    while (!atEnd()) {
        const auto byte = static_cast<unsigned char>(m_document[m_at]);
        if (byte < 0x80) {
            if (!(ByteClasses[byte] & (isFirst ? NameStart : NameCharacter))) break;
            ++m_at;
        } else {
            const std::size_t before = m_at;
            char32_t character = 0;
            if (!readCharacter(character)) return false;
            if (!(isFirst ? isNameStart(character) : isNameCharacter(character))) {
                // The character belongs to whatever follows the name, so it is given back for the
                // caller to judge.
                m_at = before;
                break;
            }
        }
        isFirst = false;
    }
    if (m_at == start) return fault(atEnd() ? EndsWithinTag : L"A name is expected here.");
    name = m_document.substr(start, m_at - start);
    return true;
}

bool XMLScanner::readReference(std::wstring& target)
{
    const std::size_t start = m_at++;
    if (!atEnd() && m_document[m_at] == '#') {
        ++m_at;
        const bool isHex = !atEnd() && m_document[m_at] == 'x';
        if (isHex) ++m_at;
        char32_t value = 0;
        // Counted apart from the value, because "&#;" and "&#0;" both leave 0 but are different
        // faults.
        std::size_t digits = 0;
        for (; !atEnd() && m_document[m_at] != ';'; ++m_at, ++digits) {
            const char byte = m_document[m_at];
            int digit = -1;
            if (byte >= '0' && byte <= '9') digit = byte - '0';
            if (isHex && byte >= 'a' && byte <= 'f') digit = byte - 'a' + 10;
            if (isHex && byte >= 'A' && byte <= 'F') digit = byte - 'A' + 10;
            if (digit < 0) return fault(L"A character reference holds a character that is no digit.");
            // Held at 0x110000, one past the last code point, so any number of digits neither
            // overflows nor wraps round to an allowed character; isXmlCharacter then refuses it.
            value = std::min<char32_t>(value * (isHex ? 16 : 10) + digit, 0x110000);
        }
        if (atEnd()) return fault(EndsWithinReference);
        if (digits == 0) return faultAt(start, L"A character reference is not complete.");
        if (!isXmlCharacter(value))
            return faultAt(start, L"A character reference names a character XML does not allow.");
        ++m_at;
        // Added as it is, past the handling of white space: "&#10;" in an attribute value stays a
        // LF, while a raw LF there becomes a space.
        appendCharacter(target, value);
        return true;
    }
    std::string_view name;
    // Tested before readName, which would report the end as being within a tag.
    if (atEnd()) return fault(EndsWithinReference);
    if (!readName(name)) return false;
    if (atEnd()) return fault(EndsWithinReference);
    if (m_document[m_at] != ';') return fault(L"An entity reference is not closed by \";\".");
    ++m_at;
    constexpr std::pair<std::string_view, wchar_t> Predefined[] = {
        {"amp", L'&'}, {"lt", L'<'}, {"gt", L'>'}, {"apos", L'\''}, {"quot", L'"'}};
    const auto found = std::ranges::find(Predefined, name, &std::pair<std::string_view, wchar_t>::first);
    if (found == std::end(Predefined))
        return faultAt(start, formatText(L"The entity \"%s\" is not defined.", fromUtf8(name)));
    target += found->second;
    return true;
}

bool XMLScanner::readAttributeValue(std::wstring& value)
{
    value.clear();
    const char quote = m_document[m_at++];
    for (;;) {
        if (atEnd()) return fault(L"The document ends within an attribute value.");
        // A run of plain bytes is added at one go. The loop then starts again, since the run may
        // have reached the end of the document.
        std::size_t end = m_at;
        while (end < m_document.size() && (ByteClasses[static_cast<unsigned char>(m_document[end])] & PlainValue) &&
               m_document[end] != quote)
            ++end;
        if (end != m_at) {
            appendAscii(value, m_document.substr(m_at, end - m_at));
            m_at = end;
            continue;
        }
        const auto byte = static_cast<unsigned char>(m_document[m_at]);
        if (byte == static_cast<unsigned char>(quote)) {
            ++m_at;
            return true;
        }
        if (byte == '<') return fault(L"An attribute value holds \"<\".");
        if (byte == '&') {
            if (!readReference(value)) return false;
        } else if (byte == '\r') {
            // A line end is one space, however it is written.
            value += L' ';
            ++m_at;
            if (!atEnd() && m_document[m_at] == '\n') ++m_at;
        } else if (byte == '\n' || byte == '\t') {
            value += L' ';
            ++m_at;
        } else if (byte >= 0x20 && byte < 0x80) {
            value += static_cast<wchar_t>(byte);
            ++m_at;
        } else {
            char32_t character = 0;
            if (!readCharacter(character)) return false;
            appendCharacter(value, character);
        }
    }
}

bool XMLScanner::isDeclared(std::string_view prefix) const
{
    if (prefix == "xml") return true;
    // From the back, so that the innermost declaration of a prefix hides the outer ones.
    const auto found = std::ranges::find(m_namespaces | std::views::reverse, prefix, &Namespace::prefix);
    return found != (m_namespaces | std::views::reverse).end() && !found->isUndeclared;
}

// A name with a colon is a prefix and a local name, both without one, and the prefix has to be declared.
bool XMLScanner::checkQualifiedName(std::string_view name, bool isElement)
{
    const std::size_t colon = name.find(':');
    if (colon == name.npos) return true;
    const std::string_view local = name.substr(colon + 1);
    std::size_t length = 0;
    // ":a", "a:" and "a:b:c" fail, and so does "a:1", which readName accepts because a digit may
    // go on with a name.
    if (colon == 0 || local.empty() || local.find(':') != local.npos || !isNameStart(decodeSound(local, 0, length)))
        return fault(formatText(L"The name \"%s\" is no qualified name.", fromUtf8(name)));
    const std::string_view prefix = name.substr(0, colon);
    // As the prefix of an element, "xmlns" goes on to isDeclared and fails, since readStartTag
    // lets nobody declare it.
    if (!isElement && prefix == "xmlns") return true;
    if (!isDeclared(prefix))
        return fault(formatText(L"The namespace prefix \"%s\" is not declared.", fromUtf8(prefix)));
    return true;
}

bool XMLScanner::isDeclaration(std::string_view attributeName)
{
    return attributeName == "xmlns" || attributeName.starts_with("xmlns:");
}

// The namespace of a prefix, which is declared: its URI, or the prefix itself for "xml".
std::wstring XMLScanner::namespaceOf(std::string_view prefix) const
{
    // In readStartTag, checkQualifiedName has been here first, so a prefix that is not found can
    // only be "xml". Its own name will do, as the result serves to compare attributes and is not
    // delivered.
    const auto found = std::ranges::find(m_namespaces | std::views::reverse, prefix, &Namespace::prefix);
    return found != (m_namespaces | std::views::reverse).end() ? found->uri
                                                               : std::wstring(prefix.begin(), prefix.end());
}

// Whether an attribute of this tag before it has the name. A tag may have very many, so past a few they go into a set.
bool XMLScanner::isNameTaken(std::string_view name)
{
    constexpr std::size_t ListLimit = 32;
    if (m_attributeNames.size() < ListLimit) return std::ranges::find(m_attributeNames, name) != m_attributeNames.end();
    // At the 33rd attribute the set takes in the 32 names before it; from then on the insertion
    // below both tests a name and adds it. Comparing with a list throughout would take time with
    // the square of the number.
    if (m_takenNames.empty()) m_takenNames.insert(m_attributeNames.begin(), m_attributeNames.end());
    return !m_takenNames.insert(name).second;
}

bool XMLScanner::readStartTag(bool& isEmpty)
{
    ++m_at;
    std::string_view name;
    if (!readName(name)) return false;
    // Where m_namespaces is cut back to when this element ends, which drops what this tag is about
    // to declare.
    const std::size_t namespaces = m_namespaces.size();
    std::size_t count = 0;
    m_attributeNames.clear();
    // isNameTaken fills the set when it is empty, so names of an earlier tag must not stay in it.
    if (!m_takenNames.empty()) m_takenNames = {};
    for (;;) {
        const bool hadSpace = skipSpace();
        if (atEnd()) return fault(EndsWithinTag);
        const char byte = m_document[m_at];
        if (byte == '>' || byte == '/') {
            ++m_at;
            isEmpty = byte == '/';
            if (isEmpty && atEnd()) return fault(EndsWithinTag);
            if (isEmpty && m_document[m_at++] != '>') return fault(L"A tag is not closed as it should be.");
            break;
        }
        // Asked only once there is an attribute: "<a>" needs no white space, but <a b="1"c="2"> is
        // refused at the "c".
        if (!hadSpace) return fault(L"Attributes have to be separated by white space.");
        const std::size_t nameAt = m_at;
        std::string_view attributeName;
        if (!readName(attributeName)) return false;
        if (isNameTaken(attributeName))
            return faultAt(nameAt, formatText(L"The attribute \"%s\" is there twice.", fromUtf8(attributeName)));
        skipSpace();
        if (atEnd()) return fault(EndsWithinTag);
        if (m_document[m_at] != '=') return fault(L"An attribute lacks \"=\" and its value.");
        ++m_at;
        skipSpace();
        if (atEnd()) return fault(EndsWithinTag);
        if (m_document[m_at] != '"' && m_document[m_at] != '\'') return fault(L"An attribute value is not in quotes.");
        // The vector only grows here, so the strings of earlier tags are used again. How many
        // entries belong to this tag is told by count, not by the vector's size.
        if (count == m_attributes.size()) m_attributes.emplace_back();
        if (!readAttributeValue(m_attributes[count].value)) return false;
        m_attributeNames.push_back(attributeName);
        if (isDeclaration(attributeName)) {
            // "xmlns:" has 6 characters, so "xmlns:a" leaves "a", and "xmlns" leaves nothing,
            // which stands for the default namespace. A bare "xmlns:" leaves nothing too, but
            // checkQualifiedName refuses it afterwards.
            const std::string_view prefix = attributeName.substr(std::min<std::size_t>(attributeName.size(), 6));
            const bool isUndeclared = m_attributes[count].value.empty();
            // Only the default namespace may be given up, by xmlns="".
            if (!prefix.empty() && isUndeclared)
                return faultAt(nameAt, formatText(L"The namespace prefix \"%s\" is declared empty.", fromUtf8(prefix)));
            // "xml" keeps its own namespace, which no other prefix may have; "xmlns" and its namespace are nobody's.
            const std::wstring& uri = m_attributes[count].value;
            if (prefix == "xmlns" || (prefix == "xml" && uri != XmlNamespace))
                return faultAt(nameAt, formatText(L"The prefix \"%s\" cannot be declared.", fromUtf8(prefix)));
            if ((prefix != "xml" && uri == XmlNamespace) || uri == XmlnsNamespace)
                return faultAt(nameAt, formatText(L"The namespace \"%s\" is reserved.", uri));
            m_namespaces.push_back({prefix, isUndeclared, uri});
        }
        ++count;
    }
    // Prefixes are checked only after the whole tag, because a declaration holds for its own tag
    // and may come last, as in <a:b a:c="1" xmlns:a="u">.
    if (!checkQualifiedName(name, true)) return false;
    // The declarations of namespaces come last, without a name, as the platform's reader has them.
    std::size_t declarations = 0;
    m_qualifiedNames.clear();
    for (std::size_t index = 0; index < count; ++index) {
        const std::string_view attributeName = m_attributeNames[index];
        if (!checkQualifiedName(attributeName, false)) return false;
        if (isDeclaration(attributeName)) {
            ++declarations;
            continue;
        }
        const std::size_t colon = attributeName.find(':');
        // An attribute without a prefix is in no namespace, and isNameTaken has already compared
        // its whole name.
        if (colon != attributeName.npos)
            m_qualifiedNames.emplace_back(namespaceOf(attributeName.substr(0, colon)), attributeName.substr(colon + 1));
        std::wstring& localName = m_attributes[index].name;
        localName.clear();
        appendUtf8(localName, attributeName.substr(colon + 1));
    }
    // One local name twice in one namespace, however the prefixes are spelled.
    std::ranges::sort(m_qualifiedNames);
    if (const auto twice = std::ranges::adjacent_find(m_qualifiedNames); twice != m_qualifiedNames.end())
        return fault(formatText(L"The attribute \"%s\" is there twice in its namespace.", fromUtf8(twice->second)));
    if (declarations != 0) {
        // That of "xml" declares nothing new, and is not delivered.
        std::vector<XMLElementRecord::Attribute> ordered;
        for (const bool declared : {false, true})
            for (std::size_t index = 0; index < count; ++index)
                if (isDeclaration(m_attributeNames[index]) == declared && m_attributeNames[index] != "xmlns:xml")
                    ordered.push_back(std::move(m_attributes[index]));
        // With xmlns:p, b and xmlns:xml, count is 3 and declarations is 2. Two are kept, so
        // declarations falls to 1 and count to 2; then only index 1, the one for p, loses its
        // name.
        declarations -= count - ordered.size();
        count = ordered.size();
        for (std::size_t index = 0; index < count; ++index) {
            m_attributes[index] = std::move(ordered[index]);
            // A declaration was given no name above, so its string may still hold one of an
            // earlier tag.
            if (index >= count - declarations) m_attributes[index].name.clear();
        }
    }
    m_open.push_back({name, namespaces});
    m_localName.clear();
    appendUtf8(m_localName, name.substr(name.find(':') + 1));
    m_events.startElement(m_localName, m_attributes, count);
    return !m_events.isStopped();
}

bool XMLScanner::readEndOfEmpty()
{
    m_namespaces.resize(m_open.back().namespaces);
    m_open.pop_back();
    m_events.endElement();
    return !m_events.isStopped();
}

bool XMLScanner::readEndTag()
{
    const std::size_t start = m_at;
    m_at += 2;
    std::string_view name = m_open.back().name;
    // Mostly the end tag repeats the name of the start tag, which has been checked already.
    const std::size_t after = m_at + name.size();
    // The byte after the name counts as well, or "</ab>" would pass for the end of "a".
    const bool repeats = m_document.compare(m_at, name.size(), name) == 0 && after < m_document.size() &&
                         (m_document[after] == '>' || isSpace(m_document[after]));
    if (repeats)
        m_at = after;
    else if (!readName(name))
        return false;
    skipSpace();
    if (atEnd()) return fault(EndsWithinTag);
    if (m_document[m_at] != '>') return fault(L"An end tag is not closed by \">\".");
    ++m_at;
    // A different name is compared only now, so a malformed end tag is reported as such and not as
    // a mismatch.
    if (name != m_open.back().name)
        return faultAt(start, formatText(L"The end tag \"%s\" does not match the start tag \"%s\".", fromUtf8(name),
                                         fromUtf8(m_open.back().name)));
    m_namespaces.resize(m_open.back().namespaces);
    m_open.pop_back();
    m_events.endElement();
    return !m_events.isStopped();
}

bool XMLScanner::readCData()
{
    m_at += 9;
    const std::size_t end = m_document.find("]]>", m_at);
    if (end == m_document.npos) return fault(L"A CDATA section is not closed.");
    std::wstring& text = m_events.text();
    // readCharacter cannot run past the end of the section, since a "]" is no continuation byte.
    while (m_at < end) {
        const auto byte = static_cast<unsigned char>(m_document[m_at]);
        if (byte == '\r') {
            text += L'\n';
            ++m_at;
            if (m_at < end && m_document[m_at] == '\n') ++m_at;
            continue;
        }
        char32_t character = 0;
        if (!readCharacter(character)) return false;
        appendCharacter(text, character);
    }
    m_at = end + 3;
    return true;
}

bool XMLScanner::readCharacterData()
{
    std::wstring& text = m_events.text();
    // Leaves off at a "<" or at the end of the document, both of which are good; readContent tells
    // them apart.
    while (!atEnd()) {
        std::size_t end = m_at;
        while (end < m_document.size() && isPlainTextByte(static_cast<unsigned char>(m_document[end])))
            ++end;
        if (end != m_at) {
            appendAscii(text, m_document.substr(m_at, end - m_at));
            m_at = end;
            if (atEnd()) break;
        }
        const auto byte = static_cast<unsigned char>(m_document[m_at]);
        if (byte == '<') return true;
        if (byte == '&') {
            if (!readReference(text)) return false;
        } else if (byte == ']') {
            // "]" and "]]" are ordinary text, so one is added at a time and the next is looked at
            // afresh.
            if (startsWith("]]>")) return fault(L"The characters \"]]>\" are not allowed in text.");
            text += L']';
            ++m_at;
        } else if (byte == '\r') {
            text += L'\n';
            ++m_at;
            if (!atEnd() && m_document[m_at] == '\n') ++m_at;
        } else {
            char32_t character = 0;
            if (!readCharacter(character)) return false;
            appendCharacter(text, character);
        }
    }
    return true;
}

bool XMLScanner::readContent()
{
    bool isEmpty = false;
    if (!readStartTag(isEmpty)) return false;
    if (isEmpty) return readEndOfEmpty();
    // m_open holds the root now and becomes empty when its end tag is read, which ends the loop;
    // what comes after is left to readMisc.
    while (!m_open.empty()) {
        if (!readCharacterData()) return false;
        if (atEnd())
            return fault(
                formatText(L"The document ends before the element \"%s\" does.", fromUtf8(m_open.back().name)));
        if (startsWith("</")) {
            if (!readEndTag()) return false;
        } else if (startsWith("<!--")) {
            if (!readComment()) return false;
        } else if (startsWith("<![CDATA[")) {
            if (!readCData()) return false;
        } else if (startsWith("<?")) {
            if (!readProcessingInstruction()) return false;
        } else if (startsWith("<!")) {
            // Comments and CDATA sections also begin with "<!", so they have to be tested before
            // this.
            return fault(L"A declaration is not allowed within an element.");
        } else {
            // Any other "<" has to begin a tag; readName refuses it if no name follows, as in "a <
            // b".
            if (!readStartTag(isEmpty)) return false;
            if (isEmpty && !readEndOfEmpty()) return false;
        }
    }
    return true;
}
