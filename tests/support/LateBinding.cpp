/*
 * Reaches a COM object through IDispatch alone, looking up the identifier of a member by its name
 * for each call. The calls that return an HRESULT all end in `invoke`, which also keeps the
 * description of a failure; `object` and `text` go through `resultAs`, which throws instead. What
 * `members` reads from the type information can be handed to `callWithBlanks`.
 */
#include "tests/support/LateBinding.h"

#include "basekit/Text.h"
#include "comkit/ExceptionInfo.h"

#include <stdexcept>

namespace test {
namespace {

// A script's `x = object.Name(1)` does not show whether Name is a method or a property, so both
// flags are sent and the object chooses.
constexpr WORD MethodOrGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// Copies all it needs, because `members` releases the FUNCDESC right afterwards. Only the outer
// type is kept: a pointer parameter is VT_PTR, whatever it points to.
DispatchMember describe(ITypeInfo& type, const FUNCDESC& function)
{
    UniqueBstr name;
    type.GetDocumentation(function.memid, name.put(), nullptr, nullptr, nullptr);
    DispatchMember member{std::wstring(textOf(name.get())), function.invkind};
    for (const ELEMDESC& parameter : std::span(function.lprgelemdescParam, function.cParams))
        member.parameters.push_back(parameter.tdesc.vt);
    return member;
}

} // namespace

HRESULT LateBound::invoke(std::wstring_view name, WORD kind, std::span<Variant> arguments, Variant* result) const
{
    const UniqueBstr ownName = makeBstr(name);
    LPOLESTR names[] = {ownName.get()};
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT found = m_object->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(found)) return found;

    // IDispatch wants the assigned value as a named argument with this identifier. A call passes a
    // count of 0 named arguments, so there the pointer goes unread.
    DISPID assigned = DISPID_PROPERTYPUT;
    const bool assigns = kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPPARAMS parameters{arguments.data(), &assigned, static_cast<UINT>(arguments.size()), assigns ? 1U : 0U};
    ExceptionInfo exception;
    const HRESULT outcome = m_object->Invoke(id, IID_NULL, 0, kind, &parameters, result, &exception, nullptr);
    if (FAILED(outcome)) m_failure = textOf(exception.bstrDescription);
    // DISP_E_EXCEPTION only says that the details are in `exception`; a member that failed with
    // E_INVALIDARG there comes back as E_INVALIDARG.
    return outcome == DISP_E_EXCEPTION ? exception.scode : outcome;
}

HRESULT LateBound::call(std::wstring_view name, Variant argument, Variant* result) const
{
    return invoke(name, MethodOrGet, {&argument, argument.vt == VT_EMPTY ? 0U : 1U}, result);
}

HRESULT LateBound::put(std::wstring_view name, Variant value) const
{
    return invoke(name, DISPATCH_PROPERTYPUT, {&value, 1}, nullptr);
}

HRESULT LateBound::set(std::wstring_view name, const LateBound& target) const
{
    Variant value(target.get());
    return invoke(name, DISPATCH_PROPERTYPUTREF, {&value, 1}, nullptr);
}

Variant LateBound::resultAs(VARTYPE type, std::wstring_view name, Variant argument) const
{
    Variant result;
    // The result is converted in place, which VariantChangeType allows: a LONG of 5 asked for as
    // VT_BSTR becomes "5".
    if (FAILED(call(name, std::move(argument), &result)) || FAILED(VariantChangeType(&result, &result, 0, type)))
        throw std::runtime_error(toUtf8(name) + " failed");
    return result;
}

LateBound LateBound::object(std::wstring_view name, Variant argument) const
{
    return LateBound(resultAs(VT_DISPATCH, name, std::move(argument)).pdispVal);
}

std::wstring LateBound::text(std::wstring_view name, Variant argument) const
{
    return std::wstring(textOf(resultAs(VT_BSTR, name, std::move(argument)).bstrVal));
}

std::vector<DispatchMember> LateBound::members() const
{
    ComPtr<ITypeInfo> type;
    if (FAILED(m_object->GetTypeInfo(0, 0, type.put()))) return {};
    std::vector<DispatchMember> members;
    FUNCDESC* function = nullptr;
    for (UINT index = 0; SUCCEEDED(type->GetFuncDesc(index, &function)); ++index) {
        // The type information of a dual interface also lists the methods of IUnknown and
        // IDispatch, marked as restricted.
        if (!(function->wFuncFlags & FUNCFLAG_FRESTRICTED)) members.push_back(describe(*type, *function));
        type->ReleaseFuncDesc(function);
    }
    return members;
}

HRESULT LateBound::callWithBlanks(const DispatchMember& member) const
{
    std::vector<Variant> arguments;
    for (const VARTYPE type : member.parameters) {
        const bool isObject = type == VT_PTR || type == VT_DISPATCH;
        // Inserting at the front turns the declared order round, as `invoke` needs it: (VT_I4,
        // VT_DISPATCH) becomes {Nothing, 0}.
        arguments.insert(arguments.begin(), isObject ? Variant(static_cast<IDispatch*>(nullptr)) : Variant(LONG{0}));
    }
    Variant result;
    return invoke(member.name, member.kind, arguments, &result);
}

} // namespace test
