/*
 * Puts a refused script call into words. The result code is sorted first, then the sentence is
 * built from the type library, which gives the member's name and what its parameter takes, and
 * from the raw argument, which gives the value. An empty sentence means that there is no
 * explanation to offer. Nothing is kept between calls, and strings and descriptions obtained from
 * the type library are given back here.
 */
#include "planauto/CallFailures.h"

#include "basekit/Text.h"
#include "comkit/Bstr.h"
#include "planauto/PlanAuto.h"
#include "planstore/model/Refusals.h"

#include <cstring>
#include <optional>

namespace {

std::wstring memberName(ITypeInfo& type, DISPID member)
{
    BSTR name = nullptr;
    UINT count = 0;
    // GetNames puts the member's own name before those of its parameters, so room for one is
    // enough.
    if (FAILED(type.GetNames(member, &name, 1, &count)) || count == 0) return formatText(L"member %d", member);
    std::wstring text(textOf(name));
    SysFreeString(name);
    return text;
}

// An assignment of an object with Set arrives as a put by reference, so both flags count.
bool isPut(WORD flags)
{
    return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
}

/// "a task" for `ICITask`: the interface's name without its prefix.
std::wstring describeInterface(ITypeInfo& type, HREFTYPE reference)
{
    ComPtr<ITypeInfo> referred;
    BSTR name = nullptr;
    // MEMBERID_NIL asks for the name of the type itself instead of one of its members.
    if (FAILED(type.GetRefTypeInfo(reference, referred.put())) ||
        FAILED(referred->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)))
        return L"an object";
    std::wstring text(textOf(name));
    SysFreeString(name);
    TYPEATTR* attributes = nullptr;
    bool isEnumeration = false;
    if (SUCCEEDED(referred->GetTypeAttr(&attributes))) {
        // An enumeration is a user-defined type as well, but a script passes its values as
        // numbers. If the attributes cannot be read, the type is described as an object.
        isEnumeration = attributes->typekind == TKIND_ENUM;
        referred->ReleaseTypeAttr(attributes);
    }
    if (isEnumeration) return L"a whole number";
    // "ICITask" is cut to "Task" and reads "a Task object"; a name that then starts with a capital
    // vowel gets "an".
    if (text.starts_with(L"ICI")) text.erase(0, 3);
    const bool vowel = !text.empty() && std::wstring_view(L"AEIOU").find(text.front()) != std::wstring_view::npos;
    return formatText(L"%s %s object", vowel ? L"an" : L"a", text);
}

std::wstring describeType(ITypeInfo& type, const TYPEDESC& described)
{
    switch (described.vt) {
    case VT_I2:
    case VT_I4:
    case VT_UI4:
    case VT_INT: return L"a whole number";
    case VT_R4:
    case VT_R8: return L"a number";
    case VT_BSTR: return L"a text";
    case VT_DATE: return L"a date";
    case VT_BOOL: return L"True or False";
    case VT_USERDEFINED: return describeInterface(type, described.hreftype);
    case VT_PTR:
        // An interface parameter is declared as a pointer to a user-defined type. One level is
        // followed; a pointer to anything else is just "an object".
        if (described.lptdesc && described.lptdesc->vt == VT_USERDEFINED)
            return describeInterface(type, described.lptdesc->hreftype);
        return L"an object";
    default: return L"another value";
    }
}

/// What the parameter of the member takes, counted from the left, as the type library declares it; the description
/// points into the member's, so it is read while that is held.
std::optional<std::wstring> describeParameter(ITypeInfo& type, DISPID member, WORD flags, UINT parameter)
{
    TYPEATTR* attributes = nullptr;
    if (FAILED(type.GetTypeAttr(&attributes))) return std::nullopt;
    // The count is copied because the attributes may not be read after their release.
    const UINT functions = attributes->cFuncs;
    type.ReleaseTypeAttr(attributes);
    for (UINT index = 0; index < functions; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(type.GetFuncDesc(index, &function))) continue;
        const bool puts = (function->invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0;
        std::optional<std::wstring> found;
        // The get and the put of a property share one member id, so the kind must match too. The
        // bound on the parameter comes before the array is indexed.
        if (function->memid == member && puts == isPut(flags) && parameter < UINT(function->cParams))
            found = describeType(type, function->lprgelemdescParam[parameter].tdesc);
        type.ReleaseFuncDesc(function);
        if (found) return found;
    }
    return std::nullopt;
}

