#include "vu-ta/automation/ScriptCalls.h"

#include "basekit/Text.h"
#include "comkit/ErrorInfo.h"
#include "planstore/model/Refusals.h"
#include "vu-ta/automation/AutomationHost.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/server/LockRecord.h"

ScriptCalls::ScriptCalls(DatabaseManager& manager, const AutomationHost& frame) : m_manager(manager), m_frame(frame)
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
    // Inside a macro's batch this only nests. A change that cannot be stored for Undo stays in the plan, kept in
    // memory, and the Output pane says so: the call has done what it says, and what it made is the script's to go on
    // with.
    const ModelChange change{AfterUpdate::KeepObject};
    return call();
}

// A dialog that edits the plan at once makes its whole run one step, which it takes back when it is cancelled, and an
// exchange with the server reopens the project: a change that came in meanwhile would be lost, though it had succeeded.
std::wstring ScriptCalls::whyChangeMustWait()
{
    return m_frame.isProjectInUse() ? whyBusy() : std::wstring();
}

void ScriptCalls::reportRefusal(std::wstring_view text)
{
    if (DocumentHost* const frame = m_manager.getMainFrame()) frame->writeOutput(text);
}

std::wstring ScriptCalls::lockHolderOf(const CIObject& object)
{
    return describeLockHolder(object);
}

// An exchange with the server reopens the client file, whose objects keep their ids.
std::optional<CIObject> ScriptCalls::findAgain(std::wstring_view file, const DBUID& id)
{
    const sptr<CIDB> database = m_manager.getDatabase();
    if (!database || !equalsNoCase(database->getDocumentFileName(), file)) return {};
    return database->getObject(id);
}
