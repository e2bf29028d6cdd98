// Calls a COM object by the names of its members, as a script does.
#pragma once

#include "basekit/ComPtr.h"
#include "comkit/Variant.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

struct DispatchMember {
    std::wstring name;
    INVOKEKIND kind;
    std::vector<VARTYPE> parameters; ///< without the result
};

/// A member that fails gives its own HRESULT, not DISP_E_EXCEPTION. An empty `argument` is left out.
class LateBound {
public:
    explicit LateBound(ComPtr<IDispatch> object) : m_object(std::move(object)) {}

    IDispatch* get() const { return m_object.get(); }

    /// A method, or the get of a property.
    HRESULT call(std::wstring_view name, Variant argument = {}, Variant* result = nullptr) const;
    HRESULT put(std::wstring_view name, Variant value) const;
    /// `Set object.name = target`
    HRESULT set(std::wstring_view name, const LateBound& target) const;

    /// The result of `call`; both throw when it fails.
    LateBound object(std::wstring_view name, Variant argument = {}) const;
    std::wstring text(std::wstring_view name, Variant argument = {}) const;

    /// All that the type library declares for the object beyond IDispatch.
    std::vector<DispatchMember> members() const;
    /// With Nothing for each object and 0 for every other argument.
    HRESULT callWithBlanks(const DispatchMember& member) const;

    /// The arguments stand last one first.
    HRESULT invoke(std::wstring_view name, WORD kind, std::span<Variant> arguments, Variant* result) const;

    /// What the last call that failed said of its failure, as a script's `Err.Description`; empty when it said nothing.
    const std::wstring& failure() const { return m_failure; }

private:
    Variant resultAs(VARTYPE type, std::wstring_view name, Variant argument) const;

    ComPtr<IDispatch> m_object;
    mutable std::wstring m_failure;
};

} // namespace test
