// Lets other programs create the application object and script hosts in this process.
#pragma once

#include "comkit/ClassFactory.h"

#include <vector>

class AutomationHost;
class DatabaseManager;
class ScriptingEngine;

/// The classes are on offer for as long as it lives. Calls arrive through the message loop of its thread.
class [[nodiscard]] ComServer {
public:
    ComServer(AutomationHost& frame, DatabaseManager& manager, ScriptingEngine& macros);
    ComServer(const ComServer&) = delete;
    ComServer& operator=(const ComServer&) = delete;
    ~ComServer();

private:
    void publish(REFCLSID classId, ClassFactory::Creator create);

    std::vector<DWORD> m_registrations;
};
