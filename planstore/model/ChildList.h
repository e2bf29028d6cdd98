// A live view of one child list of a model object: `for (const CITask& child : task->tasks())`.
#pragma once

#include "objstore/CIIObject.h"
#include "planstore/model/CIICollection.h"
#include "planstore/model/ChangeType.h"
#include "planstore/model/Handles.h"
#include "planstore/model/IndexIterator.h"

#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

// The two steps in which a loop that reads many objects in turn brings what it reaches through them into the cache,
// some objects ahead of the one that it is at: first the entries of their lists, and once those are there, the children
// that the entries name.
enum class Announce { Entries, Children };

// The operations behind ChildList, for all lists of one object. A list is named by its change code.
class CIIChildLists {
public:
    virtual unsigned countChildren(eChangeType list) const = 0;
    // Borrowed from the list, which holds it until it changes.
    virtual CIIObject* peekChild(eChangeType list, unsigned index) const = 0;
    virtual int indexOfChild(eChangeType list, const CIIObject* child) const = 0;
    virtual void announceChild(eChangeType list, unsigned index) const = 0;
    virtual CICollection collectChildren(eChangeType list) const = 0;
    virtual CIObject createChild(eChangeType list) = 0;
    virtual CIObject copyChild(eChangeType list, CIIObject* source) = 0;
    virtual bool adoptChild(eChangeType list, CIIObject* child) = 0;
    virtual int moveChild(eChangeType list, CIIObject* child, unsigned position) = 0;
    virtual bool removeChild(eChangeType list, CIIObject* child) = 0;
    virtual bool removeAllChildren(eChangeType list) = 0;

protected:
    ~CIIChildLists() = default;
};

// The view keeps the owner alive. Every change reports the list's code on the owner; a read-only owner, or one that
// has been deleted, refuses all changes. A default-constructed view is an empty list that refuses them too.
template <class T>
class ChildList {
public:
    using Handle = sptr<T>;

    ChildList() = default;
    ChildList(CIObject owner, CIIChildLists& lists, eChangeType code)
        : m_owner(std::move(owner)), m_lists(&lists), m_code(code)
    {}

    // Counts all entries, including any whose object cannot be loaded.
    unsigned size() const { return m_lists ? m_lists->countChildren(m_code) : 0; }
    bool empty() const { return size() == 0; }
    // Null past the end and for an object that cannot be loaded; iteration passes over those.
    Handle at(unsigned index) const { return m_lists ? typed(m_lists->peekChild(m_code, index)) : Handle{}; }
    // For a loop that goes through the list: starts to bring the child at the index into the cache, some children
    // ahead of the one that it is at. Waits for nothing; nothing past the end, or for a child that was never read.
    void announce(unsigned index) const
    {
        if (m_lists) m_lists->announceChild(m_code, index);
    }
    // -1 when the list does not hold the child.
    int indexOf(const Handle& child) const { return m_lists ? m_lists->indexOfChild(m_code, child.get()) : -1; }

    auto begin() const { return IndexIterator<ChildList, Handle>{*this}; }
    std::default_sentinel_t end() const { return {}; }

    // The first child with exactly this name.
    Handle find(std::wstring_view name) const
    {
        for (const Handle& child : *this)
            if (child->getName() == name) return child;
        return {};
    }

    // A snapshot, for loops that change the list.
    std::vector<Handle> toVector() const
    {
        std::vector<Handle> children;
        children.reserve(size());
        for (const Handle& child : *this)
            children.push_back(child);
        return children;
    }
    CICollection collect() const { return m_lists ? m_lists->collectChildren(m_code) : CICollection{}; }

    // Appends a new child; null when refused.
    Handle create() const { return m_lists ? typed(m_lists->createChild(m_code).get()) : Handle{}; }

    // Appends a copy of the source and everything below it; null when refused. The copies keep their ids where those
    // are free in this project, and references among them follow the ones that had to change.
    Handle addCopy(const Handle& source) const
    {
        return m_lists ? typed(m_lists->copyChild(m_code, source.get()).get()) : Handle{};
    }

    // Takes the child out of the list that holds it and appends it here. Refuses the owner and its ancestors, objects
    // of another project, and single children.
    bool add(const Handle& child) const { return m_lists && m_lists->adoptChild(m_code, child.get()); }

    // Gives the new index (the last for a position past the end), -1 when the list does not hold the child, and 0 on
    // a read-only owner.
    int move(const Handle& child, unsigned position) const
    {
        return m_lists ? m_lists->moveChild(m_code, child.get(), position) : -1;
    }

    // Deletes the child and everything below it from the project.
    bool remove(const Handle& child) const { return m_lists && m_lists->removeChild(m_code, child.get()); }
    // All or nothing: false, with nothing removed, when the owner refuses or the removal of any child would be
    // refused.
    bool removeAll() const { return m_lists && m_lists->removeAllChildren(m_code); }

private:
    static Handle typed(CIIObject* child) { return Handle{static_cast<T*>(child)}; }

    CIObject m_owner;
    CIIChildLists* m_lists = nullptr;
    eChangeType m_code{};
};
