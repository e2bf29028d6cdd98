/*
 * Walks over the bytes before the first element and answers with an error, or with nothing when
 * the document may go on to a reader. checkProlog takes off a byte order mark and narrows UTF-16
 * to bytes, so that checkText can search for markup in one form. The encoding is judged before any
 * markup is, because the search holds only if ASCII characters are what they seem. What follows
 * the start of the first element is not judged.
 */
#include "basekit/XMLProlog.h"

#include "basekit/Text.h"

#include <algorithm>

namespace {

constexpr std::string_view WhiteSpace = " \t\r\n";
// Matched as prefixes, so "ISO-8859-" admits "ISO-8859-15", while "UTF-7" fits none.
constexpr std::wstring_view SafeEncodingPrefixes[] = {L"UTF-8",    L"UTF8",      L"UTF-16",
                                                      L"US-ASCII", L"ISO-8859-", L"windows-125"};

// One byte for each UTF-16 unit, of which only the ASCII ones matter here; every other one is the same lead byte.
std::string narrowUtf16(std::string_view bytes, bool isBigEndian)
{
    std::string text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        // The flag serves as an offset of 0 or 1: for little endian the low byte comes first.
        // Bytes 00 3C are then U+3C00, which becomes 0xC0 and not a false "<".
        const char low = bytes[at + isBigEndian];
        text += bytes[at + !isBigEndian] == 0 && static_cast<unsigned char>(low) < 0x80 ? low : '\xC0';
    }
    return text;
}

// Lines end as XML has it, in LF, CR LF or CR alone; columns count characters.
ParseErrorInfo errorAt(std::string_view text, std::size_t position, std::wstring message)
{
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t index = 0; index < position; ++index) {
        // The CR of a CR LF does not count, since its LF does.
        if (text[index] == '\n' || (text[index] == '\r' && (index + 1 == text.size() || text[index + 1] != '\n'))) {
            ++line;
            lineStart = index + 1;
        }
    }
    const std::string_view lastLine = text.substr(lineStart, position - lineStart);
    const auto column = std::ranges::count_if(lastLine, [](char byte) { return (byte & 0xC0) != 0x80; }) + 1;
    return {line, static_cast<int>(column), std::move(message)};
}

bool declaresUnsafeEncoding(std::string_view text)
{
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t attribute = declaration.find("encoding");
    if (attribute == declaration.npos) return false;
    // Without a quote, npos + 1 is 0, so the name is the whole declaration, which fits no prefix
    // and is refused.
    const std::wstring name = fromUtf8(declaration.substr(declaration.find_first_of("\"'", attribute) + 1));
    return std::ranges::none_of(SafeEncodingPrefixes, [&](auto prefix) { return startsWithNoCase(name, prefix); });
}

// After the byte order mark of UTF-8 a declaration may name no other encoding, which would have the text misread.
std::optional<ParseErrorInfo> checkMarkedUtf8(std::string_view text)
{
    if (!text.starts_with("<?xml")) return std::nullopt;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t attribute = declaration.find("encoding");
    const std::size_t quote = declaration.find_first_of("\"'", attribute);
    if (attribute == declaration.npos || quote == declaration.npos) return std::nullopt;
    const std::string_view rest = declaration.substr(quote + 1);
    // Up to the same kind of quote that opened it. The whole name is compared here, so "UTF-16"
    // fails although the prefixes above admit it.
    const std::wstring name = fromUtf8(rest.substr(0, rest.find(declaration[quote])));
    if (equalsNoCase(name, L"UTF-8") || equalsNoCase(name, L"UTF8")) return std::nullopt;
    return errorAt(text, quote + 1,
                   formatText(L"The document begins with the byte order mark of UTF-8 but declares the encoding "
                              L"\"%s\".",
                              name));
}

std::optional<ParseErrorInfo> checkText(std::string_view text)
{
    if (text.starts_with("<?xml") && declaresUnsafeEncoding(text))
        return errorAt(text, 0, L"The encoding of the document is not supported.");
    std::size_t at = 0;
    while ((at = text.find_first_not_of(WhiteSpace, at)) != text.npos) {
        const std::string_view rest = text.substr(at);
        const bool isComment = rest.starts_with("<!--");
        if (!isComment && !rest.starts_with("<?")) {
            if (rest.starts_with("<!")) return errorAt(text, at, L"A document type declaration is not allowed.");
            // Little-endian UTF-16 without a mark has a zero byte after its "<" and is refused
            // here.
            if (rest.size() > 1 && rest[0] == '<' && rest[1] != '\0') return std::nullopt;
            return errorAt(text, at, L"The document does not begin with an XML element.");
        }
        const std::string_view opening = isComment ? "<!--" : "<?";
        const std::string_view closing = isComment ? "-->" : "?>";
        // Searching behind the opening keeps "<!-->" from closing itself.
        const std::size_t end = text.find(closing, at + opening.size());
        // An unclosed comment or instruction swallows the rest, so no element follows.
        if (end == text.npos) break;
        at = end + closing.size();
    }
    return errorAt(text, text.size(), L"The document has no XML element.");
}

} // namespace

std::optional<ParseErrorInfo> checkProlog(std::string_view document)
{
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (document.starts_with(Utf8Mark)) {
        const std::string_view text = document.substr(Utf8Mark.size());
        if (std::optional<ParseErrorInfo> error = checkMarkedUtf8(text)) return error;
        return checkText(text);
    }
    if (document.starts_with("\xFF\xFE")) return checkText(narrowUtf16(document.substr(2), false));
    if (document.starts_with("\xFE\xFF")) return checkText(narrowUtf16(document.substr(2), true));
    return checkText(document);
}
