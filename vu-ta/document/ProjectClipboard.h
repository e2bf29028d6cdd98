// Carries tasks and resources through the clipboard, as a small project of their own in XML.
#pragma once

#include "basekit/sptr.h"
#include "objstore/CIDB.h"
#include "planstore/model/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

class ProjectClipboard {
public:
    ProjectClipboard();
    ProjectClipboard(const ProjectClipboard&) = delete;
    ProjectClipboard& operator=(const ProjectClipboard&) = delete;
    ~ProjectClipboard();

    /// Does not open the clipboard, so asking often keeps no other program from it.
    bool hasItems() const;
    /// With `additional` the items that were last copied or read stay. A resource travels without its tasks.
    [[nodiscard]] bool copy(HWND owner, const CIItem& item, bool additional);
    /// The items in the order in which they were copied. They are good until the next call.
    std::vector<CIItem> read(HWND owner);

private:
    void discard();

    UINT m_format;
    sptr<CIDB> m_database;
};

/// Copies the items into the project, each to the place that its kind and the current object give it. The result has
/// one entry for each item, empty where it found no place.
std::vector<CIObject> mergePasted(const std::vector<CIItem>& items, const CIRoot& root, const CIObject& current);

/// How many of the copies that `mergePasted` made, subtasks among them, have lost the resource of their item, since
/// the project has not got it. A copy that went to a resource has that one.
int countTasksThatLostTheirResource(const std::vector<CIItem>& items, const std::vector<CIObject>& copies);

/// The line for the Output pane that says so, empty for none.
std::wstring describeLostResources(int tasks);

/// How many dependencies of the items, their subtasks' among them, the copies lack, since the project has not got the
/// other task.
int countLostDependencies(const CIDB& project, const std::vector<CIItem>& items, const std::vector<CIObject>& copies);

/// The line for the Output pane that says so, empty for none.
std::wstring describeLostDependencies(int links);
