// Collects the ids that a removal takes out and, while it lives, tells the database that a transaction is running.
#pragma once

#include "basekit/DBUID.h"
#include "objstore/DBRef.h"

#include <utility>
#include <vector>

// During a transaction commits do nothing and changes keep the redo steps. Undo and redo run in one for that reason.
class RemoveTransaction {
public:
    struct Link {
        DBUID referrer;
        DBUID target;
    };

    explicit RemoveTransaction(bool& running) : m_running(running), m_wasRunning(std::exchange(running, true)) {}
    ~RemoveTransaction() { m_running = m_wasRunning; }
    RemoveTransaction(const RemoveTransaction&) = delete;
    RemoveTransaction& operator=(const RemoveTransaction&) = delete;

    // Each object once, as the removal takes each once.
    void addObject(const DBUID& id)
    {
        if (!id.isNull()) m_objects.push_back(id);
    }
    const std::vector<DBUID>& getObjects() const { return m_objects; }

    // Notes that CIIObject::prepareChange may leave; the database does not act on them.
    void addReference(const DBUID& referrer, const DBUID& target) { m_references.push_back({referrer, target}); }
    void addExternalReference(const DBUID& referrer, const DBRef& reference)
    {
        m_externalReferences.push_back({referrer, reference.id});
    }

private:
    bool& m_running;
    const bool m_wasRunning;
    std::vector<DBUID> m_objects;
    std::vector<Link> m_references;
    std::vector<Link> m_externalReferences;
};
