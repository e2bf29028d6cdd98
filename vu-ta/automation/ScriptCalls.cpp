#include "vu-ta/automation/ScriptCalls.h"

#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"

ScriptCalls::ScriptCalls(DatabaseManager& manager) : m_manager(manager)
{
    setScriptCallHost(this);
}

ScriptCalls::~ScriptCalls()
{
    setScriptCallHost(nullptr);
}

HRESULT ScriptCalls::runChange(const std::function<HRESULT()>& call)
{
    // Between DisableUiUpdates and EnableUiUpdates the script has taken the calculation and the windows in hand.
    if (m_manager.areEventsSuspended()) return call();
    // Inside a macro's batch this only nests.
    const ModelChange change{AfterUpdate::KeepObject};
    return call();
}

void ScriptCalls::reportRefusal(std::wstring_view text)
{
    if (DocumentHost* const frame = m_manager.getMainFrame()) frame->writeOutput(text);
}
