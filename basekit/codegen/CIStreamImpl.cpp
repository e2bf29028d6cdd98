#include "basekit/codegen/CIStreamImpl.h"

#include "basekit/FileSystem.h"

#include <algorithm>
#include <utility>

namespace {

FormatSettings defaultSettings;
CIStreamImpl::TemplateCallBack templateCallBack;
bool* exceptionFlag = nullptr;

// The position of the first percent sign outside parentheses.
std::size_t findFragmentEnd(std::wstring_view text)
{
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == L'%' && depth <= 0) return at;
        depth += (text[at] == L'(') - (text[at] == L')');
    }
    return text.npos;
}

} // namespace

CIStreamImpl::CIStreamImpl(eFileType type) : m_state(initialState(type)) {}

CIStreamImpl::State CIStreamImpl::initialState(eFileType type)
{
    State state;
    state.settings = defaultSettings;
    state.settings.language = type;
    return state;
}

CIStreamImpl& CIStreamImpl::operator<<(std::wstring_view text)
{
    const bool expands = m_state.checksFragments && m_state.settings.language != eFileType::Template;
    while (expands && templateCallBack) {
        const std::size_t start = text.find(L'%');
        const std::size_t length = start == text.npos ? text.npos : findFragmentEnd(text.substr(start + 1));
        if (length == text.npos) break;
        dumpString(text.substr(0, start));
        if (length == 0)
            dumpString(m_state.writesFile ? L"%" : L"%%"); // text in memory will be streamed again
        else
            expandFragment(std::wstring(text.substr(start + 1, length)));
        text.remove_prefix(start + length + 2);
    }
    dumpString(text);
    return *this;
}

void CIStreamImpl::expandFragment(const std::wstring& fragment)
{
    const TemplateCallBack callBack = templateCallBack; // it may register another
    CISrcInfo info;
    bool handled = false;
    void* user = nullptr;
    try {
        callBack(*this, info, fragment.c_str(), handled, user);
        if (!handled) return dumpString(L'%' + fragment + L'%');
        if (user) callBack(*this, info, nullptr, handled, user);
    } catch (...) {
        if (exceptionFlag) *exceptionFlag = true;
        throw;
    }
    info.kind = CISrcInfo::Kind::Leave;
    if (info.id != CISrcInfo::NoId) *this << info;
}

CIStreamImpl& CIStreamImpl::operator<<(int number)
{
    dumpString(std::to_wstring(number));
    return *this;
}

CIStreamImpl& CIStreamImpl::operator<<(unsigned number)
{
    dumpString(std::to_wstring(number));
    return *this;
}

CIStreamImpl& CIStreamImpl::operator<<(wchar_t unit)
{
    m_state.text.units += unit;
    return *this;
}

CIStreamImpl& CIStreamImpl::operator<<(const CISrcInfo& info)
{
    m_state.text.sourceInfos.push_back(info);
    switch (info.kind) {
    case CISrcInfo::Kind::Leave: return *this << SourceText::LeaveMarker;
    case CISrcInfo::Kind::Enter: return *this << SourceText::EnterMarker;
    default: return *this << SourceText::OtherMarker;
    }
}

CIStreamImpl& CIStreamImpl::operator<<(const CIStreamImpl& other)
{
    if (&other != this && !other.getBuffer().empty()) append(other.m_state.text);
    return *this;
}

void CIStreamImpl::append(const SourceText& text)
{
    std::ranges::copy(text.regions, std::back_inserter(m_state.text.regions));
    std::ranges::copy(text.sourceInfos, std::back_inserter(m_state.text.sourceInfos));
    *this << text.units;
}

// The formatter still reads the bytes, so that what follows is indented to fit.
void CIStreamImpl::appendVerbatim(std::string_view bytes)
{
    const std::wstring units = widenBytes(bytes);
    std::wstring formatted;
    formatSource(units, m_state.settings, m_state.format, formatted);
    m_state.text.units += units;
}

void CIStreamImpl::dumpString(std::wstring_view text)
{
    FormatSettings settings = m_state.settings;
    settings.makesUnicode &= m_state.writesFile;
    formatSource(text, settings, m_state.format, m_state.text.units);
}

void CIStreamImpl::fillLine(wchar_t unit, unsigned column)
{
    std::wstring& units = m_state.text.units;
    const std::wstring_view line = std::wstring_view(units).substr(units.rfind(L'\n') + 1);
    const std::size_t length = line.size() - std::ranges::count_if(line, SourceText::isMarker);
    if (length < column) units.append(column - length, unit);
}

void CIStreamImpl::addProtectedRegion(const std::wstring& markUp)
{
    m_state.text.regions.push_back(markUp);
    *this << SourceText::RegionMarker;
}

bool CIStreamImpl::streamFileContent(const std::wstring& fileName)
{
    const std::optional<std::string> bytes = FileSystem::readFile(fileName);
    if (bytes) *this << widenBytes(*bytes);
    return bytes.has_value();
}

std::wstring CIStreamImpl::getString() const
{
    std::wstring text(getBuffer());
    std::erase_if(text, SourceText::isSourceMarker);
    return text;
}

std::wstring_view CIStreamImpl::getBuffer() const
{
    return m_state.writesFile ? std::wstring_view(L"") : m_state.text.units;
}

void CIStreamImpl::removeLineInfo()
{
    if (m_state.writesFile) return;
    const std::wstring text = getString();
    m_state.text.units.clear();
    m_state.text.sourceInfos.clear();
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] != L'\r' || text[at + 1] == L'\n') m_state.text.units += text[at];
}

void CIStreamImpl::clear()
{
    if (!m_state.writesFile) m_state.text = {};
}

void CIStreamImpl::moveContent(CIStreamImpl& other)
{
    if (&other == this) return;
    closeDestination();
    m_state = std::exchange(other.m_state, initialState(eFileType::NotSet));
}

void CIStreamImpl::setTabAsDefaultIndent(bool on)
{
    defaultSettings.usesTabs = on;
}

void CIStreamImpl::setDefaultIndentSize(unsigned size)
{
    defaultSettings.indentSize = size;
}

CIStreamImpl::TemplateCallBack CIStreamImpl::registerTemplateCallBack(TemplateCallBack callBack)
{
    return std::exchange(templateCallBack, std::move(callBack));
}

void CIStreamImpl::setExceptionFlagPointer(bool* flag)
{
    exceptionFlag = flag;
}
