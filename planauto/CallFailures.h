// Why the dispatch refused a script's call before any member ran: a value of a type that the member does not take, or
// a put on what can only be read. The engine would only say "Type mismatch", naming neither the object nor the member.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

/// Whether the dispatch failed for one of those reasons.
bool isRefusedByDispatch(HRESULT failure);

/// The reason in words, naming `object` and the member; `badArgument` is the index in `arguments` that the dispatch
/// gave for the value it could not take.
std::wstring describeDispatchRefusal(HRESULT failure, ITypeInfo& type, DISPID member, WORD flags,
                                     const DISPPARAMS* arguments, UINT badArgument, std::wstring_view object);

/// Fills in what the caller reads of a failed call, as the dispatch does for a member that failed with a description.
HRESULT reportException(std::wstring_view description, EXCEPINFO* exception);
