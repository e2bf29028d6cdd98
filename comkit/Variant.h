// A VARIANT that clears itself.
#pragma once

#include "comkit/Bstr.h"

#include <windows.h>

#include <oleauto.h>

#include <string_view>
#include <utility>

/// Adds no data, so an array of them is an array of VARIANT.
struct Variant : VARIANT {
    Variant() noexcept { VariantInit(this); }
    Variant(LONG number) noexcept : Variant()
    {
        vt = VT_I4;
        lVal = number;
    }
    Variant(double number) noexcept : Variant()
    {
        vt = VT_R8;
        dblVal = number;
    }
    Variant(std::wstring_view text) noexcept : Variant()
    {
        vt = VT_BSTR;
        bstrVal = makeBstr(text).release();
    }
    Variant(IDispatch* object) noexcept : Variant()
    {
        vt = VT_DISPATCH;
        pdispVal = object;
        if (object) object->AddRef();
    }

    Variant(Variant&& other) noexcept : VARIANT(other) { VariantInit(&other); }
    Variant& operator=(Variant other) noexcept
    {
        std::swap<VARIANT>(*this, other);
        return *this;
    }
    ~Variant() { VariantClear(this); }
};
static_assert(sizeof(Variant) == sizeof(VARIANT));
