// A receiver of the open project's changes, for controls that show a value of the model.
#pragma once

#include "objstore/CIIObject.h"

class DatabaseManager;

/// Enabled from its construction on. It must not outlive the database manager.
class DbEventTarget {
public:
    DbEventTarget();
    DbEventTarget(const DbEventTarget&) = delete;
    DbEventTarget& operator=(const DbEventTarget&) = delete;
    virtual ~DbEventTarget();

    void enableEvents();
    void disableEvents();

    /// Every change, also those of undo and of the calculation, as it happens. It must not change the model.
    virtual void onObjectChanged(CIIObject* object, eChangeType change) = 0;
    /// Lines count from 1.
    virtual void showObjectLine(const CIObject& object, unsigned line) = 0;

protected:
    DatabaseManager& m_manager;
};
