// The state of the open project. `ProjectFiles` changes it; everyone else reads it.
#pragma once

#include "config/AppConfig.h"
#include "objstore/CIDB.h"

#include <set>
#include <string>

struct ProjectSession {
    sptr<CIDB> database; ///< null while no project is open
    CIProjectSetting setting;

    bool untitled = false; ///< never saved; its document is a temporary file
    bool readOnly = false; ///< cannot be saved under its own name
    bool watchProjectFile = true;

    bool serverBound = false;
    DBUID clientId;
    std::set<DBUID> lockedItems;

    bool isOpen() const { return static_cast<bool>(database); }

    /// What the user knows the open project by: its path, or "<untitled>".
    std::wstring displayName() const { return untitled ? L"<untitled>" : database->getDocumentFileName(); }
};
