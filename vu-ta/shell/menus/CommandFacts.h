// What the state rules of the commands judge: the project and the current object at one moment.
#pragma once

#include "planstore/model/Model.h"

class DatabaseManager;
struct ProjectSession;

/// Without a project all is false or empty, so a rule on the current object need not ask for `open`.
struct CommandFacts {
    bool open = false;
    bool untitled = false;
    bool readOnly = false;
    bool modified = false;
    bool canUndo = false;
    bool canRedo = false;

    bool serverBound = false;
    bool hasLockedItems = false;
    bool hasProjectRoot = false; ///< a file may lack it
    bool projectRootWritable = false;
    bool resourceRootWritable = false;

    CIObject current;
    CITask task; ///< the current object, if it is a task
    bool isTask = false;
    bool isTaskOrResource = false;
    bool hasChildTasks = false;
    bool taskWritable = false;
    bool currentWritable = false; ///< also without a current object
    bool parentWritable = false;
    bool emptyWritableProject = false; ///< the project root is writable and nothing is current
    bool parentTasksShown = false;
    bool taskFilterSet = false; ///< the view shows one task and its children
    bool expandable = false;    ///< the current item has children that are not shown
    bool collapsible = false;   ///< the current item's children are shown

    bool hasLastAssignment = false;
    CITask dependencySource;
};

CommandFacts gatherCommandFacts(const ProjectSession& session, DatabaseManager& manager);
