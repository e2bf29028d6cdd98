// Creating, opening and saving projects, and reading one from the clipboard.
#pragma once

#include "basekit/Export.h"
#include "basekit/SaxReader.h"
#include "basekit/sptr.h"
#include "objstore/CIDB.h"
#include "planstore/model/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

// The "Version" of new projects.
constexpr unsigned ProjectDataVersion = 260;

struct SaveFailure {
    std::wstring path;
    std::wstring reason;
};

// A part file that a save does not write, as the project file names it, and the file that got its objects instead.
struct UnwrittenPart {
    std::wstring fileName;
    std::wstring savedIn;
};

// A project that holds nothing but its root. Without a path it lives in memory; with one, that file is written as XML
// and opened. Null when it cannot be written.
[[nodiscard]] PLANSTORE_API sptr<CIDB> createZintraDb(const std::wstring& path = {});

// Opens a block file, or an XML project together with its part files; readOnly matters only to the first. Null on
// failure, and `errors` is replaced if, and only if, XML could not be read, or the working copy could not be made or
// filled, which an error at line 0 names with the reason. No file of the project is written.
[[nodiscard]] PLANSTORE_API sptr<CIDB> openZintraDb(const std::wstring& path, bool readOnly,
                                                    std::vector<ParseErrorInfo>& errors);

// The same, except that what was read from XML stays pending, and undo unrecorded, until `storeOpenedProject`: the
// caller's changes meanwhile (repairs, the first calculation) then reach the working copy in the same writing, and
// count as part of what was read. A block file is opened as by `openZintraDb`.
[[nodiscard]] PLANSTORE_API sptr<CIDB> openZintraDbPending(const std::wstring& path, bool readOnly,
                                                           std::vector<ParseErrorInfo>& errors);

// Writes what is pending since `openZintraDbPending` to the working copy as the project's state when opened, which is
// no step to undo. False, with the reason in `errors`, when the working copy cannot take it; a block file's changes
// are left to the caller's commit.
[[nodiscard]] PLANSTORE_API bool storeOpenedProject(CIDB& database, std::vector<ParseErrorInfo>& errors);

// Reads one XML file and leaves its part files alone. Its references count at their targets only after
// CIDB::resolveDeferredLinks.
[[nodiscard]] PLANSTORE_API sptr<CIDB> openZintraObjstore(const std::wstring& path,
                                                          std::vector<ParseErrorInfo>& errors);

// Merges the include's part file into the project and lists its configurations and stored objects in the include.
// False when the file is missing or cannot be read.
[[nodiscard]] PLANSTORE_API bool addFileToZintraDb(CIDB* database, const CIFileInclude& include);

// Saves the project as XML, its part files beside it, to `path` or else to its own document. A block-file project
// saves its block file, or when `path` names another file only that, as XML. Each file is replaced whole or left as it
// was; after false the project counts as modified, and `failures` has gained the files that could not be written.
// `unwritten` gains the part files that the save may not write (`mayWritePartFile`), whatever it returns.
[[nodiscard]] PLANSTORE_API bool saveDistributedDatabase(CIDB* database, const std::wstring& path = {},
                                                         std::vector<SaveFailure>* failures = nullptr,
                                                         std::vector<UnwrittenPart>* unwritten = nullptr);

// The file in which the database keeps its objects while it is open; empty for one that lives in memory.
PLANSTORE_API std::wstring workingCopyOf(const CIDB& database);

// The project that CIDB::copyToClipboard placed, in memory, with its references not yet counted at their targets.
// Null when the clipboard holds no such data, or data that cannot be read in full.
[[nodiscard]] PLANSTORE_API sptr<CIDB> loadDatabaseFromClipboard(HWND owner, UINT format);
