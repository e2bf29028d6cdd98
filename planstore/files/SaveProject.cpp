// Saving a project: its main file with everything that is in no part file, and the part files.
#include "planstore/files/ProjectFiles.h"

#include "basekit/ErrorText.h"
#include "basekit/EventLogger.h"
#include "basekit/FileSystem.h"
#include "planstore/files/CIDBXMLHandler.h"
#include "planstore/files/PartFiles.h"
#include "planstore/model/Model.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

using ObjectSet = std::unordered_set<CIObject>;

class DistributedSave {
public:
    explicit DistributedSave(CIDB& database) : m_database(database), m_root(rootOf(database)) {}

    // Every file is attempted, whatever became of the others.
    std::vector<SaveFailure> run(const std::wstring& path, std::vector<UnwrittenPart>& unwritten)
    {
        const std::wstring& document = m_database.getDocumentFileName();
        const std::wstring mainFile = path.empty() ? document : resolveBeside(document, path);
        const bool savesBlockFileOnly = m_database.isBlockFileDocument() && isSameFile(mainFile, document);

        // The block file is built from the working copy, which must first take the changes. The XML files are written
        // from the objects, which hold them also when the working copy cannot take them: that concerns undo only, and
        // whoever commits says so. Saving under another name leaves the block file as it is.
        const bool isCommitted = m_database.commitChanges();
        if (savesBlockFileOnly) {
            if (!isCommitted) {
                noteWorkingCopyFailure();
            } else if (!m_database.save()) {
                // What the disk lost is missing in the working copy, from which the block file is built.
                if (::GetLastError() == DataLostOnDisk)
                    noteWorkingCopyFailure();
                else
                    noteFailure(document);
            }
            return m_failures;
        }
        m_savesElsewhere = !isSameFile(mainFile, document);
        if (mainFile.empty() || !m_root) return {{mainFile, errorText(ERROR_INVALID_PARAMETER)}};

        // A save that stops between two files leaves some new and the others old. Opening takes each object from the
        // first file that holds it, the main file before the parts. So the main file is written first, holding also
        // what no part file holds yet, and written again once the parts hold it: at every point each object is in a
        // file, and the objects it refers to are in the same file or an earlier one.
        const std::wstring fullPath = FileSystem::getFullPath(mainFile);
        planParts(fullPath, unwritten);
        ObjectSet arriving = objectsArrivingInParts();
        ObjectSet objects = objectsOfMainFile();
        objects.insert(arriving.begin(), arriving.end());
        if (!write(fullPath, objects)) return m_failures;
        for (Part& part : m_parts)
            writePart(part);
        if (!arriving.empty() || !m_failures.empty()) write(fullPath, objectsOfMainFile());
        return m_failures;
    }

private:
    struct Part {
        std::wstring path;
        ObjectSet objects;
        ObjectSet namedBy; // the configurations that include it
    };

    void planParts(const std::wstring& mainFile, std::vector<UnwrittenPart>& unwritten)
    {
        for (const CIConfiguration& configuration : m_root->configurations()) {
            for (const CIFileInclude& include : configuration->includes()) {
                const std::wstring path = locatePartFile(mainFile, include->getFileName());
                if (path.empty() || !mayWritePartFile(m_database, mainFile, path)) {
                    EventLogger::addEvent(EventClass::Warning, 0,
                                          L"The part file \"%s\" is not written; its objects are saved in %s",
                                          include->getFileName(), mainFile);
                    unwritten.push_back({include->getFileName(), mainFile});
                    continue;
                }
                Part& part = partAt(path);
                part.namedBy.insert(configuration);
                for (unsigned index = 0; index < include->getObjectCount(); ++index)
                    if (CIItem object = include->getObject(index)) part.objects.insert(std::move(object));
            }
        }
    }

    // Includes that name one file share it.
    Part& partAt(const std::wstring& path)
    {
        const auto known = std::ranges::find_if(m_parts, [&](const Part& part) { return isSameFile(part.path, path); });
        return known != m_parts.end() ? *known : m_parts.emplace_back(path);
    }

    void writePart(Part& part)
    {
        FileSystem::createDirsForFile(part.path);
        if (write(part.path, part.objects))
            m_database.addPartFile(part.path);
        else
            part.objects.clear(); // which leaves them to the main file
    }

