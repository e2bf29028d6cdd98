#include "basekit/XMLStream.h"

#include "basekit/Text.h"

#include <atomic>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t BufferSize = 4096;
constexpr std::string_view LineBreak = "\r\n";
constexpr wchar_t FirstNonCharacter = 0xFFFE;

std::atomic<bool> indentsWithTabs = true;

bool needsEscape(wchar_t unit)
{
    if (unit > L'>') return unit >= FirstNonCharacter;
    return unit < L' ' || unit == L'"' || unit == L'&' || unit == L'\'' || unit == L'<' || unit == L'>';
}

// A reader turns the tabs and line breaks of an attribute value into blanks, unless they are character references.
std::string_view escapeOf(wchar_t unit, bool inAttribute)
{
    switch (unit) {
    case L'"': return "&quot;";
    case L'&': return "&amp;";
    case L'\'': return "&apos;";
    case L'<': return "&lt;";
    case L'>': return "&gt;";
    case L'\t': return inAttribute ? "&#9;" : "\t";
    case L'\r':
    case L'\n':
    case L'\v': return inAttribute ? "&#13;&#10;" : LineBreak;
    default: return "\xEF\xBF\xBD"; // U+FFFD
    }
}

} // namespace

XMLStream::~XMLStream()
{
    const LastErrorKeeper keeper;
    if (std::uncaught_exceptions() == m_exceptionsAtStart && m_tags.empty()) std::ignore = close();
}

bool XMLStream::open(const wchar_t* fileName)
{
    const bool isOpen = fileName ? m_replacement.begin(fileName) : m_memoryFile.create(nullptr);
    if (isOpen) open(fileName ? m_replacement.file() : m_memoryFile);
    m_failed = !isOpen;
    return isOpen;
}

void XMLStream::open(FreeAccessFile& file)
{
    m_output = &file;
    m_failed = false;
}

bool XMLStream::close()
{
    flushTag();
    flushBuffer();
    if (m_failed) {
        if (m_output && m_output->hasFailedWrite()) ::SetLastError(m_output->getWriteError());
        m_replacement.discard();
    } else if (m_output) {
        m_failed = !(m_replacement.isPending() ? m_replacement.commit() : m_output->flush());
    }
    m_output = nullptr;
    m_memoryFile = {};
    return !m_failed;
}

bool XMLStream::close(FreeAccessFile& target)
{
    flushTag();
    flushBuffer();
    if (m_output == &m_memoryFile && !m_failed) m_failed = !m_memoryFile.copy(target);
    return close();
}

void XMLStream::setUseTabs(bool useTabs)
{
    indentsWithTabs = useTabs;
}

XMLStream& XMLStream::operator<<(const xst& start)
{
    flushTag();
    *this << nltag();
    if (!std::exchange(m_atDocumentStart, false)) startLine(m_tags.size());
    m_tags.push_back({m_tagNames.size(), false});
    appendUtf8(m_tagNames, start.name);
    m_buffer += '<';
    m_buffer.append(m_tagNames, m_tags.back().nameOffset);
    m_startTagPending = true;
    return *this;
}

XMLStream& XMLStream::operator<<(const xpv& attribute)
{
    if (!m_startTagPending || (attribute.name.empty() && attribute.value.empty())) return *this;
    m_buffer += ' ';
    appendUtf8(m_buffer, attribute.name);
    m_buffer += "=\"";
    writeEscaped(attribute.value);
    m_buffer += '"';
    return *this;
}

XMLStream& XMLStream::operator<<(xet)
{
    if (m_tags.empty()) return *this;
    const OpenTag tag = m_tags.back();
    m_tags.pop_back();
    if (std::exchange(m_startTagPending, false)) {
        m_buffer += "/>";
    } else {
        if (tag.hasChildren) startLine(m_tags.size());
        m_buffer.append("</").append(m_tagNames, tag.nameOffset) += '>';
    }
    m_tagNames.resize(tag.nameOffset);
    checkBuffer();
    return *this;
}

XMLStream& XMLStream::operator<<(nltag)
{
    if (!m_tags.empty()) m_tags.back().hasChildren = true;
    return *this;
}

XMLStream& XMLStream::operator<<(std::wstring_view text)
{
    if (text.empty()) return *this;
    flushTag();
    writeEscaped(text);
    checkBuffer();
    return *this;
}

XMLStream& XMLStream::operator<<(unsigned number)
{
    flushTag();
    m_buffer += std::to_string(number);
    return *this;
}

XMLStream& XMLStream::operator<<(int number)
{
    flushTag();
    m_buffer += std::to_string(number);
    return *this;
}

XMLStream& XMLStream::operator<<(const DBUID& id)
{
    return *this << uidToHexString(id);
}

void XMLStream::flushTag()
{
    if (std::exchange(m_startTagPending, false)) m_buffer += '>';
}

void XMLStream::startLine(std::size_t level)
{
    constexpr std::size_t BlanksPerLevel = 4;
    m_buffer += LineBreak;
    if (indentsWithTabs)
        m_buffer.append(level, '\t');
    else
        m_buffer.append(level * BlanksPerLevel, ' ');
}

void XMLStream::writeEscaped(std::wstring_view text)
{
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!needsEscape(text[at])) continue;
        appendUtf8(m_buffer, text.substr(runStart, at - runStart));
        m_buffer += escapeOf(text[at], m_startTagPending);
        if (text.substr(at).starts_with(L"\r\n")) ++at;
        runStart = at + 1;
    }
    appendUtf8(m_buffer, text.substr(runStart));
}

void XMLStream::checkBuffer()
{
    if (m_buffer.size() >= BufferSize) flushBuffer();
}

void XMLStream::flushBuffer()
{
    if (!m_buffer.empty() && !m_failed) m_failed = !m_output || !m_output->write(m_buffer);
    m_buffer.clear();
}
