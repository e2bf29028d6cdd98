// The procedures of the macro files, handed to the engine as they come into use.
#pragma once

#include "comkit/ComObject.h"
#include "vu-ta/automation/ScriptOutline.h"

#include <oaidl.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class CScriptHost;

/// The engine looks up a name through all the names that it has been given, and so through each procedure as it
/// takes it in, which would make loading a file take time with the square of its procedures, and every call of a
/// macro the longer the more of them there are. So a procedure is given to the engine before the first code that
/// names it runs: with the statements or the macro that name it, and with those that it names in turn. A name that
/// the engine comes to only as the script runs, as in a string for `Execute`, reaches this object, one of the engine's
/// global items, which then gives the procedure to the engine and passes that first call on to it.
class ScriptLibrary final : public ComObject<IDispatch> {
public:
    explicit ScriptLibrary(CScriptHost& host) : m_host(&host) {}

    /// The text of one procedure and the line at which it begins in the engine's numbering. A later procedure of the
    /// same name takes the place of the earlier, as in the engine; where code already used it, at once.
    void add(std::wstring_view name, std::wstring code, unsigned line);
    /// For a procedure that the engine has from code given whole: one of its name from before is never given, so as
    /// not to take the place of this later one, and one from after takes its place.
    void markInUse(std::wstring_view name);
    /// Gives the engine the procedures that the code names, before the code runs.
    void giveUsedBy(std::wstring_view code);
    /// Gives it the procedure of this name, if any, and those that it names.
    void give(std::wstring_view name);
    /// Once the engine has been let go.
    void forgetHost() { m_host = nullptr; }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** type) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;

private:
    struct Procedure {
        std::wstring code;
        unsigned line = 0;
        bool given = false;
    };
    void giveFolded(std::wstring folded);

    CScriptHost* m_host;
    std::unordered_map<std::wstring, Procedure> m_procedures; ///< by the folded name
    /// Names that given code uses but no procedure has had so far, which a later file may define.
    std::unordered_set<std::wstring> m_wanted;
};
