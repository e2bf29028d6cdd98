// The description of a failed call, which a script's run-time error shows and `Err.Description` reads.
#pragma once

#include "basekit/ComPtr.h"

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

/// E_FAIL, with the text as the thread's error information for the interface that failed. IDispatch::Invoke hands it
/// to the caller, in this process or in another.
inline HRESULT failWith(std::wstring_view description, REFIID failed)
{
    ComPtr<ICreateErrorInfo> info;
    if (SUCCEEDED(CreateErrorInfo(info.put()))) {
        std::wstring text(description);
        std::wstring source(L"vu-ta");
        info->SetGUID(failed);
        info->SetSource(source.data());
        info->SetDescription(text.data());
        if (const ComPtr<IErrorInfo> error = info.query<IErrorInfo>()) SetErrorInfo(0, error.get());
    }
    return E_FAIL;
}

/// Drops what an earlier call left, so that a failure without a description of its own is not given that one.
inline void clearErrorInfo()
{
    SetErrorInfo(0, nullptr);
}
