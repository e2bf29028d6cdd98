// The template behind every wrapper class: one helper for each kind of member, and the members that all share.
#pragma once

#include "comkit/Bstr.h"
#include "comkit/Dispatch.h"
#include "comkit/ErrorInfo.h"
#include "planauto/CallFailures.h"
#include "planauto/ComObjServ.h"
#include "planauto/Conversions.h"
#include "planauto/PlanAuto.h"
#include "planauto/PlanAutoTypes.h"
#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"
#include "planstore/model/Refusals.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

/// Serves the dual interface `Dual` for a model object of the interface `Model`. A `getter`, `setter` or `list` is a
/// member function of `Model`. Without a model object every member fails with E_FAIL. Every failure carries its reason,
/// which the user reads in the Output pane as well.
template <class Dual, class Model>
class Wrapper : public Dispatch<Dual>, public CIComObject {
public:
    static constexpr eCIObjectType ClassType = Model::ClassType;

    static bool answers(REFIID id)
    {
        return id == IID_IUnknown || id == IID_IDispatch || isBase<Dual>(id) || isBase<ICINamedItem>(id) ||
               isBase<ICIItem>(id);
    }

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        if (!object) return E_POINTER;
        *object = answers(id) ? ComPtr<Dual>(this).detach() : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    /// A value that the dispatch cannot hand to the member, or a put on what can only be read, is refused as a member
    /// refuses: with the object, the member and the reason.
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        UINT unknown = ~0U;
        UINT* const position = badArgument ? badArgument : &unknown;
        const HRESULT outcome =
            Dispatch<Dual>::Invoke(member, id, locale, flags, arguments, result, exception, position);
        if (!isRefusedByDispatch(outcome)) return outcome;
        return guardComCall([&]() -> HRESULT {
            ComPtr<ITypeInfo> type;
            if (FAILED(this->GetTypeInfo(0, 0, type.put())) || !type) return outcome;
            const CIObject object = bound();
            const std::wstring why = object ? describeDispatchRefusal(outcome, *type, member, flags, arguments,
                                                                      *position, describeObject(object))
                                            : whyUnbound();
            if (why.empty()) return outcome;
            refuse(why);
            return reportException(why, exception);
        });
    }

    STDMETHODIMP_(ULONG) AddRef() override { return addReference(); }
    STDMETHODIMP_(ULONG) Release() override { return releaseReference(); }
    IDispatch* getDispatch() override { return this; }

    STDMETHODIMP get_Parent(ICIItem** parent) override { return getItemOrNothing(&Model::getParent, parent); }
    STDMETHODIMP get_ChildCategoryCount(LONG* count) override { return get(&Model::getChildListCount, count); }

    STDMETHODIMP get_ChildCategoryName(LONG list, BSTR* name) override
    {
        return get([=](Model& model) { return model.getChildListName(list); }, name);
    }

    STDMETHODIMP GetChildCategoryMemberCount(LONG list, LONG* count) override
    {
        return get([=](Model& model) { return model.getChildListSize(list); }, count);
    }

    STDMETHODIMP GetChildCategoryMember(LONG list, LONG index, ICIItem** child) override
    {
        return getItemOrNothing([=](Model& model) { return model.getChildListItem(list, index); }, child);
    }

    STDMETHODIMP DropObject(IDispatch* dropped, LONG* taken) override
    {
        const CIObject child = getCiObject(dropped);
        return make([&](Model& model) { return child && model.addChild(child.get()); }, taken);
    }

