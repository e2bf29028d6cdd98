// Where the part files of a project lie, and which of them a save may write. Their names come from the project file,
// which may come from anyone.
#pragma once

#include "basekit/Export.h"
#include "objstore/CIDB.h"

#include <string>

// The full path of a file that is named relative to the folder of `projectFile`.
std::wstring resolveBeside(const std::wstring& projectFile, const std::wstring& fileName);

// Whether two paths lead to one file, under whatever names.
PLANSTORE_API bool isSameFile(const std::wstring& first, const std::wstring& second);

// The full path of an include's part file. Empty when it has no name, or names a device or the project file itself.
std::wstring locatePartFile(const std::wstring& projectFile, const std::wstring& fileName);

// A save writes only the part files that the database has read or written before, and new ones in the project's folder.
bool mayWritePartFile(const CIDB& database, const std::wstring& projectFile, const std::wstring& partFile);
