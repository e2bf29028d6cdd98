// Binds the interfaces of the upper levels of a project to their rows of the schema.
#pragma once

#include "planstore/model/CIIConfiguration.h"
#include "planstore/model/CIIFileInclude.h"
#include "planstore/model/CIIProjectRoot.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/CIIRoot.h"
#include "planstore/model/CIIStoredObject.h"
#include "planstore/model/impl/CIIItemImpl.h"

class CIIRootImpl final : public CIIObjectImpl<CIIRoot> {
    using enum eChangeType;

public:
    unsigned getStartDay() const override { return get<RootStartDay>(); }
    void setStartDay(unsigned day) override { set<RootStartDay>(day); }
    const std::wstring& getServerFile() const override { return get<RootServerFile>(); }
    void setServerFile(std::wstring_view path) override { set<RootServerFile>(path); }
    bool getServerProject() const override { return get<RootServerProject>(); }
    void setServerProject(bool shared) override { set<RootServerProject>(shared); }
    unsigned getServerFileSize() const override { return get<RootServerFileSize>(); }
    void setServerFileSize(unsigned bytes) override { set<RootServerFileSize>(bytes); }
    unsigned getServerTimeHigh() const override { return get<RootServerTimeHigh>(); }
    void setServerTimeHigh(unsigned high) override { set<RootServerTimeHigh>(high); }
    unsigned getServerTimeLow() const override { return get<RootServerTimeLow>(); }
    void setServerTimeLow(unsigned low) override { set<RootServerTimeLow>(low); }
    const std::wstring& getClientGuid() const override { return get<RootClientGuid>(); }
    void setClientGuid(std::wstring_view guid) override { set<RootClientGuid>(guid); }
    const std::wstring& getClientSends() const override { return get<RootClientSends>(); }
    void setClientSends(std::wstring_view counts) override { set<RootClientSends>(counts); }

    CIProjectRoot getProjectRoot() const override { return child<RootProjectRoot, CIIProjectRoot>(); }
    CIProjectRoot setProjectRootCopy(const CIProjectRoot& source) override
    {
        return CIProjectRoot{copyChild(RootProjectRoot, source.get())};
    }
    CIProjectRoot createProjectRoot() override { return CIProjectRoot{createChild(RootProjectRoot)}; }
    bool removeProjectRoot() override { return removeSingleChild(RootProjectRoot); }
    bool hasProjectRoot() const override { return countChildren(RootProjectRoot) != 0; }

    CIResourceRoot getResourceRoot() const override { return child<RootResourceRoot, CIIResourceRoot>(); }
    CIResourceRoot setResourceRootCopy(const CIResourceRoot& source) override
    {
        return CIResourceRoot{copyChild(RootResourceRoot, source.get())};
    }
    CIResourceRoot createResourceRoot() override { return CIResourceRoot{createChild(RootResourceRoot)}; }
    bool removeResourceRoot() override { return removeSingleChild(RootResourceRoot); }
    bool hasResourceRoot() const override { return countChildren(RootResourceRoot) != 0; }

    ChildList<CIIConfiguration> configurations() const override { return list<RootConfiguration, CIIConfiguration>(); }
    ChildList<CIIStoredObject> storedObjects() const override { return list<RootStoredObject, CIIStoredObject>(); }
};

class CIIProjectRootImpl final : public CIIItemImpl<CIIProjectRoot> {
    using enum eChangeType;

public:
    unsigned getStartDay() const override { return get<ProjectRootStartDay>(); }
    void setStartDay(unsigned day) override { set<ProjectRootStartDay>(day); }

    ChildList<CIITask> tasks() const override { return list<ProjectRootTask, CIITask>(); }
};

class CIIResourceRootImpl final : public CIIItemImpl<CIIResourceRoot> {
    using enum eChangeType;

public:
    ChildList<CIICalendar> calendars() const override { return list<ResourceRootCalendar, CIICalendar>(); }
    ChildList<CIIResource> resources() const override { return list<ResourceRootResource, CIIResource>(); }
    ChildList<CIIFreeDaySet> freeDaySets() const override { return list<ResourceRootFreeDaySet, CIIFreeDaySet>(); }
};

class CIIConfigurationImpl final : public CIINamedItemImpl<CIIConfiguration> {
    using enum eChangeType;

public:
    ChildList<CIIFileInclude> includes() const override { return list<ConfigurationInclude, CIIFileInclude>(); }
};

class CIIFileIncludeImpl final : public CIINamedItemImpl<CIIFileInclude> {
    using enum eChangeType;

public:
    const std::wstring& getFileName() const override { return get<FileIncludeFileName>(); }
    void setFileName(std::wstring_view path) override { set<FileIncludeFileName>(path); }

    CIItem getObject(unsigned index) const override { return CIItem{getTarget(Objects, index)}; }
    unsigned getObjectCount() const override { return static_cast<unsigned>(targetIds(Objects).size()); }
    CICollection getObjects() const override { return collectTargets(Objects); }
    bool removeObject(const CIItem& item) override { return removeTarget(Objects, item.get()); }
    void removeAllObjects() override { removeAllTargets(Objects); }
    void moveObject(const CIItem& item, unsigned position) override { swapTarget(Objects, item.get(), position); }
    void appendObject(const CIItem& item) override { appendTarget(Objects, item.get()); }

private:
    static constexpr const Member& Objects = member<FileIncludeObject>;
};

class CIIStoredObjectImpl final : public CIINamedItemImpl<CIIStoredObject> {
    using enum eChangeType;

public:
    CIItem getContainedObject() const override { return child<StoredObjectContainedObject, CIIItem>(); }
    CIItem setContainedObjectCopy(const CIItem& source) override
    {
        return CIItem{copyChild(StoredObjectContainedObject, source.get())};
    }
    CIItem createContainedObject(eCIObjectType type) override
    {
        return CIItem{createChild(StoredObjectContainedObject, type)};
    }
    bool removeContainedObject() override { return removeSingleChild(StoredObjectContainedObject); }
    bool hasContainedObject() const override { return countChildren(StoredObjectContainedObject) != 0; }
};