protected:
    /// Numbers, flags (1 or 0), enumerations, texts and objects; an absent object is E_FAIL.
    template <class Getter, class Result>
    HRESULT get(Getter getter, Result* result)
    {
        if (!result) return E_POINTER;
        *result = {};
        return withModel([&](Model& model) { return store(std::invoke(getter, model), result); });
    }

    template <class Getter>
    HRESULT getDay(Getter getter, DATE* date)
    {
        return get([=](Model& model) { return dayToVariantTime((model.*getter)()); }, date);
    }

    template <class Getter>
    HRESULT getTime(Getter getter, DATE* date)
    {
        return get([=](Model& model) { return minutesToVariantTime((model.*getter)()); }, date);
    }

    /// `get` for a call that changes the plan, as a create does.
    template <class Getter, class Result>
    HRESULT make(Getter getter, Result* result)
    {
        if (!result) return E_POINTER;
        *result = {};
        return change([&](Model& model) { return storeMade(std::invoke(getter, model), result); });
    }

    /// Also for methods without a result. An object that may not change is refused.
    template <class Setter, class... Values>
    HRESULT put(Setter setter, const Values&... values)
    {
        return change([&](Model& model) {
            if (!model.isWritable()) return refuseChange(getObject());
            (model.*setter)(values...);
            return S_OK;
        });
    }

    /// A value that the model cannot hold is refused, by the attribute's name and the value as the script gave it.
    template <class Setter, class Value, class Given>
    HRESULT putChecked(Setter setter, const std::optional<Value>& checked, std::wstring_view attribute, Given given)
    {
        if (checked) return put(setter, *checked);
        const std::wstring value = std::is_integral_v<Given> ? formatText(L"%d", static_cast<int>(given))
                                                             : formatText(L"%g", static_cast<double>(given));
        return withModel([&](Model&) { return refuse(whyValueIsRefused(getObject(), attribute, value)); });
    }

    /// A date that no day answers, as one after 9999, is refused as the dispatch refuses a number that is no date.
    template <class Setter, class Value>
    HRESULT putDate(Setter setter, const std::optional<Value>& converted, std::wstring_view attribute, DATE given)
    {
        if (converted) return put(setter, *converted);
        return withModel([&](Model&) {
            return refuse(formatText(L"%s cannot take %.15g as its %s: it takes a date.", describeObject(getObject()),
                                     given, attribute));
        });
    }

    /// The model keeps a text up to its first Chr(0), so a text with one would be kept other than asked.
    template <class Setter>
    HRESULT putText(Setter setter, BSTR text, std::wstring_view attribute)
    {
        const std::wstring_view value = textOf(text);
        if (!text || value.size() == SysStringLen(text)) return put(setter, value);
        return withModel(
            [&](Model&) { return refuse(whyValueIsRefused(getObject(), attribute, L"a text with Chr(0)")); });
    }

    /// A value of the model's own that the put would not make as asked, with the reason after a colon.
    HRESULT refuseValue(const std::wstring& why)
    {
        return withModel([&](Model&) { return refuse(why); });
    }

    /// A single child, as a task's assignment, of which there is one at most: a second one is refused.
    template <class Child, class Result>
    HRESULT createSingle(bool (Model::*has)() const, Child (Model::*creator)(), eCIObjectType type,
                         std::wstring_view remover, Result** child)
    {
        if (!child) return E_POINTER;
        *child = nullptr;
        return change([&](Model& model) {
            if ((model.*has)()) return refuse(whySingleChildExists(getObject(), type, remover));
            return storeMade((model.*creator)(), child);
        });
    }

    /// Only Nothing empties the reference; an object that the plan cannot refer to is refused.
    template <class Target>
    HRESULT putReference(void (Model::*setter)(const sptr<Target>&), IDispatch* wrapper)
    {
        const sptr<Target> target{getCiObject(wrapper)};
        const CIObject object = bound();
        const bool sameProject = target && object && target->getDB() == object->getDB();
        if (sameProject || !wrapper) return put(setter, target);
        return withModel([&](Model&) {
            const std::wstring gone = whyComObjectIsUnbound(wrapper);
            return refuse(gone.empty() ? whyObjectIsForeign(getObject()) : gone);
        });
    }

    template <class Child>
    using List = ChildList<Child> (Model::*)() const;

    template <class Child, class Result>
    HRESULT at(List<Child> list, LONG index, Result** child)
    {
        if (!child) return E_POINTER;
        *child = nullptr;
        return withModel([&](Model& model) {
            const ChildList<Child> children = (model.*list)();
            if (const sptr<Child> found = children.at(static_cast<unsigned>(index))) return store(found, child);
            return refuse(whyElementIsMissing(getObject(), Child::ClassType, index, children.size()));
        });
    }

    template <class Child>
    HRESULT count(List<Child> list, LONG* size)
    {
        return get([=](Model& model) { return (model.*list)().size(); }, size);
    }

    template <class Child, class Result>
    HRESULT create(List<Child> list, Result** child)
    {
        return make([=](Model& model) { return (model.*list)().create(); }, child);
    }

    template <class Child, class Result>
    HRESULT createCopy(List<Child> list, IDispatch* source, Result** copy)
    {
        if (!copy) return E_POINTER;
        *copy = nullptr;
        return change([&](Model& model) {
            const sptr<Child> original{getCiObject(source)};
            if (!original) {
                const std::wstring gone = whyComObjectIsUnbound(source);
                return refuse(gone.empty() ? whyCopyHasNoSource(getObject(), Child::ClassType) : gone);
            }
            return storeMade((model.*list)().addCopy(original), copy);
        });
    }

    template <class Child, class Result>
    HRESULT find(List<Child> list, BSTR name, Result** child)
    {
        if (!child) return E_POINTER;
        *child = nullptr;
        return withModel([&](Model& model) {
            if (const sptr<Child> found = (model.*list)().find(textOf(name))) return store(found, child);
            return refuse(whyNameIsMissing(getObject(), Child::ClassType, textOf(name)));
        });
    }

    /// A removal that a referrer refuses fails with the reason, as the user would be told it.
    template <class Child>
    HRESULT remove(List<Child> list, IDispatch* child)
    {
        return change([=, this](Model& model) {
            const CIObject given = getCiObject(child);
            const sptr<Child> target{given};
            const ChildList<Child> children = (model.*list)();
            if (children.remove(target)) return S_OK;
            if (const std::wstring gone = given ? std::wstring() : whyComObjectIsUnbound(child); !gone.empty())
                return refuse(gone);
            if (!target || children.indexOf(target) < 0)
                return refuse(whyNotAnElement(getObject(), Child::ClassType, given));
            if (!model.isWritable()) return refuseChange(getObject());
            if (!target->isWritable()) return refuseChange(target);
            const std::wstring why = whyRemovalIsRefused(target);
            return refuse(why.empty() ? whyChangeIsRefused(target, {}) : why);
        });
    }

    /// All or nothing, and refused as a whole for the first child that must stay.
    template <class Child>
    HRESULT removeAll(List<Child> list)
    {
        return change([=, this](Model& model) {
            const ChildList<Child> children = (model.*list)();
            if (children.removeAll()) return S_OK;
            if (!model.isWritable()) return refuseChange(getObject());
            for (const sptr<Child>& child : children)
                if (!child->isWritable()) return refuseChange(child);
            for (const sptr<Child>& child : children)
                if (const std::wstring why = whyRemovalIsRefused(child); !why.empty()) return refuse(why);
            return refuseChange(getObject());
        });
    }

    /// A single child, as a task's assignment. Where there is none, nothing is left to do.
    template <class Getter>
    HRESULT removeSingle(Getter child, bool (Model::*remover)())
    {
        return change([=, this](Model& model) {
            if ((model.*remover)()) return S_OK;
            const CIObject single = (model.*child)();
            if (!single) return S_OK;
            if (!model.isWritable()) return refuseChange(getObject());
            const std::wstring why = whyRemovalIsRefused(single);
            return refuse(why.empty() ? whyChangeIsRefused(single, {}) : why);
        });
    }

