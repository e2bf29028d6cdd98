// Copies of whole projects: merging one into another, and making a shared project of a plain one and back.
#pragma once

#include "objstore/CIDB.h"
#include "vu-ta/document/server/ServerResult.h"

#include <cstdint>
#include <string>
#include <vector>

/// Null when the file is no project.
[[nodiscard]] sptr<CIDB> openProjectFile(const std::wstring& path);

/// Writes the project as one XML file, whatever its own form. A block file would ignore the object cache, and part
/// files do not travel between client and server.
[[nodiscard]] bool saveAsOneFile(CIDB& database, const std::wstring& path);

/// Makes `to` save the version that `from` has of these objects and of all below them; `from` must stay open until
/// then. This is the only way in which two projects merge. Ids that `from` does not hold are skipped.
void cacheObjects(CIDB& from, CIDB& to, const std::vector<DBUID>& ids);

/// The same for all that the client of `from` has locked.
void cacheLockedObjects(CIDB& from, CIDB& to);

/// An object that let go of references, and the objects that they named.
struct LetGo {
    /// The task or resource that the object is part of, such as the task of a link.
    CIObject holder;
    std::wstring name;
    std::vector<DBUID> targets;
};

/// Lets go of each reference that names an object which a save of the database would not hold: another client may
/// have deleted what a locked object refers to. Gives the objects that let go.
std::vector<LetGo> letGoOfWhatTheFileLacks(CIDB& database);

/// Of the object and all below it as a project file holds them, so that a version read from one file can be told from
/// another. Zero when the object cannot be written.
std::uint64_t fingerprintOf(const CIObject& object);
/// The same with the object's own lock record left out, which differs between the files of a send.
std::uint64_t contentFingerprintOf(const CIObject& object);

/// Never overwrites. Neither file may be open.
[[nodiscard]] ServerResult createServerFile(const std::wstring& localPath, const std::wstring& serverPath);

/// Writes the client file, which must not be open, without its binding and locks. Refuses the client file and its
/// server file as the target, and any project that is in use. After a failure the target is as it was.
[[nodiscard]] bool createUnboundCopy(const std::wstring& localPath, const std::wstring& targetPath);