    // The objects that a part file is to hold which it does not hold now, as it lies on the disk.
    ObjectSet objectsArrivingInParts() const
    {
        ObjectSet arriving;
        for (const Part& part : m_parts) {
            CIDBXMLHandler handler{*ModelObject::of(m_root.get())};
            std::unordered_set<DBUID> held;
            if (FileSystem::existsFile(part.path) && handler.parseFile(part.path))
                for (const DBUID& id : handler.listedIds())
                    held.insert(id);
            // A part file holds only children of the root.
            for (const CIObject& object : part.objects)
                if (object->getParent() == m_root && !held.contains(object->getUID())) arriving.insert(object);
        }
        return arriving;
    }

    bool isInPart(const CIObject& object) const
    {
        return std::ranges::any_of(m_parts, [&](const Part& part) { return part.objects.contains(object); });
    }

    // Adds the object, and whatever opening the project would find through it.
    void addReachable(const CIObject& object, ObjectSet& reachable) const
    {
        if (!reachable.insert(object).second) return;
        for (const Part& part : m_parts) {
            if (!part.namedBy.contains(object)) continue;
            for (const CIObject& held : part.objects)
                addReachable(held, reachable);
        }
    }

    ObjectSet objectsOfMainFile() const
    {
        ObjectSet objects;
        ObjectSet reachable;
        const auto keep = [&](const CIObject& object) {
            objects.insert(object);
            addReachable(object, reachable);
        };
        for (unsigned list = 0; list < m_root->getChildListCount(); ++list)
            for (unsigned index = 0; index < m_root->getChildListSize(list); ++index)
                if (const CIObject child = m_root->getChildListItem(list, index); child && !isInPart(child))
                    keep(child);

        // A configuration that is only in the part file which it names itself would never be found again.
        for (const CIConfiguration& configuration : m_root->configurations())
            if (!reachable.contains(configuration)) keep(configuration);
        return objects;
    }

    bool write(const std::wstring& path, const ObjectSet& objects)
    {
        m_database.releaseKeptObjects();
        for (const CIObject& object : objects)
            m_database.keepObject(object.get());
        const bool written = m_database.exportXML(path);
        m_wroteAny = m_wroteAny || written;
        if (!written) noteFailure(path);
        m_database.releaseKeptObjects();
        return written;
    }

    // What the user can do about a file that cannot be written, also for the part files that the plan sends elsewhere.
    void noteFailure(const std::wstring& path)
    {
        const DWORD error = ::GetLastError();
        const std::wstring reason = lastErrorText();
        const wchar_t* remedy = L"Save the plan elsewhere with Save As.";
        if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
            remedy = L"Free space on that disk and save again, or save the plan elsewhere with Save As.";
        else if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
            remedy = L"The file or its folder may not be written: save the plan elsewhere with Save As.";
        m_failures.push_back({path, formatText(L"%s\n%s", reason, remedy)});
    }

    // The plan itself is untouched, and what the user can do about it is another save: here once the disk takes the
    // changes, or elsewhere, which is all that is left once the disk has lost what it had taken.
    void noteWorkingCopyFailure()
    {
        const bool isLost = ::GetLastError() == DataLostOnDisk;
        const std::wstring reason = lastErrorText();
        m_failures.push_back(
            {workingCopyOf(m_database),
             formatText(isLost ? L"%s\nThe changes are kept in memory, but the plan can no longer be saved from this "
                                 L"working copy. Save it elsewhere with Save As."
                               : L"%s\nThe changes are kept in memory. Free space on that disk and save again, or save "
                                 L"the plan elsewhere with Save As.",
                        reason)});
    }

public:
    /// A Save As that wrote nothing has left the project's own files, and whether they hold its changes, as they were.
    bool changedNothing() const { return m_savesElsewhere && !m_wroteAny; }

private:
    CIDB& m_database;
    CIRoot m_root;
    std::vector<Part> m_parts;
    std::vector<SaveFailure> m_failures;
    bool m_savesElsewhere = false;
    bool m_wroteAny = false;
};

} // namespace

bool saveDistributedDatabase(CIDB* database, const std::wstring& path, std::vector<SaveFailure>* failures,
                             std::vector<UnwrittenPart>* unwritten)
{
    if (!database) return false;
    std::vector<UnwrittenPart> skipped;
    DistributedSave save{*database};
    const std::vector<SaveFailure> failed = save.run(path, skipped);
    if (unwritten) unwritten->insert(unwritten->end(), skipped.begin(), skipped.end());
    if (failed.empty()) return true;
    if (!save.changedNothing()) database->markSaveFailed();
    if (failures) failures->insert(failures->end(), failed.begin(), failed.end());
    return false;
}
