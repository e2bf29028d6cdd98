// Creating projects, and reading them from their files or the clipboard.
#include "planstore/files/ProjectFiles.h"

#include "basekit/Clipboard.h"
#include "basekit/ErrorText.h"
#include "basekit/EventLogger.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "objstore/MemBlockFile.h"
#include "planstore/files/CIDBXMLHandler.h"
#include "planstore/files/PartFiles.h"
#include "planstore/model/Factory.h"
#include "planstore/model/Model.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// The root is made here because insertInto copies the document's root attributes onto
// database.getRoot() and hangs its children there. Nothing is committed yet, so the caller has to
// do that.
sptr<CIDB> createWithRoot(const std::wstring& path, unsigned version)
{
    sptr<CIDB> database = createObjectDB(path, createFactory().get());
    if (!database) return {};
    database->setVersion(version);
    database->setRoot(database->createObject(eCIObjectType::Root).get());
    return database;
}

// Merges part files into one project, each at most once.
class PartFileMerger {
public:
    // Absent is tolerated by mergeAll, which goes on with the next include, whereas Unreadable
    // ends it. For addFileToZintraDb both are failures.
    enum class Outcome { Merged, Absent, Unreadable };

    explicit PartFileMerger(CIDB& database) : m_database(database) {}

    Outcome merge(CIIFileInclude& include)
    {
        const std::wstring path = locatePartFile(m_database.getDocumentFileName(), include.getFileName());
        if (path.empty() || !FileSystem::existsFile(path)) {
            // When no path could be worked out, the log names the file as the include spells it,
            // as there is nothing better to show.
            EventLogger::addEvent(EventClass::ParseError, 0, L"Parse of file %s failed (error = %s)",
                                  path.empty() ? include.getFileName() : path, L"There is no such part file.");
            return Outcome::Absent;
        }
        // A second include of the same file finds the existing Part, so nothing is parsed or
        // inserted again and the same objects are appended to that include too.
        const auto known =
            std::ranges::find_if(m_merged, [&](const Part& part) { return isSameFile(part.path, path); });
        const Part* part = known != m_merged.end() ? &*known : read(path);
        if (!part) return Outcome::Unreadable;
        // The ids come from the document, not from what was inserted. An object left out because
        // its id was taken is thus looked up under that id, and the include gets the one the
        // database already holds.
        for (const DBUID& id : part->objects)
            include.appendObject(CIItem{m_database.getObject(id)});
        return Outcome::Merged;
    }

    // Also follows the configurations that the part files bring.
    [[nodiscard]] bool mergeAll()
    {
        for (const CIConfiguration& configuration : rootOf(m_database)->configurations())
            for (const CIFileInclude& include : configuration->includes())
                if (merge(*include) == Outcome::Unreadable) return false;
        return true;
    }

    const std::vector<ParseErrorInfo>& getErrors() const { return m_errors; }

private:
    // The objects are those in the lists directly below the document's root; what is nested deeper
    // comes along with them and is not listed.
    struct Part {
        std::wstring path;
        std::vector<DBUID> objects;
    };

    // The result points into m_merged, so it holds only until the next read appends a part. A
    // failed parse returns before anything is inserted.
    const Part* read(const std::wstring& path)
    {
        const CIObject root = m_database.getRoot();
        // The root is passed as it stands after the parts merged so far. A single child that it
        // already has is then accepted from the file only under the same id; with another id the
        // parse fails.
        CIDBXMLHandler handler{*ModelObject::of(root.get())};
        if (!handler.parseFile(path)) {
            m_errors = handler.getErrors();
            // Positions in these errors count within the part file, so each text gets that file's
            // path in front; the caller only knows the main one.
            for (ParseErrorInfo& error : m_errors)
                error.text = formatText(L"%s: %s", path, error.text);
            return nullptr;
        }
        // A save would leave nothing of a whole project but the include's objects.
        if (!handler.repeatsProject()) m_database.addPartFile(path);
        m_merged.push_back({path, handler.insertInto(m_database)});
        return &m_merged.back();
    }

    CIDB& m_database;
    std::vector<Part> m_merged;
    std::vector<ParseErrorInfo> m_errors;
};

enum class Extent { MainFile, WithPartFiles };

// Said in place of a parse error, at line 0. `format` takes the file and the reason.
// With what the user can do about it, for a reason that the user can act on.
ParseErrorInfo workingCopyFailure(std::wstring_view format, const std::wstring& file)
{
    // Taken before any other call, since later ones may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    std::wstring text = formatText(format, file, lastErrorText());
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        text += L" Free space on that disk and open the plan again.";
    else if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
        text += L" Its folder may not be written: give it write access and open the plan again.";
    return {0, 0, std::move(text)};
}

