// What the program does around the calls that scripts make on the objects of the plan, from macros and other programs.
#pragma once

#include "planauto/PlanAuto.h"

class AutomationHost;
class DatabaseManager;

/// Serves the objects' calls while it lives. A call that changes the plan is one undo step, with one calculation and
/// one update of the windows after it, as a command is: a call from another program arrives on its own, outside any
/// macro's batch.
class ScriptCalls final : public ScriptCallHost {
public:
    ScriptCalls(DatabaseManager& manager, const AutomationHost& frame);
    ScriptCalls(const ScriptCalls&) = delete;
    ScriptCalls& operator=(const ScriptCalls&) = delete;
    ~ScriptCalls();

    HRESULT runChange(const std::function<HRESULT()>& call) override;
    std::wstring whyChangeMustWait() override;
    void reportRefusal(std::wstring_view text) override;
    std::wstring lockHolderOf(const CIObject& object) override;
    std::optional<CIObject> findAgain(std::wstring_view file, const DBUID& id) override;

private:
    DatabaseManager& m_manager;
    const AutomationHost& m_frame;
};
