/*
 * Converts UTF-16 text to and from 8-bit encodings, and compares, searches, trims and cuts it.
 * UTF-8 is written by this code itself, while decoding goes to the system through decode. The
 * caseless tests for equality, prefix, suffix and position all come down to compareNoCase.
 * Trimming and splitting return views, so their argument must outlive the result.
 */
#include "basekit/Text.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

constexpr std::wstring_view WhiteSpace = L" \t\r\n\v\f";

template <class Text>
int lengthOf(const Text& text)
{
    return static_cast<int>(text.size());
}

// The system takes a null pointer for an error even with a length of 0.
const wchar_t* unitsOf(std::wstring_view text)
{
    return text.empty() ? L"" : text.data();
}

std::wstring decode(UINT codePage, std::string_view bytes)
{
    // No code page gives more units than it has bytes.
    std::wstring text(bytes.size(), L'\0');
    // The system reports a length of 0 as an error, so empty input skips the call. The buffer is
    // then cut to the units written: the three bytes of a euro sign leave one.
    if (!bytes.empty())
        text.resize(::MultiByteToWideChar(codePage, 0, bytes.data(), lengthOf(bytes), text.data(), lengthOf(text)));
    return text;
}

// The result keeps the length of the text, which relies on a mapping of one unit to one unit.
std::wstring mapCase(std::wstring_view text, DWORD mapping)
{
    std::wstring mapped(text);
    if (!text.empty())
        ::LCMapStringW(LOCALE_INVARIANT, mapping, text.data(), lengthOf(text), mapped.data(), lengthOf(mapped));
    return mapped;
}

// For code points from 0x80 up. U+20AC needs two trail bytes: the lead is 0xE0 | 0x2 = 0xE2, then
// six bits each give 0x82 and 0xAC.
void appendMultiByte(std::string& bytes, char32_t codePoint)
{
    constexpr unsigned char LeadBytes[] = {0xC0, 0xE0, 0xF0};
    const int trailCount = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    bytes += static_cast<char>(LeadBytes[trailCount - 1] | codePoint >> 6 * trailCount);
    for (int trail = trailCount - 1; trail >= 0; --trail)
        bytes += static_cast<char>(0x80 | (codePoint >> 6 * trail & 0x3F));
}

} // namespace

std::string toUtf8(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    appendUtf8(bytes, text);
    return bytes;
}

void appendUtf8(std::string& bytes, std::wstring_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t unit = text[at];
        // A pair is joined first, and ++at skips its second half: D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600. A surrogate without its partner is replaced.
        if (unit < 0x80)
            bytes += static_cast<char>(unit);
        else if (at + 1 < text.size() && IS_SURROGATE_PAIR(unit, text[at + 1]))
            appendMultiByte(bytes,
                            0x10000 + ((unit - HIGH_SURROGATE_START) << 10) + (text[++at] - LOW_SURROGATE_START));
        else
            appendMultiByte(bytes, IS_HIGH_SURROGATE(unit) || IS_LOW_SURROGATE(unit) ? ReplacementCharacter : unit);
    }
}

std::wstring fromUtf8(std::string_view bytes)
{
    return decode(CP_UTF8, bytes);
}

bool isValidUtf8(std::string_view bytes)
{
    // Without an output buffer the call just counts units, and with this flag it returns 0 for
    // malformed bytes. Empty input would give 0 too, hence the test before it.
    return bytes.empty() ||
           ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), lengthOf(bytes), nullptr, 0);
}

std::string toAnsi(std::wstring_view text)
{
    // The system rejects the flag and the default character used below when the code page is
    // UTF-8.
    if (text.empty() || ::GetACP() == CP_UTF8) return toUtf8(text);
    std::string bytes(text.size() * MB_LEN_MAX, '\0');
    bytes.resize(::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), lengthOf(text), bytes.data(),
                                       lengthOf(bytes), "?", nullptr));
    return bytes;
}

std::wstring fromAnsi(std::string_view bytes)
{
    return decode(CP_ACP, bytes);
}

int compareNoCase(std::wstring_view first, std::wstring_view second)
{
    // The system answers 1, 2 or 3 for below, equal and above; subtracting CSTR_EQUAL, which is 2,
    // gives -1, 0 or 1.
    return ::CompareStringOrdinal(unitsOf(first), lengthOf(first), unitsOf(second), lengthOf(second), TRUE) -
           CSTR_EQUAL;
}

bool equalsNoCase(std::wstring_view first, std::wstring_view second)
{
    return first.size() == second.size() && compareNoCase(first, second) == 0;
}

bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    // substr stops at the end of a shorter text, and the lengths then differ, so the answer is
    // false.
    return equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::wstring_view text, std::wstring_view suffix)
{
    // The size test comes first because the subtraction would wrap around for a suffix longer than
    // the text.
    return text.size() >= suffix.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t findNoCase(std::wstring_view text, std::wstring_view part, std::size_t from)
{
    // Testing at first keeps the subtraction from wrapping. An empty part is found at from itself,
    // even at the very end of the text.
    for (std::size_t at = from; at <= text.size() && part.size() <= text.size() - at; ++at)
        if (startsWithNoCase(text.substr(at), part)) return at;
    return std::wstring_view::npos;
}

std::wstring toUpper(std::wstring_view text)
{
    return mapCase(text, LCMAP_UPPERCASE);
}

std::wstring toLower(std::wstring_view text)
{
    return mapCase(text, LCMAP_LOWERCASE);
}

std::wstring_view trim(std::wstring_view text)
{
    return trimLeft(trimRight(text));
}

std::wstring_view trimLeft(std::wstring_view text)
{
    // For text that is all white space the search gives npos, which substr would reject with an
    // exception; min turns it into the end.
    return text.substr(std::min(text.find_first_not_of(WhiteSpace), text.size()));
}

std::wstring_view trimRight(std::wstring_view text)
{
    // When nothing but white space is left, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

std::vector<std::wstring_view> split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    // The rest after the last separator is a piece even when empty: "a," gives "a" and "".
    pieces.push_back(text);
    return pieces;
}

std::wstring replaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to)
{
    std::wstring result;
    // An empty from would match without moving on, so it ends the loop at once. Replaced text is
    // not searched again: "aaa" with "aa" replaced by "a" gives "aa".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}
