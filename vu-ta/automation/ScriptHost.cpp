/*
 * Hosts a Windows script engine: it starts the engine, lends it objects by name, feeds it code and
 * collects the errors it reports. The host is the engine's site, so calls go both ways: while code
 * is parsed or an item is added, the engine may call back for an item, a window or to report an
 * error. An engine must have been created before items or code can be added. Syntax checks use a
 * second engine of the same class, made on demand, whose errors arrive at the same site. Since
 * script code can itself release the engine, calls that may run it hold references of their own.
 */
#include "vu-ta/automation/ScriptHost.h"

#include "basekit/ScopedValue.h"
#include "comkit/Bstr.h"
#include "comkit/ExceptionInfo.h"
#include "comkit/Variant.h"
#include "vu-ta/automation/ScriptLibrary.h"

#include <olectl.h>

namespace {

// The engine makes the item's name usable in scripts, looks to it for events, and lets its members
// be called without the name before them.
constexpr DWORD NamedItemFlags = SCRIPTITEM_ISVISIBLE | SCRIPTITEM_ISSOURCE | SCRIPTITEM_GLOBALMEMBERS;

// A null BSTR stands for an empty string by COM convention, while the engine and the string
// classes need a real pointer.
const wchar_t* orEmpty(const wchar_t* text)
{
    return text ? text : L"";
}

// Flattens all results to two, S_FALSE for instance to S_OK. The details of a script error come
// separately, through `OnScriptError`.
HRESULT successOf(HRESULT result)
{
    return SUCCEEDED(result) ? S_OK : E_FAIL;
}

// An enumerator over nothing, for a caller that insists on a list of connection points where the
// host has none.
class NoConnectionPoints final : public ComObject<IEnumConnectionPoints> {
public:
    [[nodiscard]] static HRESULT create(IEnumConnectionPoints** points)
    {
        if (!points) return E_POINTER;
        *points = nullptr;
        return guardComCall([&] {
            *points = makeComObject<NoConnectionPoints>().detach();
            return S_OK;
        });
    }

    STDMETHODIMP Next(ULONG count, IConnectionPoint**, ULONG* fetched) override
    {
        // The count is optional in COM when one element is asked for, hence the test for null.
        if (fetched) *fetched = 0;
        return Skip(count);
    }
    // S_FALSE says that fewer elements were there than asked for, which holds for any count but 0.
    STDMETHODIMP Skip(ULONG count) override { return count == 0 ? S_OK : S_FALSE; }
    STDMETHODIMP Reset() override { return S_OK; }
    // There is no position to copy, so a fresh enumerator equals this one.
    STDMETHODIMP Clone(IEnumConnectionPoints** points) override { return create(points); }
};

/// The engine reports every compilation error as a failed call, without a description.
constexpr HRESULT SyntaxError = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 1002);

// Each part is asked for separately, and one that the engine cannot supply keeps its default, so a
// partial report still yields an error to show.
ScriptError readError(IActiveScriptError& reported, bool compiling)
{
    ScriptError error;
    DWORD context = 0;
    ULONG line = 0;
    LONG column = 0;
    // The line stays unset when the position is unknown, which readers of the error must tell from
    // a line number.
    if (reported.GetSourcePosition(&context, &line, &column) == S_OK) error.line = line;
    if (UniqueBstr text; reported.GetSourceLineText(text.put()) == S_OK) error.sourceLine = textOf(text.get());
    if (ExceptionInfo exception; reported.GetExceptionInfo(&exception) == S_OK) {
        // An object may postpone filling in its texts until they are wanted; they must be fetched
        // before the strings are read.
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        error.source = textOf(exception.bstrSource);
        error.description = textOf(exception.bstrDescription);
        // The error is in `scode` or, as a language number, in `wCode`; 13 in the latter becomes
        // 0x800A000D.
        error.code = exception.scode != S_OK ? exception.scode
                     : exception.wCode       ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, exception.wCode)
                                             : S_OK;
        // Only a bare E_FAIL is replaced, so a more telling code or a description survives.
        if (compiling && error.code == E_FAIL && error.description.empty()) error.code = SyntaxError;
    }
    return error;
}

} // namespace

CScriptHost::CScriptHost() = default;

// The library is reference-counted and may outlive the host, so it is told to drop its way back.
// The checker has this object as its site and must be closed before that goes.
CScriptHost::~CScriptHost()
{
    if (m_library) m_library->forgetHost();
    endSyntaxChecks();
}

ScriptLibrary& CScriptHost::library()
{
    if (!m_library) {
        m_library = makeComObject<ScriptLibrary>(*this);
        // Not a name that script code could spell.
        if (m_script) addNamedItem(L"procedures of the macro files", *m_library, SCRIPTSTATE_CONNECTED);
    }
    return *m_library;
}

