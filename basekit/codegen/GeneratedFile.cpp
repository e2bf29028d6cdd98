/*
 * Encodes stream text as UTF-8 and replaces a file only when its bytes differ. writeGeneratedFile
 * reads the old file if the text has regions, and an Encoder then walks the units once, taking the
 * next region or source info for each marker it meets. Both lists must therefore be in the order
 * of their markers. The positions noted on the way go into a second file, through the same
 * comparison.
 */
#include "basekit/codegen/GeneratedFile.h"

#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"

#include <algorithm>
#include <span>

namespace {

// Bytes from 0x80 on travel as lone low surrogates, which no text contains.
constexpr wchar_t RawByteBase = LOW_SURROGATE_START;

bool isRawByte(wchar_t unit)
{
    return unit >= RawByteBase + 0x80 && unit <= RawByteBase + 0xFF;
}

// From the first line with the mark-up to the second. If one is missing, a fresh region follows what was found.
std::string protectedRegion(std::string_view oldFile, const std::string& markUp)
{
    std::string region;
    int markCount = 0;
    while (!oldFile.empty() && markCount < 2) {
        std::string_view line = oldFile.substr(0, oldFile.find('\n'));
        // The last line may have no line feed, so the length to remove is capped at what is left.
        oldFile.remove_prefix(std::min(line.size() + 1, oldFile.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find(markUp) != line.npos) ++markCount;
        if (markCount > 0) region.append(line).append("\r\n");
    }
    const std::string markLine = "// " + markUp + "\r\n";
    // With no mark found the result is just the two mark lines. With one, everything from it to
    // the end of the file is kept ahead of a fresh pair.
    return markCount == 2 ? region : region + markLine + markLine;
}

// The constructor does all the work. The text and the old file are only borrowed, while the two
// results are owned.
class Encoder {
public:
    Encoder(const SourceText& text, std::string_view oldFile)
        : m_oldFile(oldFile), m_regions(text.regions), m_sourceInfos(text.sourceInfos)
    {
        for (std::wstring_view rest = text.units; !rest.empty();) {
            // Both halves of a surrogate pair must be encoded together, as they form one UTF-8
            // sequence; they also count as one column.
            const std::size_t length = rest.size() > 1 && IS_SURROGATE_PAIR(rest[0], rest[1]) ? 2 : 1;
            if (rest[0] == SourceText::RegionMarker)
                addRegion();
            else if (SourceText::isSourceMarker(rest[0]))
                addLineInfo(rest[0]);
            else
                addCharacter(rest.substr(0, length));
            rest.remove_prefix(length);
        }
    }

    const std::string& content() const { return m_content; }
    const std::string& lineInfo() const { return m_lineInfo; }

private:
    void addCharacter(std::wstring_view units)
    {
        const wchar_t unit = units.front();
        if (isRawByte(unit))
            m_content += static_cast<char>(unit - RawByteBase);
        else
            appendUtf8(m_content, units);

        if (unit == L'\n') {
            ++m_line;
            m_column = 0;
        } else if (unit != L'\r') {
            ++m_column;
            if (unit == L'\t') m_column += m_column % 3;
        }
    }

    void addRegion()
    {
        if (m_regions.empty()) return;
        const std::string region = protectedRegion(m_oldFile, toUtf8(m_regions.front()));
        m_regions = m_regions.subspan(1);
        m_content += region;
        // The lines of the region are counted so that later positions match the finished file. A
        // region ends with a line break, hence column 0.
        m_line += static_cast<unsigned>(std::ranges::count(region, '\n'));
        m_column = 0;
    }

    void addLineInfo(wchar_t marker)
    {
        if (m_sourceInfos.empty()) return;
        const CISrcInfo& info = m_sourceInfos.front();
        m_sourceInfos = m_sourceInfos.subspan(1);
        const std::wstring tag = marker == SourceText::EnterMarker   ? formatText(L">%u", info.id)
                                 : marker == SourceText::LeaveMarker ? L"<-"
                                                                     : L"--0";
        const int value = marker == SourceText::OtherMarker ? info.a : info.b;
        appendUtf8(m_lineInfo, formatText(L"[%s:%d,%u,%u]\n", tag, m_column, m_line, value));
    }

    std::string_view m_oldFile;
    std::span<const std::wstring> m_regions;
    std::span<const CISrcInfo> m_sourceInfos;
    std::string m_content;
    std::string m_lineInfo;
    unsigned m_line = 1;
    unsigned m_column = 0;
};

// False means only that the file already had this content. Empty content, discarded changes and a
// failed write all give true, so the outcome has to be read from the report.
bool writeIfChanged(const std::wstring& path, const std::string& content, bool discard, StreamCloseInfo& report)
{
    // Empty content leaves an existing file as it is and creates none.
    if (content.empty()) return true;
    report.newFile = !FileSystem::existsFile(path);
    // The size is compared first, so a file of another length need not be read.
    if (FileSystem::getFileSize(path) == content.size() && FileSystem::readFile(path) == content) return false;
    if (discard) {
        report.changed = true;
        report.message = L"Changes discarded!";
        return true;
    }
    FileSystem::createDirsForFile(path);
    if (replaceFileContent(path, content))
        report.written = report.changed = true;
    else
        report.message = L"File create failed!";
    return true;
}

} // namespace

std::wstring widenBytes(std::string_view bytes)
{
    std::wstring units;
    for (const unsigned char byte : bytes)
        units += static_cast<wchar_t>(byte < 0x80 ? byte : RawByteBase + byte);
    return units;
}

std::wstring lineFileNameOf(const std::wstring& fileName)
{
    return fileName + L".cgl";
}

bool writeGeneratedFile(const std::wstring& fileName, const SourceText& text, bool discard, StreamCloseInfo& report)
{
    report = {};
    report.fileName = fileName;
    // An empty string stands for no old file or no regions, and a null value for a failed read.
    // Going on after a failed read would replace hand-written regions with empty ones.
    std::optional<std::string> oldFile = std::string();
    if (!text.regions.empty() && FileSystem::existsFile(fileName)) oldFile = FileSystem::readFile(fileName);
    if (!oldFile) {
        report.message = L"Protected regions could not be read!";
        return false;
    }
    const Encoder encoder(text, *oldFile);
    const bool isChanged = writeIfChanged(fileName, encoder.content(), discard, report);
    StreamCloseInfo lineFileReport;
    // Discarding does not extend to the line information, and its outcome does not affect the
    // result.
    writeIfChanged(lineFileNameOf(fileName), encoder.lineInfo(), false, lineFileReport);
    return isChanged;
}