private:
    template <class Interface>
    static bool isBase(REFIID id)
    {
        return std::derived_from<Dual, Interface> && id == __uuidof(Interface);
    }

    template <class Body>
    HRESULT withModel(Body body)
    {
        // A reference of its own, since a change can reach code that closes the project.
        const CIObject object = bound();
        if (!object) return refuse(whyUnbound());
        return guardComCall([&] { return body(static_cast<Model&>(*object)); });
    }

    /// The program makes all that a call changes one change, with one calculation and one update of its windows.
    template <class Body>
    HRESULT change(Body body)
    {
        clearErrorInfo();
        ScriptCallHost* const host = getScriptCallHost();
        if (!host || !bound()) return withModel(body);
        if (const std::wstring why = host->whyChangeMustWait(); !why.empty()) return refuse(why);
        return guardComCall([&] { return host->runChange([&] { return withModel(body); }); });
    }

    static HRESULT refuse(const std::wstring& why)
    {
        if (ScriptCallHost* const host = getScriptCallHost()) host->reportRefusal(why);
        return failWith(why, __uuidof(Dual));
    }

    /// For the object itself or one that the call would change with it.
    static HRESULT refuseChange(const CIObject& object)
    {
        ScriptCallHost* const host = getScriptCallHost();
        return refuse(whyChangeIsRefused(object, host ? host->lockHolderOf(object) : std::wstring()));
    }

    /// Nothing, also where the object has none, is no failure.
    template <class Getter>
    HRESULT getItemOrNothing(Getter getter, ICIItem** item)
    {
        if (!item) return E_POINTER;
        *item = nullptr;
        return withModel([&](Model& model) {
            *item = getComObject(CIObject(std::invoke(getter, model))).template query<ICIItem>().detach();
            return S_OK;
        });
    }

    template <class Value, class Result>
    static HRESULT store(Value value, Result* result)
    {
        *result = static_cast<Result>(value);
        return S_OK;
    }

    static HRESULT store(const std::wstring& text, BSTR* result) { return returnText(text, result); }
    static HRESULT store(const wchar_t* text, BSTR* result) { return returnText(text ? text : L"", result); }

    /// An absent child or reference is a failure.
    template <class Child, class Result>
    HRESULT store(sptr<Child> object, Result** result)
    {
        if (!object) return refuse(whyObjectIsAbsent(getObject(), Child::ClassType));
        *result = getComObject(std::move(object)).template query<Result>().detach();
        return *result ? S_OK : refuse(whyObjectIsAbsent(getObject(), Child::ClassType));
    }

    template <class Value, class Result>
    HRESULT storeMade(Value value, Result* result)
    {
        return store(std::move(value), result);
    }

    /// What the model did not make was refused, mostly because the object may not change.
    template <class Child, class Result>
    HRESULT storeMade(sptr<Child> object, Result** result)
    {
        if (object) return store(std::move(object), result);
        if (!getObject()->isWritable()) return refuseChange(getObject());
        return refuse(whyCreationFailed(getObject(), Child::ClassType));
    }
};

