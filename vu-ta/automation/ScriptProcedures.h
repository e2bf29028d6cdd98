// The Subs and Functions of a running script.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <vector>

struct ScriptProcedure {
    std::wstring name; ///< as the script spells it
    DISPID id = DISPID_UNKNOWN;
    bool hasParameters = false;
};

/// In the engine's order.
std::vector<ScriptProcedure> listProcedures(IDispatch& script);

/// Without arguments. The engine reports the reason of a failure to its site.
[[nodiscard]] bool callProcedure(IDispatch& script, const ScriptProcedure& procedure);