// Parses in an engine that is set up but never started, so the code is compiled without being run.
// `startEngine` must have set the engine class first. The reasons for a false result are found
// among the collected errors.
bool CScriptHost::checkSyntax(const std::wstring& code, LONG startLine)
{
    if (!m_checker) {
        ComPtr<IActiveScript> checker;
        if (FAILED(CoCreateInstance(m_engineClass, nullptr, CLSCTX_ALL, __uuidof(IActiveScript), checker.putVoid())))
            return false;
        const ComPtr<IActiveScriptParse> parser = checker.query<IActiveScriptParse>();
        if (!parser || FAILED(checker->SetScriptSite(this)) || FAILED(parser->InitNew())) {
            // Closing makes the engine let go of its site, this host; merely dropping the pointer
            // would not ensure that.
            checker->Close();
            return false;
        }
        // Kept only once it is fully set up, so that a failed attempt is made anew at the next
        // check.
        m_checker = std::move(checker);
    }
    const ComPtr<IActiveScriptParse> parser = m_checker.query<IActiveScriptParse>();
    ExceptionInfo exception;
    // Tells `OnScriptError`, which is called during the parse, to read a bare failure as a syntax
    // error.
    const ScopedValue compiling{m_compiling, true};
    return parser && SUCCEEDED(parser->ParseScriptText(code.c_str(), nullptr, nullptr, nullptr, 0,
                                                       static_cast<ULONG>(startLine), 0, nullptr, &exception));
}

void CScriptHost::endSyntaxChecks()
{
    // The member is emptied before the call, so anything that comes back into the host during
    // `Close` finds no checker.
    if (const ComPtr<IActiveScript> checker = std::exchange(m_checker, nullptr)) checker->Close();
}

// The dispatch object of the script's global names, or null when there is no engine.
ComPtr<IDispatch> CScriptHost::getScriptDispatch() const
{
    ComPtr<IDispatch> script;
    if (m_script) m_script->GetScriptDispatch(nullptr, script.put());
    return script;
}

// Replaces any engine there was. A start that fails halfway is cleared away as well, so afterwards
// there is either a working engine or none.
HRESULT CScriptHost::CreateEngine(BSTR progId)
{
    return guardComCall([&] {
        ReleaseObjects();
        if (CLSID id; SUCCEEDED(CLSIDFromProgID(orEmpty(progId), &id)) && startEngine(id)) return S_OK;
        ReleaseObjects();
        return E_FAIL;
    });
}

bool CScriptHost::startEngine(REFCLSID engineClass)
{
    // Remembered for `checkSyntax`, which must judge code by the same language.
    m_engineClass = engineClass;
    if (FAILED(CoCreateInstance(engineClass, nullptr, CLSCTX_ALL, __uuidof(IActiveScript), m_script.putVoid()))) {
        MessageBoxW(nullptr,
                    L"Create of script engine failed (check registration of VBScript.dll)\r\n"
                    L"Scripting will not be available!",
                    L"Create of script engine failed", MB_ICONWARNING);
        return false;
    }
    m_scriptParse = m_script.query<IActiveScriptParse>();
    // The order counts: the engine needs its site before it is initialised, and asks that site for
    // the item added last.
    return m_scriptParse && SUCCEEDED(m_script->SetScriptSite(this)) && SUCCEEDED(m_scriptParse->InitNew()) &&
           addNamedItem(L"ScriptHost", *identity(), SCRIPTSTATE_STARTED);
}

// Starts objects only in a process of their own, not inside this one. The result of the creation
// is not looked at, since the pointer left null tells of the failure.
HRESULT CScriptHost::CreateObject(BSTR progId, IDispatch** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    ComPtr<IDispatch> created;
    if (CLSID id; SUCCEEDED(CLSIDFromProgID(orEmpty(progId), &id)))
        CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, created.putVoid());
    *object = created.detach();
    return *object ? S_OK : E_FAIL;
}

HRESULT CScriptHost::AddScriptItem(BSTR name, IUnknown* item)
{
    if (!m_script || !item) return E_FAIL;
    return guardComCall([&] { return addNamedItem(orEmpty(name), *item, SCRIPTSTATE_CONNECTED) ? S_OK : E_FAIL; });
}

// Needs an engine; the callers see to that.
bool CScriptHost::addNamedItem(const std::wstring& name, IUnknown& item, SCRIPTSTATE state)
{
    // COM identity is compared through IUnknown, as two interface pointers to one object may
    // differ. The host's own entry is stored as null, because a counted reference to itself would
    // keep it alive for ever.
    const bool isSelf = ComPtr<IUnknown>(&item).query<IUnknown>().get() == identity();
    // Entered before the engine hears of the name, since it may ask `GetItemInfo` for the object
    // within the very next call.
    m_namedItems[name] = isSelf ? nullptr : &item;

    const ComPtr<IActiveScript> script = m_script;
    if (SUCCEEDED(script->AddNamedItem(name.c_str(), NamedItemFlags)) && SUCCEEDED(script->SetScriptState(state)))
        return true;
    // Undone on failure, so that no name can be looked up that was not fully added.
    m_namedItems.erase(name);
    return false;
}

