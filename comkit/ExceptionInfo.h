// An EXCEPINFO that frees its texts.
#pragma once

#include <windows.h>

#include <oleauto.h>

struct ExceptionInfo : EXCEPINFO {
    // Zeroes all fields, so the destructor is right even if no call filled them: SysFreeString
    // ignores null.
    ExceptionInfo() noexcept : EXCEPINFO{} {}
    // A copy would free the same texts twice.
    ExceptionInfo(const ExceptionInfo&) = delete;
    ExceptionInfo& operator=(const ExceptionInfo&) = delete;
    ~ExceptionInfo()
    {
        SysFreeString(bstrSource);
        SysFreeString(bstrDescription);
        SysFreeString(bstrHelpFile);
    }
};
