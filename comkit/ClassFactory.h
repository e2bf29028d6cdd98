// The class object through which COM creates one of our classes.
#pragma once

#include "basekit/ComPtr.h"
#include "comkit/ComObject.h"
#include "comkit/Module.h"

#include <functional>
#include <utility>

class ClassFactory final : public ComObject<IClassFactory> {
public:
    /// Makes an object. Given an outer object, it makes the inner unknown of an aggregate, or nothing if the class
    /// cannot be aggregated.
    using Creator = std::function<ComPtr<IUnknown>(IUnknown* outer)>;

    explicit ClassFactory(Creator create) : m_create(std::move(create)) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer && id != IID_IUnknown) return CLASS_E_NOAGGREGATION;
        return guardComCall([&]() -> HRESULT {
            if (const ComPtr<IUnknown> created = m_create(outer)) return created->QueryInterface(id, object);
            return outer ? CLASS_E_NOAGGREGATION : E_FAIL;
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        lock ? ModuleLock::lock() : ModuleLock::unlock();
        return S_OK;
    }

private:
    ModuleLock m_lock;
    Creator m_create;
};
