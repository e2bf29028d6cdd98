// Texts on their way into and out of COM methods.
#pragma once

#include "basekit/UniqueHandle.h"

#include <windows.h>

#include <oleauto.h>

#include <string_view>

using UniqueBstr = UniqueHandle<BSTR, &::SysFreeString>;

/// A null BSTR is the empty text. The text ends at its first zero, as it would in a stored file.
inline std::wstring_view textOf(BSTR text)
{
    return text ? text : L"";
}

/// Empty when there is no memory for it.
inline UniqueBstr makeBstr(std::wstring_view text)
{
    return UniqueBstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}

/// Stores a copy that the caller of the COM method will own.
[[nodiscard]] inline HRESULT returnText(std::wstring_view text, BSTR* result)
{
    if (!result) return E_POINTER;
    *result = makeBstr(text).release();
    return *result ? S_OK : E_OUTOFMEMORY;
}