// Returns a borrowed pointer; null means an unknown name, while a stored null stands for the host
// itself.
IUnknown* CScriptHost::lookupNamedItem(std::wstring_view name)
{
    const auto item = m_namedItems.find(name);
    if (item == m_namedItems.end()) return nullptr;
    return item->second ? item->second.get() : identity();
}

HRESULT CScriptHost::AddScriptCode(BSTR code, LONG startLine)
{
    // The code runs at once and can reach `ReleaseObjects`, hence a reference of its own.
    const ComPtr<IActiveScriptParse> parser = m_scriptParse;
    if (!parser) return E_FAIL;
    Variant result;
    ExceptionInfo exception;
    const ScopedValue compiling{m_compiling, true};
    // The persistent flag lets the code outlast a reset of the engine to its initial state. A
    // value that the code yields is received and dropped.
    return successOf(parser->ParseScriptText(orEmpty(code), nullptr, nullptr, nullptr, 0, static_cast<ULONG>(startLine),
                                             SCRIPTTEXT_ISVISIBLE | SCRIPTTEXT_ISPERSISTENT, &result, &exception));
}

HRESULT CScriptHost::AddScriptlet(BSTR defaultName, BSTR code, BSTR itemName, BSTR eventName)
{
    if (!m_scriptParse) return E_FAIL;
    UniqueBstr givenName;
    ExceptionInfo exception;
    // The item's name serves as the sub-item's too. The name that the engine gives the handler is
    // freed unread.
    return successOf(m_scriptParse->AddScriptlet(orEmpty(defaultName), orEmpty(code), orEmpty(itemName),
                                                 orEmpty(itemName), orEmpty(eventName), L"", 0, 0, 0, givenName.put(),
                                                 &exception));
}

HRESULT CScriptHost::Display(BSTR text)
{
    MessageBoxW(ownerWindow(), orEmpty(text), L"ScriptHost", MB_OK);
    return S_OK;
}

HRESULT CScriptHost::GetScript(IUnknown** engine)
{
    if (!engine) return E_POINTER;
    *engine = m_script.query<IUnknown>().detach();
    return *engine ? S_OK : E_FAIL;
}

// Can be called repeatedly and from running script code: the member is empty before `Close` runs,
// so a nested call finds nothing more to close.
HRESULT CScriptHost::ReleaseObjects()
{
    endSyntaxChecks();
    m_scriptParse.reset();
    if (const ComPtr<IActiveScript> script = std::exchange(m_script, nullptr)) script->Close();
    return S_OK;
}

HRESULT CScriptHost::GetLCID(LCID* locale)
{
    if (!locale) return E_POINTER;
    *locale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), SORT_DEFAULT);
    return S_OK;
}

// The engine's question for the object or the type behind a name given in `addNamedItem`.
HRESULT CScriptHost::GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** item, ITypeInfo** type)
{
    const bool wantsType = wanted & SCRIPTINFO_ITYPEINFO;
    const bool wantsItem = wanted & SCRIPTINFO_IUNKNOWN;
    // Outputs are cleared before anything can fail, as COM callers expect.
    if (wantsType && type) *type = nullptr;
    if (wantsItem && item) *item = nullptr;
    if ((wantsType && !type) || (wantsItem && !item)) return E_INVALIDARG;

    ComPtr<IUnknown> found = lookupNamedItem(orEmpty(name));
    if (!found) return TYPE_E_ELEMENTNOTFOUND;
    if (wantsType) {
        const ComPtr<IProvideClassInfo> provider = found.query<IProvideClassInfo>();
        if (!provider || FAILED(provider->GetClassInfo(type))) return E_FAIL;
    }
    // Handed over last, so a failure to get the type leaves no reference behind with the caller.
    if (wantsItem) *item = found.detach();
    return S_OK;
}

HRESULT CScriptHost::OnScriptError(IActiveScriptError* error)
{
    if (!error) return E_POINTER;
    return guardComCall([&] {
        // Errors are gathered in order of arrival; the flag is read now, while the parse that set
        // it is still going on.
        m_scriptErrors.push_back(readError(*error, m_compiling));
        return S_OK;
    });
}

HRESULT CScriptHost::GetWindow(HWND* window)
{
    if (!window) return E_POINTER;
    *window = ownerWindow();
    return S_OK;
}

HWND CScriptHost::ownerWindow() const
{
    // The window may have been destroyed since it was set, so it is tested at each use; the
    // desktop stands in for it.
    return m_ownerWindow && IsWindow(m_ownerWindow) ? m_ownerWindow : GetDesktopWindow();
}

HRESULT CScriptHost::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    return NoConnectionPoints::create(points);
}

HRESULT CScriptHost::FindConnectionPoint(REFIID, IConnectionPoint** point)
{
    if (!point) return E_POINTER;
    *point = nullptr;
    // The same answer for every interface, in keeping with the empty enumerator above.
    return CONNECT_E_NOCONNECTION;
}
