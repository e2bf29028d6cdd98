// What ties a client file to its server file, and the scheme version that both have to share.
#pragma once

#include "objstore/CIDB.h"
#include "planstore/model/Model.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The null id for a project that is bound to no server file.
DBUID getClientId(const CIRoot& root);

/// Tells one state of a server file from another.
struct ServerFileStamp {
    unsigned size = 0;
    unsigned timeHigh = 0;
    unsigned timeLow = 0;

    bool operator==(const ServerFileStamp&) const = default;
};

[[nodiscard]] std::optional<ServerFileStamp> readServerFileStamp(const std::wstring& path);

/// The stamp that the server file had when this client last read or wrote it.
ServerFileStamp getServerFileStamp(const CIRoot& root);

void setServerFileStamp(const CIRoot& root, const ServerFileStamp& stamp);

/// Records the file's present stamp in the root. False, with nothing changed, when the file cannot be read.
[[nodiscard]] bool storeServerFileInfo(const CIRoot& root, const std::wstring& path);

/// How many times the client has changed the server file, as far as the project knows: the server file counts every
/// change, and a client file has the counts of the server file that it was last made from. None for a project from
/// before the counts, or for a client that has changed nothing yet.
[[nodiscard]] std::optional<unsigned> getSendCount(const CIRoot& root, const DBUID& client);
void setSendCount(const CIRoot& root, const DBUID& client, unsigned count);
/// The counts of every client that the project knows of.
[[nodiscard]] std::map<DBUID, unsigned> getSendCounts(const CIRoot& root);

/// What the last job of a client that changed the server file noted there about itself, so that the note goes wherever
/// the server file goes. Empty when there is none; an empty text removes it.
[[nodiscard]] std::wstring getClientNote(const CIRoot& root, const DBUID& client);
void setClientNote(const CIRoot& root, const DBUID& client, std::wstring_view text);
/// A client file needs none of them.
void removeClientNotes(const CIRoot& root);

/// Makes `to`, a copy of the server file, act as the client file `from`.
void copyServerBinding(CIDB& from, CIDB& to);

/// Brings a project of any older scheme to ProjectDataVersion.
void updateDatabaseScheme(CIDB& database);

/// "01.04" for 0x104.
std::wstring formatScheme(unsigned version);