template <class Dual, class Model>
class ItemWrapper : public Wrapper<Dual, Model> {
public:
    STDMETHODIMP get_ClassType(eClassType_ComEnum* type) override { return this->get(&Model::getClassType, type); }
    STDMETHODIMP get_IsWritable(LONG* writable) override { return this->get(&Model::isWritable, writable); }
    STDMETHODIMP get_ChildCheckState(eCheckState_ComEnum* state) override
    {
        return this->get(&Model::getChildCheckState, state);
    }
    STDMETHODIMP get_CheckState(eCheckState_ComEnum* state) override { return this->get(&Model::getCheckState, state); }
};

template <class Dual, class Model>
class NamedItemWrapper : public ItemWrapper<Dual, Model> {
public:
    STDMETHODIMP get_Name(BSTR* name) override { return this->get(&Model::getName, name); }
    STDMETHODIMP put_Name(BSTR name) override { return this->putText(&Model::setName, name, L"Name"); }
    STDMETHODIMP get_Documentation(BSTR* text) override { return this->get(&Model::getDocumentation, text); }
    STDMETHODIMP put_Documentation(BSTR text) override
    {
        return this->putText(&Model::setDocumentation, text, L"Documentation");
    }
};

/// Adds the task list of the project root, a task or a resource.
template <class Base>
class WithTasks;

template <template <class, class> class Base, class Dual, class Model>
class WithTasks<Base<Dual, Model>> : public Base<Dual, Model> {
public:
    STDMETHODIMP GetTaskAt(LONG index, ICITask** task) override { return this->at(&Model::tasks, index, task); }
    STDMETHODIMP get_TaskCount(LONG* size) override { return this->count(&Model::tasks, size); }
    STDMETHODIMP CreateTask(ICITask** task) override { return this->create(&Model::tasks, task); }
    STDMETHODIMP CreateTaskCopy(ICITask* source, ICITask** copy) override
    {
        return this->createCopy(&Model::tasks, source, copy);
    }
    STDMETHODIMP RemoveTask(ICITask* task) override { return this->remove(&Model::tasks, task); }
    STDMETHODIMP RemoveAllTasks() override { return this->removeAll(&Model::tasks); }
    STDMETHODIMP FindTask(BSTR name, ICITask** task) override { return this->find(&Model::tasks, name, task); }
};
