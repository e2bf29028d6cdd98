// Sets the mark by which the views know not to paint, for a scope.
#pragma once

#include "vu-ta/document/AppGlobals.h"

class [[nodiscard]] ScriptRunningScope {
public:
    explicit ScriptRunningScope(bool running) { setScriptRunning(running); }
    ScriptRunningScope(const ScriptRunningScope&) = delete;
    ScriptRunningScope& operator=(const ScriptRunningScope&) = delete;
    ~ScriptRunningScope() { setScriptRunning(m_wasRunning); }

private:
    bool m_wasRunning = isScriptRunning();
};