/// The value as the script wrote it: a text in quotes, an object by its name.
std::wstring describeValue(const VARIANT* given)
{
    // The engine keeps some of its variables off a VARIANT's alignment, so the value is read as bytes into one of
    // ours, which borrows what it refers to.
    VARIANT value;
    std::memcpy(&value, given, sizeof value);
    // A variable may be passed as a reference to its VARIANT; one such level is followed. The copy
    // owns nothing, so it is not cleared at the end.
    if (V_VT(&value) == (VT_BYREF | VT_VARIANT) && V_BYREF(&value)) {
        const void* const referred = V_BYREF(&value);
        std::memcpy(&value, referred, sizeof value);
    }
    switch (V_VT(&value)) {
    case VT_EMPTY: return L"Empty";
    case VT_NULL: return L"Null";
    case VT_BSTR: return formatText(L"\"%s\"", textOf(V_BSTR(&value)));
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        // Both cases can read V_UNKNOWN, as IDispatch derives from IUnknown. A null pointer is
        // what a script calls Nothing.
        if (!V_UNKNOWN(&value)) return L"Nothing";
        ComPtr<IDispatch> dispatch;
        V_UNKNOWN(&value)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.put()));
        const CIObject object = dispatch ? getCiObject(dispatch.get()) : CIObject{};
        return object ? describeObject(object) : L"an object of another kind";
    }
    default: break;
    }
    VARIANT text;
    VariantInit(&text);
    // VARIANT_ALPHABOOL gives a Boolean as a word instead of -1 or 0. What has no text form, such
    // as an array, ends as "that value".
    if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
        return L"that value";
    std::wstring result(textOf(V_BSTR(&text)));
    VariantClear(&text);
    return result;
}

} // namespace

// Overflow counts as a refusal of the type: 70000 is a number, but does not fit a VT_I2.
bool isRefusedByDispatch(HRESULT failure)
{
    // An object of another interface than the parameter's fails its QueryInterface.
    return failure == DISP_E_TYPEMISMATCH || failure == DISP_E_OVERFLOW || failure == DISP_E_BADVARTYPE ||
           failure == DISP_E_MEMBERNOTFOUND || failure == E_NOINTERFACE;
}

std::wstring describeDispatchRefusal(HRESULT failure, ITypeInfo& type, DISPID member, WORD flags,
                                     const DISPPARAMS* arguments, UINT badArgument, std::wstring_view object)
{
    const std::wstring name = memberName(type, member);
    // No argument is at fault here, so badArgument is not looked at.
    if (failure == DISP_E_MEMBERNOTFOUND)
        return isPut(flags) ? formatText(L"%s cannot set %s: it can only be read.", object, name) : std::wstring();
    const UINT count = arguments ? arguments->cArgs : 0;
    // Covers a call without arguments too, and keeps the subtraction below from wrapping. With
    // three arguments, badArgument 0 is the last one and gives parameter 2.
    if (badArgument >= count) return {};
    // The arguments stand last one first, and the value of a put is the last parameter.
    const UINT parameter = count - 1 - badArgument;
    const std::wstring takes = describeParameter(type, member, flags, parameter).value_or(L"another value");
    const std::wstring value = describeValue(arguments->rgvarg + badArgument);
    if (isPut(flags)) return formatText(L"%s cannot take %s as its %s: it takes %s.", object, value, name, takes);
    return formatText(L"%s cannot take %s in %s: it takes %s there.", object, value, name, takes);
}

HRESULT reportException(std::wstring_view description, EXCEPINFO* exception)
{
    // Without a structure to fill, the description has nowhere to go and only the plain failure is
    // left.
    if (!exception) return E_FAIL;
    *exception = EXCEPINFO{};
    // The caller of the dispatch frees these strings. The old contents were overwritten without
    // being freed.
    exception->bstrSource = SysAllocString(L"vu-ta");
    // The length is passed because a string_view need not end in a zero.
    exception->bstrDescription = SysAllocStringLen(description.data(), static_cast<UINT>(description.size()));
    exception->scode = E_FAIL;
    return DISP_E_EXCEPTION;
}
