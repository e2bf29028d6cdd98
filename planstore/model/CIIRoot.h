// The top of a project, and what a local copy remembers of its server file.
#pragma once

#include "objstore/CIIObject.h"
#include "planstore/model/CIIConfiguration.h"
#include "planstore/model/CIIProjectRoot.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/CIIStoredObject.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

#include <string>
#include <string_view>

// Ties a project together: two single children, the project root and the resource root, and two
// lists, configurations and stored objects. Beside them it keeps values that describe the server
// file of a local copy, such as path, size and write time. The single children have their own
// create, copy, remove and has calls, while the lists go through ChildList views. It derives from
// CIIObject directly, not from CIIItem as the two roots below it do.
class CIIRoot : public CIIObject {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Root;

    // At most the day number of 2101-01-01.
    virtual unsigned getStartDay() const = 0;
    // Separate from the start day that CIIProjectRoot declares; nothing in this interface links
    // the two.
    virtual void setStartDay(unsigned day) = 0;
    virtual const std::wstring& getServerFile() const = 0;
    virtual void setServerFile(std::wstring_view path) = 0;
    virtual bool getServerProject() const = 0;
    virtual void setServerProject(bool shared) = 0;
    virtual unsigned getServerFileSize() const = 0;
    virtual void setServerFileSize(unsigned bytes) = 0;
    // The two halves of the server file's last-write time.
    virtual unsigned getServerTimeHigh() const = 0;
    // Replace both halves together: a new high half beside an old low one makes a time that the
    // file may never have had. Compare both as well, since two times can differ in the low half
    // alone.
    virtual void setServerTimeHigh(unsigned high) = 0;
    virtual unsigned getServerTimeLow() const = 0;
    virtual void setServerTimeLow(unsigned low) = 0;
    virtual const std::wstring& getClientGuid() const = 0;
    virtual void setClientGuid(std::wstring_view guid) = 0;
    // How many times each client has changed the server file, as the server file holds it.
    virtual const std::wstring& getClientSends() const = 0;
    virtual void setClientSends(std::wstring_view counts) = 0;

    virtual CIProjectRoot getProjectRoot() const = 0;
    // Takes a source to copy, not a child to adopt. ChildList::add refuses single children, so
    // this is how the content of another project root comes in; go on with the returned handle,
    // not with the source.
    virtual CIProjectRoot setProjectRootCopy(const CIProjectRoot& source) = 0;
    virtual CIProjectRoot createProjectRoot() = 0;
    virtual bool removeProjectRoot() = 0;
    virtual bool hasProjectRoot() const = 0;

    virtual CIResourceRoot getResourceRoot() const = 0;
    virtual CIResourceRoot setResourceRootCopy(const CIResourceRoot& source) = 0;
    virtual CIResourceRoot createResourceRoot() = 0;
    virtual bool removeResourceRoot() = 0;
    virtual bool hasResourceRoot() const = 0;

    virtual ChildList<CIIConfiguration> configurations() const = 0;
    CIConfiguration getConfiguration(unsigned index) const { return configurations().at(index); }
    unsigned getConfigurationCount() const { return configurations().size(); }
    CICollection getConfigurations() const { return configurations().collect(); }
    bool removeConfiguration(const CIConfiguration& child) { return configurations().remove(child); }
    // Appends the configuration after taking it from the list that held it. A refusal goes
    // unreported here.
    void addConfiguration(const CIConfiguration& child) { configurations().add(child); }
    int moveConfiguration(const CIConfiguration& child, unsigned position)
    {
        return configurations().move(child, position);
    }
    void removeAllConfigurations() { configurations().removeAll(); }
    CIConfiguration createConfiguration() { return configurations().create(); }
    CIConfiguration addConfigurationCopy(const CIConfiguration& source) { return configurations().addCopy(source); }
    CIConfiguration findConfiguration(std::wstring_view name) const { return configurations().find(name); }

    virtual ChildList<CIIStoredObject> storedObjects() const = 0;
    // Gives the named holder, not the item inside; that one comes from getContainedObject() on the
    // result.
    CIStoredObject getStoredObject(unsigned index) const { return storedObjects().at(index); }
    unsigned getStoredObjectCount() const { return storedObjects().size(); }
    CICollection getStoredObjects() const { return storedObjects().collect(); }
    bool removeStoredObject(const CIStoredObject& child) { return storedObjects().remove(child); }
    void addStoredObject(const CIStoredObject& child) { storedObjects().add(child); }
    int moveStoredObject(const CIStoredObject& child, unsigned position)
    {
        return storedObjects().move(child, position);
    }
    void removeAllStoredObjects() { storedObjects().removeAll(); }
    // Null when the root refuses, so test it before filling it. The item inside is made in a
    // second step, with createContainedObject on the new holder.
    CIStoredObject createStoredObject() { return storedObjects().create(); }
    CIStoredObject addStoredObjectCopy(const CIStoredObject& source) { return storedObjects().addCopy(source); }
    CIStoredObject findStoredObject(std::wstring_view name) const { return storedObjects().find(name); }
};
