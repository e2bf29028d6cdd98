#include "vu-ta/automation/ScriptCalls.h"

#include "basekit/Text.h"
#include "comkit/ErrorInfo.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/server/LockRecord.h"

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
    HRESULT result = S_OK;
    {
        // Inside a macro's batch this only nests.
        const ModelChange change{AfterUpdate::KeepObject};
        result = call();
    }
    // A change that is kept in memory only has to tell the script so, which would otherwise take it for done.
    const std::wstring& failure = m_manager.getCommitFailure();
    return SUCCEEDED(result) && !failure.empty() ? failWith(failure, __uuidof(IDispatch)) : result;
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
