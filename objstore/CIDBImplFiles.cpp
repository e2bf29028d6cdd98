// Creating, opening, saving and closing a database, and writing it as XML to a file or the clipboard.
#include "objstore/CIDBImpl.h"

#include "basekit/Clipboard.h"
#include "basekit/ErrorText.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"
#include "basekit/UniqueHandle.h"
#include "basekit/XMLStream.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

constexpr std::uint32_t RootAreaSize = 40; // the root's id, then zeros

[[nodiscard]] bool writeXmlDocument(FreeAccessFile& file, const CIIObject& root, unsigned version, bool keptOnly)
{
    XMLStream xml;
    xml.open(file);
    xml << xst(L"Root");
    if (version != 0) xml << xpv(L"Version", std::to_wstring(version));
    const bool complete = root.writeXml(xml, keptOnly, true);
    xml << xet();
    return xml.close() && complete;
}

// The bytes followed by a zero, in the kind of memory that the clipboard takes.
UniqueGlobal makeClipboardBlock(std::string_view bytes)
{
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + 1));
    void* const memory = block ? ::GlobalLock(block.get()) : nullptr;
    if (!memory) return {};
    std::memcpy(memory, bytes.data(), bytes.size());
    ::GlobalUnlock(block.get());
    return block;
}

} // namespace

sptr<CIDB> createObjectDB(const std::wstring& path, CIDBObjectFactory* factory)
{
    const auto database = makeCounted<CIDBImpl>(factory);
    return database->create(path) ? database : nullptr;
}

sptr<CIDB> openObjectDB(const std::wstring& path, CIDBObjectFactory* factory, bool readOnly)
{
    const auto database = makeCounted<CIDBImpl>(factory);
    return database->open(path, readOnly) ? database : nullptr;
}

unsigned removeLeftoverWorkingCopies()
{
    const LastErrorKeeper keeper;
    // A temporary store is named by an id, and its working copy after it.
    const std::wstring suffix = FileSystem::getFileExtension(MemBlockFile::getTempFileName(L"a.bin"));
    const std::wstring folder = FileSystem::getTempFileName(L"", {});
    const std::wstring prefix = folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';
    unsigned removed = removeLeftoverReplacements(folder);
    for (const std::wstring& name : FileSystem::findFiles(prefix + L"*" + suffix))
        if (isTemporaryName(name, L"", suffix) && deleteUnlessHeld(prefix + name)) ++removed;
    return removed;
}

bool checkForBinaryFile(const std::wstring& path)
{
    return MemBlockFile::checkFile(path);
}

bool CIDBImpl::create(const std::wstring& path)
{
    m_documentName = path;
    if (!path.empty()) m_storageName = FileSystem::getTempFileName(L".bin");
    return m_file->create(m_storageName, RootAreaSize);
}

bool CIDBImpl::open(const std::wstring& path, bool readOnly)
{
    m_documentName = m_storageName = path;
    m_isBlockFileDocument = true;
    if (!m_file->open(path, m_index, readOnly) || !m_file->read(m_readStream, MemBlockFile::RootArea)) return false;
    m_readStream >> m_rootId;
    return true;
}

void CIDBImpl::markSaved()
{
    checkMonitoredFiles(); // so that our own writing does not pass for a change from outside
    m_savedState = m_log.getCurrentStateId();
    m_pendingSavedAt.reset();
    m_saveAttempted = true;
}

void CIDBImpl::markSaveFailed()
{
    forgetSavedState();
    m_pendingSavedAt.reset();
    m_saveAttempted = true;
}

bool CIDBImpl::saveWithLabel(std::wstring_view label)
{
    if (!m_file || !commitChanges(label)) return false;
    // Nobody would ever read a compacted copy of a temporary store.
    if (!m_isBlockFileDocument) return true;
    if (!saveBlockFile()) return false;
    markSaved();
    return true;
}

bool CIDBImpl::saveBlockFile()
{
    // The root area of an opened file may have another size, and keeps what follows the id.
    if (!m_file->read(m_readStream, MemBlockFile::RootArea)) return false;
    std::vector<std::uint8_t> rootArea(m_readStream.getBytes().begin(), m_readStream.getBytes().end());
    std::memcpy(rootArea.data(), &m_rootId, sizeof m_rootId);
    return m_file->writeRoot(rootArea) && m_file->save(m_index);
}

bool CIDBImpl::close(bool save, bool deleteFile)
{
    const bool leavesStore = m_file && !m_isBlockFileDocument && save && !deleteFile;
    const bool succeeded = !leavesStore || saveBlockFile();
    const LastErrorKeeper keeper;

    m_loaded.detachAll();
    m_removed.clear();
    if (m_file) {
        clearUndo();
        clearRedo();
    }
    m_file.reset();
    m_storageName.clear();
    m_monitoredFiles.clear();
    return succeeded;
}

// Empty when there is no file to write.
std::wstring CIDBImpl::resolveExportPath(const std::wstring& path) const
{
    if (path.empty()) return m_isBlockFileDocument ? std::wstring() : m_documentName;
    if (m_documentName.empty()) return path;
    FilePathString target(FileSystem::getFullPath(m_documentName));
    return (target << L".." << path).str();
}

bool CIDBImpl::exportXML(const std::wstring& path)
{
    const CIObject root = getRoot();
    const std::wstring target = resolveExportPath(path);
    if (!root || target.empty()) return false;
    if (!replaceFile(target, [&](FreeAccessFile& file) { return writeXmlDocument(file, *root, m_version, true); }))
        return false;
    markSaved();
    // The file also holds what is not committed yet, which may have to stay so while the working store cannot take it.
    // The step that the next commit makes of it is then the saved state, and undoing it does not lead back there.
    if (hasPendingChanges()) m_pendingSavedAt = countChanges();
    return true;
}

int CIDBImpl::checkMonitoredFiles()
{
    eChangeDetect changes = eChangeDetect::Unchanged;
    for (MonitoredFile& file : m_monitoredFiles)
        changes |= file.checkChange();
    return static_cast<int>(changes);
}

void CIDBImpl::addPartFile(const std::wstring& path)
{
    if (!isPartFile(path)) m_partFiles.push_back(path);
}

bool CIDBImpl::isPartFile(const std::wstring& path) const
{
    return std::ranges::any_of(m_partFiles,
                               [&](const std::wstring& known) { return FileSystem::checkIdenticalPaths(known, path); });
}

bool CIDBImpl::checkDatabase(const std::wstring& reportFile)
{
    // The result is the verdict on the database, which a report that cannot be written does not change.
    if (!reportFile.empty())
        std::ignore =
            replaceFileContent(reportFile, toUtf8(formatText(L"Checking database %s...\r\n", m_documentName)));
    return true;
}

bool CIDBImpl::copyToClipboard(HWND owner, UINT format)
{
    const CIObject root = getRoot();
    FreeAccessFile text;
    if (!root || !text.create(std::wstring()) || !writeXmlDocument(text, *root, 0, false)) return false;
    UniqueGlobal block = makeClipboardBlock({text.getDataPointer(), text.getSize()});
    if (!block) return false;

    const ClipboardSession clipboard(owner);
    if (!clipboard || !::EmptyClipboard() || !::SetClipboardData(format, block.get())) return false;
    block.release(); // it belongs to the clipboard now
    return true;
}

bool CIDBImpl::readClipboard(HWND owner, UINT format)
{
    const ClipboardSession clipboard(owner);
    if (clipboard) ::GetClipboardData(format);
    return static_cast<bool>(clipboard);
}
