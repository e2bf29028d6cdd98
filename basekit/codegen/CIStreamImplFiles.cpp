// The stream's destinations: whole files, insertions into existing files, and the delayed writing of both.
#include "basekit/codegen/CIStreamImpl.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "basekit/codegen/PartialFileApply.h"

#include <map>
#include <utility>

namespace {

// What the streams of one generation run leave behind.
struct GenerationRun {
    bool isDelayed = false;
    std::map<std::wstring, PartialFileApply> applies;
    // Equal keys keep the order in which they were added, so a file closed twice while delayed is
    // written twice, the later text last.
    std::multimap<std::wstring, SourceText> delayedFiles;
    std::vector<StreamCloseInfo> reports;
    std::vector<std::wstring> errors;
    std::set<std::wstring> lineFiles;
} run;

void applyToFile(const std::wstring& fileName, const std::wstring& markUp, SourceText text)
{
    // The file is read only when its name is new. Later insertions cut the pieces already in
    // memory, so they build on the earlier ones.
    const auto [entry, isNew] = run.applies.try_emplace(fileName, fileName);
    PartialFileApply& target = entry->second;
    if (isNew && !target.isLoaded())
        run.errors.push_back(formatText(LR"(File open failed during parial code apply: File:"%s")", fileName));
    // A failed insertion is dropped and leaves two messages, or three if it was also the first for
    // a file that could not be loaded.
    if (target.apply(markUp, std::move(text))) return;
    run.errors.push_back(formatText(LR"(Partial code apply failed (insert location missing). File:"%s")", fileName));
    run.errors.push_back(formatText(LR"(Insert location mark up string:"%s")", markUp));
}

} // namespace

CIStreamImpl::~CIStreamImpl()
{
    // Comparing with the count at construction, not with zero, lets a stream made during stack
    // unwinding still close normally.
    if (std::uncaught_exceptions() == m_exceptionsAtStart) closeDestination();
}

bool CIStreamImpl::open(const std::wstring& fileName, eFileType type, bool formatting)
{
    // This also drops the text of a memory stream, which is why openFile takes that text out
    // first.
    close();
    m_state.fileName = fileName;
    m_state.settings.language = type == eFileType::NotSet ? languageOfFile(fileName) : type;
    m_state.settings.indents = formatting;
    m_state.writesFile = true;
    run.lineFiles.insert(lineFileNameOf(fileName));
    return true;
}

bool CIStreamImpl::open(eFileType type)
{
    closeDestination();
    m_state = initialState(type);
    return true;
}

bool CIStreamImpl::openFile(const std::wstring& fileName, const std::wstring& insertLocation)
{
    if (!m_state.fileName.empty()) close();
    // Set only after the close above, which empties the stored location.
    if (!insertLocation.empty()) m_state.insertLocation = insertLocation;
    // The location may also come from setInsertLocation. Nothing is opened here: the text stays in
    // the buffer until close passes it on.
    if (!m_state.insertLocation.empty()) {
        m_state.fileName = fileName;
        m_state.settings.language = languageOfFile(fileName);
        return true;
    }
    const SourceText earlierText = takeText();
    open(fileName, eFileType::NotSet, m_state.settings.indents);
    append(earlierText);
    return true;
}

bool CIStreamImpl::close(bool discard, StreamCloseInfo* report)
{
    // Text and destination are taken out before anything is written, so a second close finds a
    // plain memory stream and writes nothing. The settings stay.
    SourceText text = takeText();
    const std::wstring fileName = std::exchange(m_state.fileName, {});
    const std::wstring insertLocation = std::exchange(m_state.insertLocation, {});
    const bool writesFile = std::exchange(m_state.writesFile, false);
    // Insertions come before the delay check: they wait for streamDelayedStreams even when
    // delaying is off, and leave `report` untouched.
    if (!insertLocation.empty()) {
        applyToFile(fileName, insertLocation, std::move(text));
        return false;
    }
    if (!writesFile) return true;
    if (run.isDelayed) {
        run.delayedFiles.emplace(fileName, std::move(text));
        return true;
    }
    StreamCloseInfo unwanted;
    return writeGeneratedFile(fileName, text, discard, report ? *report : unwanted);
}

void CIStreamImpl::closeDestination()
{
    if (m_state.writesFile || !m_state.insertLocation.empty()) close();
}

SourceText CIStreamImpl::takeText()
{
    // The format goes with the text; otherwise the next text would start at the old block level,
    // or inside an unfinished comment.
    m_state.format = {};
    return std::exchange(m_state.text, {});
}

StreamCloseInfo CIStreamImpl::writeApplied(const std::wstring& fileName, const PartialFileApply& target)
{
    CIStreamImpl stream;
    stream.open(fileName);
    stream.setRemoveDoubleBlanks(false);
    for (const PartialFileApply::Piece& piece : target.pieces()) {
        stream.appendVerbatim(piece.bytes);
        if (!piece.insertion) continue;
        stream.append(*piece.insertion);
        // The next piece starts with the closing mark-up line, so the insertion needs a line break
        // after it.
        stream << L"\r\n";
    }
    StreamCloseInfo report;
    stream.close(false, &report);
    return report;
}

void CIStreamImpl::setDelayedStreaming(bool on, bool discard)
{
    run.isDelayed = on;
    if (!on) streamDelayedStreams(discard);
}

void CIStreamImpl::streamDelayedStreams(bool discard)
{
    // Must come first: writeApplied closes a stream, which would otherwise queue its file and
    // bring back an empty report.
    run.isDelayed = false;
    for (const auto& [fileName, target] : std::exchange(run.applies, {}))
        if (target.isLoaded()) run.reports.push_back(writeApplied(fileName, target));
    for (const auto& [fileName, text] : std::exchange(run.delayedFiles, {}))
        writeGeneratedFile(fileName, text, discard, run.reports.emplace_back());
}

void CIStreamImpl::getCloseInformation(std::vector<StreamCloseInfo>& reports)
{
    reports = std::exchange(run.reports, {});
}

unsigned CIStreamImpl::getErrorCount()
{
    return static_cast<unsigned>(run.errors.size());
}

const wchar_t* CIStreamImpl::getErrorAt(unsigned index)
{
    // The pointer holds only until the error list grows or is cleared.
    return index < run.errors.size() ? run.errors[index].c_str() : nullptr;
}

void CIStreamImpl::clearErrorList()
{
    run.errors.clear();
}

const std::set<std::wstring>& CIStreamImpl::getLineFiles()
{
    return run.lineFiles;
}

void CIStreamImpl::cleanupLineFiles()
{
    for (const std::wstring& fileName : std::exchange(run.lineFiles, {}))
        FileSystem::deleteFile(fileName);
}
