// The base for an object that is stored in the record of another, its host, and borrows that one's identity.
#pragma once

#include "objstore/CIDB.h"
#include "objstore/CIIObject.h"
#include "planstore/model/ChangeType.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

// The host owns it, so a reference on it is one on the host. Only without a host does it live by its own count.
class CIObjectInlineImpl : public CIIObject {
public:
    // Counts twice on purpose: two handles on this object make m_references 2 and add two
    // references to the host, so the host cannot go while a part of it is in use.
    void addRef() override
    {
        ++m_references;
        if (m_host) m_host->addRef();
    }

    // The own count drops first, because releasing the host may destroy it and this object with
    // it; no member may be touched after that call. Without a host, the step from 1 to 0 deletes
    // the object.
    void release() override
    {
        --m_references;
        if (m_host)
            m_host->release();
        else if (m_references == 0)
            delete this;
    }

    // Not while handles hold the object, whose references would be missing at the new host.
    void setInlineHost(CIIObject* host) override { m_host = host; }
    // Database and id are ignored, since both are always asked of the host.
    void attachNew(CIDB*, const DBUID&, CIIObject* host) override { m_host = host; }
    void attachLoaded(CIDB*, const DBUID&) override { assert(!"An inline object is loaded with its host"); }
    void detach() override {}

    DBUID getUID() const override { return getUIDRef(); }
    // NoId is static, so the returned reference stays valid without a host too.
    const DBUID& getUIDRef() const override { return m_host ? m_host->getUIDRef() : NoId; }
    std::wstring getDisplayName() const override { return m_host ? m_host->getDisplayName() : std::wstring{}; }
    CIDB* getDB() const override { return m_host ? m_host->getDB() : nullptr; }
    CIObject getParent() const override { return m_host; }
    // The same id as getUIDRef() gives, so an id cannot tell this object from its parent.
    const DBUID& getParentUIDRef() const override { return m_host ? m_host->getUIDRef() : NoId; }
    bool isInlineObject() const override { return true; }
    // Without a host it is writable, so a new object can be filled before it is attached.
    bool isWritable() const override { return !m_host || m_host->isWritable(); }
    void setWritable(bool, bool) override {}

    void read(ObjectStream&) override { assert(m_referrers.empty()); }
    void write(ObjectStream&) const override {}
    void copyFrom(CIIObject*) override { assert(!"An inline object is copied with its host"); }

    unsigned getReferrerCount() const override { return static_cast<unsigned>(m_referrers.size()); }
    CIObject getReferrer(unsigned index) const override { return m_host ? m_host->getReferrer(index) : CIObject{}; }
    DBUID getReferrerUID(unsigned index) const override
    {
        return index < m_referrers.size() ? m_referrers[index] : NoId;
    }
    bool checkReferences(bool) const override { return true; }
    void dropUnresolvedReferences() override {}
    bool giveUpReferences(const std::function<bool(const DBUID&)>&) override { return false; }
    bool cannotStandWithout(const DBUID&) const override { return false; }

    void addReferrer(const DBUID& referrer) override
    {
        m_referrers.push_back(referrer);
        if (m_host) m_host->notifyChange(eChangeType::Reference);
    }

    // Erases one entry per call: a referrer that was added twice has to be removed twice. An
    // unknown one returns early, without a notification.
    void removeReferrer(const DBUID& referrer) override
    {
        const auto entry = std::ranges::find(m_referrers, referrer);
        if (entry == m_referrers.end()) return;
        m_referrers.erase(entry);
        notifyChange(eChangeType::Reference);
    }

    // The database is found through the host, so changes before attaching are reported to nobody.
    void notifyChange(eChangeType change) override
    {
        if (CIDB* database = getDB()) database->notifyChange(this, change);
    }

    void notifyStructureChange(eChangeType change) override
    {
        if (CIDB* database = getDB()) database->notifyChildChange(this, change);
    }

    void prepareChange(RemoveTransaction*) override {}

protected:
    virtual ~CIObjectInlineImpl() = default;

private:
    static constexpr DBUID NoId{};

    // Not counted: a counted reference from a part to its owner would keep both alive for good.
    CIIObject* m_host = nullptr;
    unsigned m_references = 0;
    std::vector<DBUID> m_referrers;
};