// Leaves all that was read pending, with undo not recorded, until `storeOpenedProject`.
sptr<CIDB> readXmlProject(const std::wstring& path, Extent extent, std::vector<ParseErrorInfo>& errors)
{
    if (!FileSystem::existsFile(path)) return {};
    CIDBXMLHandler handler;
    // The whole document is parsed before a database is created, so malformed XML leaves no
    // working copy behind.
    if (!handler.parseFile(path)) {
        errors = handler.getErrors();
        return {};
    }
    sptr<CIDB> database = createWithRoot(path, handler.getVersion());
    if (!database) {
        errors = {workingCopyFailure(L"No working copy could be made in the folder \"%s\": %s",
                                     FileSystem::getTempFileName(L"", {}))};
        return {};
    }

    // Both are off before the first insertion, so loading is neither recorded for undo nor
    // announced. Notification returns at the end of this function, undo only after the commit in
    // storeOpenedProject.
    database->enableUndo(false);
    database->enableChangeNotification(false);
    handler.insertInto(*database);
    // Part files can follow only now, because the includes naming them are themselves objects that
    // the main file has just brought in.
    if (extent == Extent::WithPartFiles) {
        PartFileMerger merger{*database};
        if (!merger.mergeAll()) {
            errors = merger.getErrors();
            return {};
        }
        // Resolving commits, which the bracket leaves to the caller.
        database->beginUpdate();
        // Insertion merely notes each reference by its ids. Resolving waits until all parts are
        // in, so that a reference from one file can find its target in another.
        std::ignore = database->resolveDeferredLinks();
        database->endUpdate();
    }
    database->enableChangeNotification(true);
    database->addMonitoredFile(path);
    return database;
}

sptr<CIDB> openXmlProject(const std::wstring& path, Extent extent, std::vector<ParseErrorInfo>& errors)
{
    sptr<CIDB> database = readXmlProject(path, extent, errors);
    return database && storeOpenedProject(*database, errors) ? database : nullptr;
}

} // namespace

sptr<CIDB> createZintraDb(const std::wstring& path)
{
    sptr<CIDB> database = createWithRoot(path, ProjectDataVersion);
    if (!database || path.empty()) return database;
    if (!database->exportXML()) return {};
    std::vector<ParseErrorInfo> errors;
    // The caller gets a second database, read back from the file just exported. Parse errors stay
    // in the local list, so a failure shows only as null.
    return openZintraObjstore(path, errors);
}

sptr<CIDB> openZintraDb(const std::wstring& path, bool readOnly, std::vector<ParseErrorInfo>& errors)
{
    sptr<CIDB> database = openZintraDbPending(path, readOnly, errors);
    return database && storeOpenedProject(*database, errors) ? database : nullptr;
}

sptr<CIDB> openZintraDbPending(const std::wstring& path, bool readOnly, std::vector<ParseErrorInfo>& errors)
{
    // Whatever is not a binary file is read as XML, and readOnly plays no part there. That result
    // is still uncommitted and needs storeOpenedProject before use.
    if (!checkForBinaryFile(path)) return readXmlProject(path, Extent::WithPartFiles, errors);
    sptr<CIDB> database = openObjectDB(path, createFactory().get(), readOnly);
    // A damaged file is the file's fault; otherwise its copy to work in could not be made, as on a full disk. A
    // read-only file is worked on where it is.
    if (!database && !readOnly && GetLastError() != ERROR_FILE_CORRUPT)
        errors = {workingCopyFailure(L"The working copy \"%s\" could not be written: %s",
                                     MemBlockFile::getTempFileName(FileSystem::getFullPath(path)))};
    // A file that opens but has no root counts as a failure as well, and adds no entry to the
    // errors.
    return database && rootOf(*database) ? database : nullptr;
}

bool storeOpenedProject(CIDB& database, std::vector<ParseErrorInfo>& errors)
{
    // A block file has its objects in the working store from the start.
    if (database.isBlockFileDocument()) return true;
    // If the commit fails, undo stays off and the errors are replaced by a single entry about the
    // working copy.
    if (!database.commitChanges()) {
        errors = {workingCopyFailure(L"The working copy \"%s\" could not be written: %s", workingCopyOf(database))};
        return false;
    }
    database.enableUndo(true);
    return true;
}

std::wstring workingCopyOf(const CIDB& database)
{
    const std::wstring& storage = database.getStorageFileName();
    // An empty storage name is passed back empty instead of being made into a full path.
    return storage.empty() ? storage : MemBlockFile::getTempFileName(FileSystem::getFullPath(storage));
}

sptr<CIDB> openZintraObjstore(const std::wstring& path, std::vector<ParseErrorInfo>& errors)
{
    // Includes stay unmerged and their part files unread, but the project is committed and has
    // undo enabled on return.
    return openXmlProject(path, Extent::MainFile, errors);
}

bool addFileToZintraDb(CIDB* database, const CIFileInclude& include)
{
    if (!database || !include || !rootOf(*database)) return false;
    // The merger is new for each call and remembers no earlier parts, so a file merged before is
    // parsed again; objects whose ids are taken are left out. The commit is reached only after a
    // successful merge.
    return PartFileMerger{*database}.merge(*include) == PartFileMerger::Outcome::Merged && database->commitChanges();
}

sptr<CIDB> loadDatabaseFromClipboard(HWND owner, UINT format)
{
    const std::optional<std::string> data = readClipboardData(owner, format);
    CIDBXMLHandler handler;
    // Clipboard memory may be larger than the text in it, so parsing stops at the first zero byte:
    // of 48 bytes with a zero at offset 40, the first 40 are parsed. Without a zero, find gives
    // npos and substr takes everything.
    if (!data || !handler.parseBytes(std::string_view{*data}.substr(0, data->find('\0')))) return {};
    sptr<CIDB> database = createWithRoot({}, 0);
    if (!database) return {};
    handler.insertInto(*database);
    return database->commitChanges() ? database : nullptr;
}
