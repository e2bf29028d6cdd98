// The template behind every wrapper class: one helper for each kind of member, and the members that all share.
#pragma once

#include "comkit/Bstr.h"
#include "comkit/Dispatch.h"
#include "comkit/ErrorInfo.h"
#include "planauto/ComObjServ.h"
#include "planauto/Conversions.h"
#include "planauto/PlanAuto.h"
#include "planauto/PlanAutoTypes.h"
#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

/// Serves the dual interface `Dual` for a model object of the interface `Model`. A `getter`, `setter` or `list` is a
/// member function of `Model`. Without a model object every member fails with E_FAIL.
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
        return change([&](Model& model) { return store(std::invoke(getter, model), result); });
    }

    /// Also for methods without a result. An object that is not writable ignores the call, which is no failure.
    template <class Setter, class... Values>
    HRESULT put(Setter setter, const Values&... values)
    {
        return change([&](Model& model) {
            (model.*setter)(values...);
            return S_OK;
        });
    }

    template <class Setter, class Value>
    HRESULT put(Setter setter, const std::optional<Value>& checked)
    {
        return checked ? put(setter, *checked) : E_FAIL;
    }

    /// Only Nothing empties the reference; an object that the plan cannot refer to is refused.
    template <class Target>
    HRESULT putReference(void (Model::*setter)(const sptr<Target>&), IDispatch* wrapper)
    {
        const sptr<Target> target{getCiObject(wrapper)};
        const bool sameProject = target && getObject() && target->getDB() == getObject()->getDB();
        return sameProject || !wrapper ? put(setter, target) : E_FAIL;
    }

    template <class Child>
    using List = ChildList<Child> (Model::*)() const;

    template <class Child, class Result>
    HRESULT at(List<Child> list, LONG index, Result** child)
    {
        return get([=](Model& model) { return (model.*list)().at(index); }, child);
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
        return make([=](Model& model) { return (model.*list)().addCopy(sptr<Child>{getCiObject(source)}); }, copy);
    }

    template <class Child, class Result>
    HRESULT find(List<Child> list, BSTR name, Result** child)
    {
        return get([=](Model& model) { return (model.*list)().find(textOf(name)); }, child);
    }

    /// A removal that a referrer refuses fails with the reason, as the user would be told it.
    template <class Child>
    HRESULT remove(List<Child> list, IDispatch* child)
    {
        return change([=](Model& model) {
            const sptr<Child> target{getCiObject(child)};
            if ((model.*list)().remove(target)) return S_OK;
            const std::wstring why = model.isWritable() && (model.*list)().indexOf(target) >= 0
                                         ? whyRemovalIsRefused(target)
                                         : std::wstring();
            return why.empty() ? E_FAIL : refuse(why);
        });
    }

    /// All or nothing, and refused as a whole for the first child that must stay. An object that is not writable
    /// ignores the call, which is no failure.
    template <class Child>
    HRESULT removeAll(List<Child> list)
    {
        return change([=](Model& model) {
            if (!model.isWritable() || (model.*list)().removeAll()) return S_OK;
            for (const sptr<Child>& child : (model.*list)())
                if (const std::wstring why = whyRemovalIsRefused(child); !why.empty()) return refuse(why);
            return E_FAIL;
        });
    }

    /// A single child, as a task's assignment: as `put`, except that a refusal fails with its reason.
    template <class Getter>
    HRESULT removeSingle(Getter child, bool (Model::*remover)())
    {
        return change([=](Model& model) {
            if ((model.*remover)() || !model.isWritable()) return S_OK;
            const std::wstring why = whyRemovalIsRefused((model.*child)());
            return why.empty() ? S_OK : refuse(why);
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
        const CIObject object = getObject();
        return object ? guardComCall([&] { return body(static_cast<Model&>(*object)); }) : E_FAIL;
    }

    /// The program makes all that a call changes one change, with one calculation and one update of its windows.
    template <class Body>
    HRESULT change(Body body)
    {
        clearErrorInfo();
        ScriptCallHost* const host = getScriptCallHost();
        if (!host || !getObject()) return withModel(body);
        return guardComCall([&] { return host->runChange([&] { return withModel(body); }); });
    }

    static HRESULT refuse(const std::wstring& why)
    {
        if (ScriptCallHost* const host = getScriptCallHost()) host->reportRefusal(why);
        return failWith(why, __uuidof(Dual));
    }

    template <class Getter>
    HRESULT getItemOrNothing(Getter getter, ICIItem** item)
    {
        const HRESULT result = get(getter, item);
        return result == E_FAIL && getObject() ? S_OK : result;
    }

    template <class Value, class Result>
    static HRESULT store(Value value, Result* result)
    {
        *result = static_cast<Result>(value);
        return S_OK;
    }

    static HRESULT store(const std::wstring& text, BSTR* result) { return returnText(text, result); }
    static HRESULT store(const wchar_t* text, BSTR* result) { return returnText(text ? text : L"", result); }

    template <class Child, class Result>
    static HRESULT store(sptr<Child> object, Result** result)
    {
        *result = getComObject(std::move(object)).template query<Result>().detach();
        return *result ? S_OK : E_FAIL;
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
    STDMETHODIMP put_Name(BSTR name) override { return this->put(&Model::setName, textOf(name)); }
    STDMETHODIMP get_Documentation(BSTR* text) override { return this->get(&Model::getDocumentation, text); }
    STDMETHODIMP put_Documentation(BSTR text) override { return this->put(&Model::setDocumentation, textOf(text)); }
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
