#include "vu-ta/automation/ForwardedDispatch.h"

#include "comkit/ComObject.h"
#include "vu-ta/automation/MacroFiber.h"

#include <cstring>
#include <vector>

class ForwardedObjects::Wrapper final : public ComObject<IDispatch> {
public:
    Wrapper(ForwardedObjects& objects, IDispatch* object) : m_objects(objects), m_object(object) {}

    IDispatch* object() const { return m_object; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return m_object->GetTypeInfoCount(count); }

    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** type) override
    {
        return m_object->GetTypeInfo(index, locale, type);
    }

    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* members) override
    {
        return m_object->GetIDsOfNames(id, names, count, locale, members);
    }

    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        // A macro that is to stop goes on no further in the program.
        if (const HRESULT refused = m_objects.m_fiber.enterCall(exception); FAILED(refused)) return refused;
        // The arguments stay the engine's; those that are wrappers reach the object as what they stand for. A variable
        // comes by reference to the variant in which the engine keeps it, which need not be aligned as a VARIANT is,
        // so it is read as bytes and the object is given an aligned copy; the program's members take their arguments
        // in only, and nothing goes back to the variable.
        const UINT count = parameters && parameters->rgvarg ? parameters->cArgs : 0;
        constexpr UINT Few = 8;
        VARIANT few[2 * Few];
        std::vector<VARIANT> many(count > Few ? 2 * count : 0);
        VARIANT* const arguments = count > Few ? many.data() : few;
        VARIANT* const referred = arguments + count;
        if (count) std::memcpy(arguments, parameters->rgvarg, count * sizeof(VARIANT));
        for (UINT index = 0; index < count; ++index) {
            VARIANT& argument = arguments[index];
            if (V_VT(&argument) == VT_DISPATCH) {
                V_DISPATCH(&argument) = m_objects.unwrap(V_DISPATCH(&argument));
            } else if (V_VT(&argument) == (VT_BYREF | VT_VARIANT) && V_BYREF(&argument)) {
                std::memcpy(&referred[index], V_BYREF(&argument), sizeof(VARIANT));
                if (V_VT(&referred[index]) == VT_DISPATCH)
                    V_DISPATCH(&referred[index]) = m_objects.unwrap(V_DISPATCH(&referred[index]));
                V_VARIANTREF(&argument) = &referred[index];
            }
        }
        DISPPARAMS given = parameters ? *parameters : DISPPARAMS{};
        given.cArgs = count;
        given.rgvarg = count ? arguments : nullptr;
        const HRESULT outcome = m_object->Invoke(member, id, locale, flags, &given, result, exception, badArgument);
        m_objects.m_fiber.leaveCall();
        // An object handed back is handed on as a wrapper.
        if (result && V_VT(result) == VT_UNKNOWN && V_UNKNOWN(result)) {
            IDispatch* dispatch = nullptr;
            if (SUCCEEDED(V_UNKNOWN(result)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
                V_UNKNOWN(result)->Release();
                V_VT(result) = VT_DISPATCH;
                V_DISPATCH(result) = dispatch;
            }
        }
        if (result && V_VT(result) == VT_DISPATCH && V_DISPATCH(result))
            V_DISPATCH(result) = m_objects.adopt(V_DISPATCH(result)).detach();
        return outcome;
    }

private:
    ~Wrapper() override
    {
        m_objects.m_wrappers.erase(m_object);
        m_objects.m_forwarded.erase(this);
        m_object->Release();
    }

    ForwardedObjects& m_objects;
    IDispatch* const m_object; ///< one reference, the wrapper's
};

ComPtr<IDispatch> ForwardedObjects::adopt(IDispatch* object)
{
    if (!object) return nullptr;
    const auto known = m_wrappers.find(object);
    if (known != m_wrappers.end()) {
        // The wrapper holds its reference already.
        object->Release();
        return ComPtr<IDispatch>(known->second);
    }
    ComPtr<Wrapper> wrapper = makeComObject<Wrapper>(*this, object);
    m_wrappers.emplace(object, wrapper.get());
    m_forwarded.emplace(wrapper.get(), object);
    return wrapper;
}

IDispatch* ForwardedObjects::unwrap(IDispatch* object) const
{
    const auto forwarded = m_forwarded.find(object);
    return forwarded != m_forwarded.end() ? forwarded->second : object;
}
